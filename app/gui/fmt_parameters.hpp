// The options panel, generated from the option table: one titled frame per
// option group, a check box per switch and a read-only drop-down list of
// display texts per option with a value set. `get` reads it into the options
// of one run.
#pragma once

#include <QGroupBox>
#include <array>
#include <variant>
#include <vector>

#include "options/option_table.hpp"
#include "options/options_dict.hpp"

class QCheckBox;
class QComboBox;

namespace bramblet {

class GroupFrame;

class FmtParameters : public QGroupBox {
  Q_OBJECT

 public:
  FmtParameters(QWidget* parent, const QString& title);

  // Every option's current value, in table order. Right after construction
  // this equals default_options().
  OptionsDict get() const;
  // Sets every control to the options' values (Restore defaults, presets,
  // the options of the last session).
  void set(const OptionsDict& options);

  // The control of one option: the check box of a switch (nullptr otherwise),
  // the drop-down list of a value-set option (nullptr otherwise).
  QCheckBox* switch_control(Options option) const;
  QComboBox* list_control(Options option) const;
  GroupFrame* group_frame(OptionGroup group) const;

 private:
  using Control = std::variant<QCheckBox*, QComboBox*>;

  std::vector<GroupFrame*> group_frames_;
  std::array<Control, N_OPTIONS> get_options_{};
};

}  // namespace bramblet

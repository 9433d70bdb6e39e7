/*
 * Builds the panel from two tables and moves values between its controls and an OptionsDict. The
 * constructor makes the group frames first, then one control per option, placed in its group's
 * frame and filed in get_options_ under the option's enum value. get() and set() walk kOptions
 * through that array, and the variant tells a check box from a list. Every option in kOptions
 * therefore needs a row in kOptionTable: an unfilled slot holds a null check box pointer, which
 * both would dereference.
 */
#include "gui/fmt_parameters.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <cstddef>

#include "gui/group_frame.hpp"
#include "gui/option_hints.hpp"
#include "options/value_sets.hpp"

namespace bramblet {
namespace {

// The size is passed along because a string_view need not end in a zero byte.
QString qt_text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::size_t index_of(Options option) { return static_cast<std::size_t>(option); }

// The read-only list of an option's values, by their display texts.
QComboBox* make_value_list(const OptionInfo& info, QWidget* parent) {
  // An entry's position is its member number: get() stores currentIndex() as the value and set()
  // selects by it. Sorting or leaving out entries would change what a stored number means.
  auto* list = new QComboBox(parent);  // not editable: an entry can be picked, not typed
  list->setObjectName(qt_text(info.name));
  // Texts that tell look-alike values apart; the values they insert stay.
  for (int member = 0; member < value_count(info.type); ++member)
    list->addItem(panel_display_text(info.type, member));
  // A new panel equals default_options() only as long as member 0 is the default of each value
  // set.
  list->setCurrentIndex(0);
  // Lists of one-character entries stay wide enough to hit.
  list->setMinimumContentsLength(3);
  return list;
}

}  // namespace

FmtParameters::FmtParameters(QWidget* parent, const QString& title) : QGroupBox(title, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(10);
  for (const OptionGroupInfo& group : kOptionGroupTable) {
    auto* frame = new GroupFrame(qt_text(group.title), this);
    frame->setObjectName(qt_text(group.name));
    // Frames are appended in table order but looked up by enum value in group_frame(), so
    // kOptionGroupTable must list the groups in the order of OptionGroup.
    group_frames_.push_back(frame);
    layout->addWidget(frame);
  }
  layout->addStretch(1);

  for (const OptionInfo& info : kOptionTable) {
    GroupFrame* frame = group_frame(info.group);
    if (info.type == ValueType::Switch) {
      auto* box = new QCheckBox(qt_text(info.description), frame);
      box->setObjectName(qt_text(info.name));
      box->setChecked(is_on_by_default(info.option));
      box->setToolTip(option_tooltip(info.option));
      // A primary switch replaces the group's title as heading instead of taking a row, so a group
      // can show only one.
      if (is_primary(info.option)) {
        frame->set_heading(box);
      } else {
        frame->add_row(box);
      }
      get_options_[index_of(info.option)] = box;
    } else {
      // A label with the option's description and, right of it, the list of its values.
      QComboBox* list = make_value_list(info, frame);
      auto* label = new QLabel(qt_text(info.description), frame);
      label->setBuddy(list);
      list->setToolTip(option_tooltip(info.option));
      label->setToolTip(option_tooltip(info.option));
      frame->add_row(label, list);
      get_options_[index_of(info.option)] = list;
    }
  }
}

OptionsDict FmtParameters::get() const {
  OptionsDict options = default_options();
  for (Options option : kOptions) {
    const Control& control = get_options_[index_of(option)];
    if (auto* box = std::get_if<QCheckBox*>(&control)) {
      options.set_flag(option, (*box)->isChecked());
    } else {
      options.set(option, std::get<QComboBox*>(control)->currentIndex());
    }
  }
  return options;
}

// The controls change one after another, so a slot connected to one of them can run while later
// ones still hold their old values.
void FmtParameters::set(const OptionsDict& options) {
  for (Options option : kOptions) {
    const Control& control = get_options_[index_of(option)];
    if (auto* box = std::get_if<QCheckBox*>(&control)) {
      (*box)->setChecked(options.flag(option));
    } else {
      std::get<QComboBox*>(control)->setCurrentIndex(options.raw(option));
    }
  }
}

QCheckBox* FmtParameters::switch_control(Options option) const {
  auto* box = std::get_if<QCheckBox*>(&get_options_.at(index_of(option)));
  return box ? *box : nullptr;
}

QComboBox* FmtParameters::list_control(Options option) const {
  auto* list = std::get_if<QComboBox*>(&get_options_.at(index_of(option)));
  return list ? *list : nullptr;
}

GroupFrame* FmtParameters::group_frame(OptionGroup group) const {
  return group_frames_.at(static_cast<std::size_t>(group));
}

}  // namespace bramblet

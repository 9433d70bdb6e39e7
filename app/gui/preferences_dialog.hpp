// The Preferences dialog: the contact address for Crossref, the Crossref
// address and the answer cache.
#pragma once

#include <QDialog>

#include "gui/user_settings.hpp"

class QCheckBox;
class QLineEdit;

namespace bramblet {

class PreferencesDialog : public QDialog {
  Q_OBJECT

 public:
  PreferencesDialog(const UserSettings& current, QWidget* parent);
  UserSettings settings() const;

 private:
  QLineEdit* email_ = nullptr;
  QLineEdit* crossref_url_ = nullptr;
  QCheckBox* cache_answers_ = nullptr;
};

}  // namespace bramblet

/*
 * Fills a form from the given settings and reads the widgets back on request. It stores nothing
 * itself, and the fields keep what was typed even after Cancel, so a caller has to look at the
 * dialog's result before using settings().
 */
#include "gui/preferences_dialog.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "crossref/works_request.hpp"

namespace bramblet {

PreferencesDialog::PreferencesDialog(const UserSettings& current, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Preferences"));
  auto* form = new QFormLayout(this);
  email_ = new QLineEdit(current.email, this);
  email_->setPlaceholderText(QStringLiteral("you@example.org"));
  email_->setToolTip(
      QStringLiteral("Crossref asks polite clients for a contact address; it is sent with each "
                     "DOI lookup"));
  crossref_url_ = new QLineEdit(current.crossref_url, this);
  // The placeholder is display only: a field left empty reads back as an empty string, not as this
  // address.
  crossref_url_->setPlaceholderText(QString::fromLatin1(kDefaultCrossrefUrl));
  cache_answers_ =
      new QCheckBox(QStringLiteral("Keep Crossref's answers for 30 days, so that a list is "
                                   "not looked up twice"),
                    this);
  cache_answers_->setChecked(current.cache_answers);
  form->addRow(QStringLiteral("Contact e-mail for Crossref"), email_);
  form->addRow(QStringLiteral("Crossref address"), crossref_url_);
  form->addRow(cache_answers_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

// The braces fill UserSettings by position, so a member added or moved there must be matched here.
// Spaces around the two texts are dropped.
UserSettings PreferencesDialog::settings() const {
  return UserSettings{email_->text().trimmed(), crossref_url_->text().trimmed(),
                      cache_answers_->isChecked()};
}

}  // namespace bramblet

/*
 * Shows the program's modal dialogs with Qt's message boxes, input box, file dialogs and the
 * Preferences dialog. Each call builds its dialog over the active window, blocks until the user is
 * done and turns Qt's result into a plain value. Cancelling is reported as a rejection, an empty
 * optional or an empty path, depending on the call.
 */
#include "gui/dialog_presenter.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "gui/preferences_dialog.hpp"

namespace bramblet {
namespace {

QMessageBox::Icon icon_of(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return QMessageBox::Information;
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Error:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void QtDialogPresenter::show_message(MessageKind kind, const QString& title, const QString& text) {
  QMessageBox box(icon_of(kind), title, text, QMessageBox::Ok, QApplication::activeWindow());
  // Messages quote file names and reference text, which must never be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtDialogPresenter::ask(const QString& title, const QString& text, const QString& accept,
                            const QString& reject) {
  // Starts without standard buttons, since both answers carry the caller's own wording and are
  // added below.
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  QAbstractButton* yes = box.addButton(accept, QMessageBox::AcceptRole);
  QAbstractButton* no = box.addButton(reject, QMessageBox::RejectRole);
  // The rejecting button is both the default and the escape button, so a plain Enter, Esc or
  // closing the box does not count as consent.
  box.setDefaultButton(static_cast<QPushButton*>(no));
  box.setEscapeButton(no);
  box.exec();
  // With custom buttons the value returned by exec does not name the answer, so the clicked button
  // itself is compared.
  return box.clickedButton() == yes;
}

Answer QtDialogPresenter::ask_yes_no_cancel(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    // Esc and closing the box arrive here too, as QMessageBox treats its Cancel button as the
    // escape button.
    default:
      return Answer::Cancel;
  }
}

std::optional<QString> QtDialogPresenter::ask_text(const QString& title, const QString& label) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(QApplication::activeWindow(), title, label, QLineEdit::Normal, {}, &ok);
  // The flag decides, not the text: OK on an empty field returns an empty string, while Cancel
  // returns nothing.
  if (!ok) return std::nullopt;
  return text;
}

QString QtDialogPresenter::choose_file_to_open(const QString& folder) {
  return QFileDialog::getOpenFileName(
      QApplication::activeWindow(), {}, folder,
      QStringLiteral("Reference lists (*.txt *.html *.htm);;All files (*)"));
}

QString QtDialogPresenter::choose_file_to_save(const QString& proposed,
                                               const QStringList& filters) {
  const QString filter = filters.join(QStringLiteral(";;"));
  // Using value(0) gives an empty string for an empty filter list, where indexing would read out
  // of range.
  QString selected = filters.value(0);
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), {}, proposed, filter,
                                      &selected);
}

std::optional<UserSettings> QtDialogPresenter::edit_preferences(const UserSettings& current) {
  PreferencesDialog dialog(current, QApplication::activeWindow());
  // The dialog works from the settings passed in, and its result is read only after it was
  // accepted.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.settings();
}

}  // namespace bramblet

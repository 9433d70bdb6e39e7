#include "gui/dialog_presenter.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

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

QString QtDialogPresenter::choose_file_to_open() {
  return QFileDialog::getOpenFileName(QApplication::activeWindow());
}

QString QtDialogPresenter::choose_file_to_save() {
  return QFileDialog::getSaveFileName(QApplication::activeWindow());
}

}  // namespace bramblet

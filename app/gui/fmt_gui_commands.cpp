// The commands behind the buttons: open, save, clear, switch view; the runs
// are in fmt_gui_runs.cpp.
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>
#include <iostream>
#include <string>

#include "gui/fmt_gui.hpp"
#include "gui/fmt_parameters.hpp"
#include "gui/input_file.hpp"
#include "gui/result_view.hpp"
#include "gui/user_settings.hpp"
#include "references/drivers.hpp"
#include "runs/html_extension.hpp"

namespace bramblet {
namespace fs = std::filesystem;
namespace {

// A short write sets no error; only the next one, which fails, says why
// (a full disk, a size limit). Unbuffered, so that the failing write is ours.
bool write_all(QSaveFile& out, const QByteArray& bytes) {
  for (qint64 written = 0; written < bytes.size();) {
    const qint64 now = out.write(bytes.constData() + written, bytes.size() - written);
    if (now <= 0) return false;
    written += now;
  }
  return true;
}

}  // namespace

QString FmtGui::preview_text() const {
  // Unlike toPlainText(), the raw text keeps no-break spaces as they are.
  QString text = preview_->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

void FmtGui::open_command() {
  const QString chosen = services_.presenter->choose_file_to_open();
  if (chosen.isEmpty()) return;
  set_input_file(QFileInfo(chosen).absoluteFilePath());
}

void FmtGui::save_command() {
  const QString chosen = services_.presenter->choose_file_to_save();
  if (chosen.isEmpty()) return;
  // The widget's text carries one line end more than what it shows.
  const QByteArray bytes = (preview_text() + QLatin1Char('\n')).toUtf8();
  // Written beside the target and put in its place only when complete, so
  // that a full disk or any other failure leaves the old file as it was.
  QSaveFile out(chosen);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !write_all(out, bytes) ||
      !out.commit()) {
    report_failure(QStringLiteral("Save"),
                   QStringLiteral("cannot write \"%1\": %2").arg(chosen, out.errorString()), false);
  }
}

void FmtGui::clear_command() { preview_->clear(); }

void FmtGui::preferences_command() {
  if (const auto chosen = services_.presenter->edit_preferences(load_user_settings()))
    save_user_settings(*chosen);
}

void FmtGui::switch_preview() {
  preview_stack_->setCurrentWidget(
      make_rendered_->isChecked() ? static_cast<QWidget*>(html_preview_) : plain_preview_);
}

bool FmtGui::input_has_html_extension() const {
  return has_html_extension(QFile::encodeName(input_file()).toStdString());
}

void FmtGui::make_preview() {
  const fs::path output = fs::absolute(preview_dir_ / kOutputFileName);
  const QString text = QString::fromUtf8(read_whole_file(output, "the result file"));
  if (preview_->document()->isEmpty()) {
    preview_->setPlainText(text);
  } else {
    QTextCursor start(preview_->document());
    start.insertText(text);
  }
  html_preview_->show_result(output);
}

void FmtGui::report_failure(const QString& command, const QString& what, bool output_started) {
  std::cerr << "bramblet: " << command.toStdString() << " stopped: " << what.toStdString()
            << std::endl;
  QString text = command + QStringLiteral(" stopped: ") + what;
  if (output_started) {
    // What was formatted before the failure is in "output": show it so it can be saved.
    try {
      preview_->clear();
      make_preview();
      const auto lines = preview_text().count(QLatin1Char('\n'));
      if (lines > 0) {
        text += QStringLiteral(
                    "\n\nThe %1 line(s) written before the failure are shown in the "
                    "preview; Save keeps them.")
                    .arg(lines);
      }
    } catch (const std::exception& e) {
      std::cerr << "bramblet: the partial result cannot be shown: " << e.what() << std::endl;
    }
  }
  services_.presenter->show_message(MessageKind::Error, QStringLiteral("Error"), text);
}

}  // namespace bramblet

// The commands behind the buttons: open, save, clear, switch view; the runs
// are in fmt_gui_runs.cpp.
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSignalBlocker>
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
#include "gui/preview_editor.hpp"
#include "gui/result_bar.hpp"
#include "gui/result_view.hpp"
#include "gui/save_policy.hpp"
#include "gui/user_settings.hpp"
#include "references/drivers.hpp"
#include "runs/html_extension.hpp"
#include "runs/input_sniffing.hpp"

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
  if (!may_discard_edits()) return;
  const QString chosen = services_.presenter->choose_file_to_open(last_folder());
  if (chosen.isEmpty()) return;
  set_input_file(QFileInfo(chosen).absoluteFilePath());
}

void FmtGui::save_command() {
  if (preview_->document()->isEmpty()) return;
  const QString proposed =
      proposed_save_path(pasted_ ? QString() : input_file(), html_result_, last_folder());
  const QString chosen = with_result_extension(
      services_.presenter->choose_file_to_save(proposed, save_filters(html_result_)), html_result_);
  if (chosen.isEmpty()) return;
  if (!pasted_ && names_same_file(chosen, input_file()) &&
      !services_.presenter->ask(
          QStringLiteral("Replace the input file?"),
          QFileInfo(chosen).fileName() +
              QStringLiteral(" is the input file. Replace your reference list with the result?"),
          QStringLiteral("Replace"), QStringLiteral("Cancel"))) {
    return;
  }
  const QByteArray bytes = bytes_to_save(preview_text());
  // Written beside the target and put in its place only when complete, so
  // that a full disk or any other failure leaves the old file as it was.
  QSaveFile out(chosen);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !write_all(out, bytes) ||
      !out.commit()) {
    report_failure(QStringLiteral("Save"),
                   QStringLiteral("cannot write \"%1\": %2").arg(chosen, out.errorString()), false);
    return;
  }
  preview_->document()->setModified(false);
}

void FmtGui::clear_command() {
  if (!may_discard_edits()) return;
  preview_->clear();
  forget_result();
}

void FmtGui::preferences_command() {
  if (const auto chosen = services_.presenter->edit_preferences(load_user_settings()))
    save_user_settings(*chosen);
}

void FmtGui::switch_preview() {
  if (result_bar_->show_changes()->isChecked()) {
    const QSignalBlocker quiet(result_bar_->show_changes());
    result_bar_->show_changes()->setChecked(false);
  }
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
  preview_->document()->setModified(false);
  // A plain-text result shows one reference per line, not one paragraph.
  if (holds_html_list_tags(text.left(static_cast<qsizetype>(kSniffedBytes)).toStdString()))
    html_preview_->show_result(output);
  else
    html_preview_->show_plain_result(output, text);
}

QString FmtGui::read_input_text() const {
  if (pasted_) return QString::fromUtf8(pasted_->bytes);
  QFile file(input_file());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

void FmtGui::report_failure(const QString& command, const QString& given, bool output_started) {
  // The preview folder is the program's own business; messages never name it.
  QString what = given;
  what.replace(QString::fromStdString(fs::absolute(preview_dir_).string()),
               QStringLiteral("the preview folder"));
  what.replace(QString::fromStdString(preview_dir_.string()), QStringLiteral("the preview folder"));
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

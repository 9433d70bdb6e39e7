// The commands behind the buttons: open, save, clear, switch view, the runs.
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
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "gui/fmt_gui.hpp"
#include "gui/fmt_parameters.hpp"
#include "gui/input_file.hpp"
#include "gui/please_wait_window.hpp"
#include "gui/result_view.hpp"
#include "journals/journal_matcher.hpp"
#include "references/drivers.hpp"
#include "runs/html_extension.hpp"
#include "runs/run_driver.hpp"
#include "runs/run_policy.hpp"
#include "runs/user_texts.hpp"
#include "support/log.hpp"
#include "text/input_read_error.hpp"

namespace bramblet {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSecondStepInputName = "input2";

QString command_name(RunKind kind) {
  switch (kind) {
    case RunKind::Format:
      return QStringLiteral("Run");
    case RunKind::Step1:
      return QStringLiteral("Run step 1");
    case RunKind::Step2:
      return QStringLiteral("Run step 2");
    case RunKind::Parts:
      return QStringLiteral("Parts listing");
  }
  return {};
}

fs::path local_path(const QString& name) { return fs::path(QFile::encodeName(name).toStdString()); }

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

void FmtGui::load_journal_list() {
  PleaseWaitWindow waiting(this);
  try {
    std::unique_ptr<JournalFinder> list = services_.load_journal_list
                                              ? services_.load_journal_list()
                                              : std::make_unique<JournalMatcher>();
    if (!list) throw std::runtime_error("no list was made");
    journal_matcher_ = std::move(list);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("the journal list could not be loaded: ") + e.what());
  }
}

void FmtGui::run_command(RunKind kind) {
  if (kind == RunKind::Step2) {
    run_second_step();
    return;
  }
  const QString command = command_name(kind);
  bool output_started = false;
  try {
    preview_->clear();
    const OptionsDict options = parameters_frame_->get();
    if (needs_journal_list(options, journal_matcher_.get())) load_journal_list();
    if (warns_of_missing_email(kind, options, services_.etiquette_email.has_value()))
      BRAMBLET_LOG_WARNING(user_texts::missing_email_warning());

    const QString entry = input_file();
    {
      std::optional<std::ifstream> input = open_input_file(local_path(entry));
      if (!input) {
        services_.presenter->show_message(
            MessageKind::Error, QStringLiteral("Error"),
            QStringLiteral("File ") + entry + QStringLiteral(" cannot be opened"));
        return;
      }
      if (const auto why = refusal(kind, options)) {
        // Nothing is processed; the preview shows what an earlier run left.
        BRAMBLET_LOG_WARNING(std::string(*why));
      } else {
        if (warns_of_html_extension(kind, options, local_path(entry).string()))
          BRAMBLET_LOG_WARNING(std::string(user_texts::kHtmlExtensionWarning));
        output_started = true;
        run_driver(kind, *input, preview_dir_, options, collaborators(kind, options));
      }
    }  // the input file is closed here

    make_preview();
    services_.presenter->show_message(MessageKind::Information, QStringLiteral("Done"),
                                      QStringLiteral("Processing is complete"));
  } catch (const InputReadError& e) {
    report_failure(command, QString::fromStdString(e.message_for(input_file().toStdString())),
                   output_started);
  } catch (const std::exception& e) {
    report_failure(command, QString::fromUtf8(e.what()), output_started);
  } catch (...) {
    report_failure(command, QStringLiteral("an unknown failure"), output_started);
  }
}

void FmtGui::run_second_step() {
  const QString command = QStringLiteral("Run step 2");
  bool output_started = false;
  try {
    preview_->clear();
    const fs::path output = preview_dir_ / kOutputFileName;
    const fs::path input2 = preview_dir_ / kSecondStepInputName;
    fs::remove(input2);
    if (!fs::exists(output)) {
      throw std::runtime_error("there is no result of step 1 to read; run \"Run step 1\" first");
    }
    fs::rename(output, input2);
    {
      std::ifstream input(input2, std::ios::binary);
      if (!input.is_open()) throw std::runtime_error("cannot read " + input2.string());
      const OptionsDict options = parameters_frame_->get();
      output_started = true;
      try {
        // Never loads the journal list: it uses the one an earlier run left.
        run_driver(RunKind::Step2, input, preview_dir_, options,
                   collaborators(RunKind::Step2, options));
      } catch (const StepOrderViolated&) {
        // The user is told what to do; the preview stays empty.
        BRAMBLET_LOG_ERROR(user_texts::step_order_message());
        return;
      }
    }
    make_preview();
  } catch (const InputReadError& e) {
    const fs::path input2 = preview_dir_ / kSecondStepInputName;
    report_failure(command, QString::fromStdString(e.message_for(input2.string())), output_started);
  } catch (const std::exception& e) {
    report_failure(command, QString::fromUtf8(e.what()), output_started);
  } catch (...) {
    report_failure(command, QStringLiteral("an unknown failure"), output_started);
  }
}

RunCollaborators FmtGui::collaborators(RunKind kind, const OptionsDict& options) const {
  DoiLookup* doi = looks_up_dois(kind, options) ? services_.doi_lookup.get() : nullptr;
  return RunCollaborators{journal_matcher_.get(), doi};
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

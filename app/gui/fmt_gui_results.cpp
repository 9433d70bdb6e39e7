// What the window does around a run and its result: the checks before a run
// reads its input, the summary and colours after it, the questions before
// edits are lost, the title and which commands are available.
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <fstream>
#include <sstream>

#include "gui/fmt_gui.hpp"
#include "gui/fmt_parameters.hpp"
#include "gui/input_file.hpp"
#include "gui/line_changes.hpp"
#include "gui/main_menu.hpp"
#include "gui/preview_editor.hpp"
#include "gui/result_bar.hpp"
#include "runs/input_sniffing.hpp"
#include "runs/run_policy.hpp"
#include "runs/run_summary.hpp"
#include "runs/user_texts.hpp"

namespace bramblet {
namespace {

namespace fs = std::filesystem;

// The name goes through QFile::encodeName, so the path is built from the bytes Qt itself would use
// to open the file.
fs::path local_path(const QString& name) { return fs::path(QFile::encodeName(name).toStdString()); }

// The length is passed along because a string_view need not end in a null character.
QString qt_text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The first bytes of a file; empty when it cannot be read (the run reports that).
std::string head_of(const fs::path& path) {
  // With an error code a missing or unreachable path simply counts as not regular, where the other
  // overload would throw.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  std::string head(kSniffedBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than kSniffedBytes fills just part of the buffer. Without the cut, a 10-byte
  // file would be judged with a tail of null characters.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

}  // namespace

// Gives the caller a stream of its own, over the pasted bytes or the input file. Null means the
// file could not be opened, which run_command reports to the user.
std::unique_ptr<std::istream> FmtGui::open_run_input() {
  if (pasted_)
    return std::make_unique<std::istringstream>(pasted_->bytes.toStdString(), std::ios::binary);
  std::optional<std::ifstream> file = open_input_file(local_path(input_file()));
  if (!file) return nullptr;
  return std::make_unique<std::ifstream>(std::move(*file));
}

// False ends the command before the old result is cleared. The options may be changed here, so the
// caller must start the run with this same object.
bool FmtGui::accept_input(RunKind kind, OptionsDict& options) {
  const QString entry = input_file();
  // Pasted bytes are cut to the same length as a file's head, so both are judged on an equal
  // sample.
  const std::string head =
      pasted_ ? pasted_->bytes.left(kSniffedBytes).toStdString() : head_of(local_path(entry));
  const QString name = pasted_ ? QStringLiteral("The pasted list") : QFileInfo(entry).fileName();
  if (!looks_like_text(head)) {
    services_.presenter->show_message(MessageKind::Error, QStringLiteral("Not a text file"),
                                      qt_text(user_texts::not_a_text_file(name.toStdString())));
    return false;
  }
  // A pasted list has no file name, hence no extension to ask about.
  if (!pasted_ && warns_of_html_extension(kind, options, local_path(entry).string())) {
    switch (services_.presenter->ask_yes_no_cancel(QStringLiteral("HTML file"),
                                                   qt_text(user_texts::kHtmlQuestion))) {
      case Answer::Yes:
        options.set_flag(Options::HtmlFormat, true);
        break;
      case Answer::No:
        break;
      case Answer::Cancel:
        return false;
    }
  }
  // This comes after the question because a Yes has just turned the HTML option on. A run that
  // will be refused is let through, so that run_command can give that reason instead. An empty
  // head passes too: it may mean an unreadable file, which is reported when the input is opened.
  if (options.flag(Options::HtmlFormat) && !refusal(kind, options) && !head.empty() &&
      !holds_html_list_tags(head)) {
    services_.presenter->show_message(MessageKind::Warning, QStringLiteral("Not an HTML list"),
                                      qt_text(user_texts::not_an_html_list(name.toStdString())));
    return false;
  }
  return true;
}

// Expects the preview, result_input_text_ and dois_added_ to be set already, as finish_run does;
// the summary and the comparison draw on them.
void FmtGui::show_run_result(RunKind kind, const OptionsDict& options) {
  // The option alone is not enough: a step-1 result counts as plain text even when HtmlFormat is
  // set.
  const bool html = kind == RunKind::Format && options.flag(Options::HtmlFormat);
  step1_in_preview_ = kind == RunKind::Step1;
  html_result_ = html;
  preview_->set_step1_form(step1_in_preview_);
  step1_legend_->setVisible(step1_in_preview_);
  preview_->document()->setModified(false);
  const QString text = preview_text();
  const ResultCounts counts = count_result(text.toStdString(), html);
  result_bar_->set_summary(qt_text(run_summary(kind, counts, html, dois_added_)));
  // The changes of a plain-text run, line by line; the view is filled when shown.
  result_bar_->show_changes()->setEnabled(!html && kind != RunKind::Step1);
  if (!result_bar_->show_changes()->isEnabled()) result_bar_->show_changes()->setChecked(false);
  // Called whatever the box says, so that the visible view agrees with it after each result.
  show_changes(result_bar_->show_changes()->isChecked());
  update_commands();
}

// Resets what is known about the result but leaves the text alone. The clear and run commands
// empty the preview first, so update_commands then finds no text and turns Save off.
void FmtGui::forget_result() {
  step1_in_preview_ = false;
  html_result_ = false;
  result_input_text_.clear();
  preview_->set_step1_form(false);
  step1_legend_->setVisible(false);
  result_bar_->set_summary({});
  result_bar_->show_changes()->setChecked(false);
  result_bar_->show_changes()->setEnabled(false);
  preview_->document()->setModified(false);
  update_commands();
}

void FmtGui::show_changes(bool on) {
  if (on) {
    // The comparison is built anew from the present text, so edits made since the run are
    // included.
    static_cast<QTextBrowser*>(changes_view_)
        ->setHtml(changes_html(rewritten_lines(result_input_text_, preview_text())));
    preview_stack_->setCurrentWidget(changes_view_);
  } else {
    switch_preview();
  }
}

void FmtGui::next_unrecognised() {
  // Unticked from the changes view as well, since switch_preview would otherwise pick the rendered
  // page instead of the editor.
  if (preview_stack_->currentWidget() != plain_preview_) make_rendered_->setChecked(false);
  result_bar_->show_changes()->setChecked(false);
  preview_->go_to_next_unrecognised();
  preview_->setFocus();
}

void FmtGui::previous_unrecognised() {
  if (preview_stack_->currentWidget() != plain_preview_) make_rendered_->setChecked(false);
  result_bar_->show_changes()->setChecked(false);
  preview_->go_to_previous_unrecognised();
  preview_->setFocus();
}

// The document's own flag is the record of edits; saving, loading a result and forgetting one each
// reset it.
bool FmtGui::has_unsaved_edits() const { return preview_->document()->isModified(); }

// True means the caller may go on. It has to be called before anything is cleared, so that "Keep
// them" leaves all as it was.
bool FmtGui::may_discard_edits() {
  if (!has_unsaved_edits()) return true;
  return services_.presenter->ask(QStringLiteral("Unsaved edits"),
                                  QStringLiteral("Discard your edits to the result?"),
                                  QStringLiteral("Discard"), QStringLiteral("Keep them"));
}

// Step 2 needs both a step-1 result and some text: deleting the whole text turns it off, although
// step1_in_preview_ stays true.
void FmtGui::update_commands() {
  const bool has_text = !preview_->document()->isEmpty();
  save_button_->setEnabled(has_text);
  run_step2_button_->setEnabled(step1_in_preview_ && has_text);
  if (main_menu_) {
    main_menu_->save_action()->setEnabled(has_text);
    main_menu_->run_step2_action()->setEnabled(step1_in_preview_ && has_text);
  }
}

void FmtGui::update_title() {
  QString title = QStringLiteral("Bramblet");
  // With "refs.txt" open the title becomes "refs.txt[*] — Bramblet"; with no input the name is
  // empty and the plain program name stays.
  const QString name = pasted_ ? QStringLiteral("Pasted list") : QFileInfo(input_file()).fileName();
  // "[*]" is where Qt shows the mark of unsaved edits.
  if (!name.isEmpty()) title = name + QStringLiteral("[*] \u2014 Bramblet");
  window()->setWindowTitle(title);
  window()->setWindowModified(has_unsaved_edits());
}

}  // namespace bramblet

// The main window's frame: banner, command buttons, input entry, options
// panel and preview. It owns the preview folder's path, the options panel and
// the journal list once loaded, and runs the commands behind the buttons.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "gui/dialog_presenter.hpp"
#include "gui/result_view.hpp"
#include "ports/doi_lookup.hpp"
#include "ports/journal_finder.hpp"
#include "runs/run_driver.hpp"
#include "runs/run_kind.hpp"

class QCheckBox;
class QFrame;
class QLabel;
class QMenuBar;
class QScrollArea;
class QSplitter;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

namespace bramblet {

class BackgroundRun;
class FmtParameters;
class DialogLogHandler;
class PleaseWaitWindow;
class RunStatusBar;
struct RunOutcome;
class MainMenu;
class PreviewEditor;
class ResultBar;

// What the frame needs from outside; tests replace each piece.
struct FmtGuiServices {
  // The dialogs; real Qt dialogs when empty.
  std::shared_ptr<DialogPresenter> presenter;
  // DOI lookups for the drivers. `make_doi_lookup` makes one for each run
  // (the Crossref client), given the run's stop request so that a lookup
  // under way is abandoned; else `doi_lookup` serves every run; none when
  // both are empty. Used on the run's thread.
  std::function<std::unique_ptr<DoiLookup>(std::function<bool()> stop_requested)> make_doi_lookup;
  std::shared_ptr<DoiLookup> doi_lookup;
  // The contact e-mail read at start-up from the file beside the program;
  // without it and without one in Preferences, the first run that looks up
  // DOIs warns.
  std::optional<std::string> etiquette_email;
  // Loads the journal list, on the run's thread; the list that ships with
  // the program when empty.
  std::function<std::unique_ptr<JournalFinder>()> load_journal_list;
  // Where warnings and errors are echoed; standard output when null.
  std::ostream* log_echo = nullptr;
  // Opens a web address (Help); the desktop's browser when empty.
  std::function<void(const QUrl&)> open_url;
};

// A list pasted in place of an input file: its bytes, and whether it came as HTML.
struct PastedList {
  QByteArray bytes;
  bool html = false;
};

class FmtGui : public QWidget {
  Q_OBJECT

 public:
  // Throws std::runtime_error when the logo cannot be read.
  FmtGui(QWidget* parent, std::filesystem::path preview_dir, FmtGuiServices services = {});
  ~FmtGui() override;

  // The commands.
  void open_command();
  void save_command();
  void clear_command();
  void switch_preview();
  // The About box: program name, version and web address (Help menu, or a click on the logo).
  void about_command();
  // Shows the Preferences dialog and keeps what the user chose.
  void preferences_command();
  // Help (F1): the usage section of the README.
  void help_command();
  // Paste list: the clipboard's HTML or text becomes the input.
  void paste_command();
  // Copy result: the preview as plain text and, after an HTML run, as HTML.
  void copy_result_command();
  // The options of the option table's defaults; named presets.
  void restore_defaults_command();
  void save_preset_command();
  void apply_preset(const QString& name);
  QStringList presets() const;
  // Moves the cursor to the next (previous) line that was not recognised.
  void next_unrecognised();
  void previous_unrecognised();
  // Shows each rewritten line under its input in place of the preview.
  void show_changes(bool on);

  // Unsaved edits of the result: asks whether to discard them; true when
  // there are none or the user agrees.
  bool may_discard_edits();
  bool has_unsaved_edits() const;
  // The list pasted in place of a file, if any.
  const std::optional<PastedList>& pasted_list() const { return pasted_; }
  void set_pasted_list(PastedList list);
  QStringList recent_files() const { return recent_files_; }
  // Remembers the options, the last folder and the recent files (QSettings).
  void store_settings() const;
  // "Run" (Format), "Run step 1" (Step1), "Run step 2" (Step2, which is
  // run_second_step) or the parts listing, which no button offers. The run
  // works on a thread of its own: these return once it has started, and the
  // window shows its result when it ends. Nothing happens while a run works.
  void run_command(RunKind kind);
  void run_second_step();
  // Cancel and Esc: the run stops before its next reference, and a lookup
  // under way is abandoned.
  void cancel_run();
  bool run_in_progress() const;
  // Keeps the event loop running until the run under way has ended.
  void wait_for_run();
  // Asked before the window closes: during a run, whether to stop it and
  // close; the run has ended when this returns true.
  bool may_close();
  // Stops the run under way, without asking, and waits for its end.
  void stop_run_and_wait();
  // Shows the file "output" in both views; throws when it cannot be read.
  void make_preview();
  bool input_has_html_extension() const;

  // The text of the plain-text preview as shown, edits included (no-break
  // spaces kept).
  QString preview_text() const;

  // The parts, for the window and for tests.
  const std::filesystem::path& preview_dir() const { return preview_dir_; }
  const JournalFinder* journal_matcher() const { return journal_matcher_.get(); }
  QString input_file() const;
  void set_input_file(const QString& path);
  FmtParameters* parameters_frame() const { return parameters_frame_; }
  QCheckBox* make_rendered() const { return make_rendered_; }
  QWidget* plain_preview() const { return plain_preview_; }
  QPlainTextEdit* preview() const;
  PreviewEditor* preview_editor() const { return preview_; }
  ResultBar* result_bar() const { return result_bar_; }
  QLabel* step1_legend() const { return step1_legend_; }
  QWidget* changes_view() const { return changes_view_; }
  QScrollArea* options_scroll() const { return options_scroll_; }
  QSplitter* splitter() const { return splitter_; }
  MainMenu* main_menu() const { return main_menu_; }
  ResultView* html_preview() const { return html_preview_; }
  QLineEdit* input_entry() const { return input_entry_; }
  QPushButton* open_button() const { return open_button_; }
  QPushButton* save_button() const { return save_button_; }
  QPushButton* run_button() const { return run_button_; }
  QPushButton* run_step1_button() const { return run_step1_button_; }
  QPushButton* run_step2_button() const { return run_step2_button_; }
  QPushButton* clear_button() const { return clear_button_; }
  QPushButton* preferences_button() const { return preferences_button_; }
  RunStatusBar* status_bar() const { return status_bar_; }

 private:
  QWidget* create_banner();
  QWidget* create_top_frame();
  QWidget* create_preview_frame();
  void add_shortcuts();
  void attach_loggers();
  void load_settings();

  // Starts the driver of `kind` on the run's thread; finish_run takes over
  // on the window's thread when it ends.
  void start_run(RunKind kind, const OptionsDict& options, std::shared_ptr<std::istream> input,
                 std::filesystem::path input_path, bool load_list);
  void finish_run(RunKind kind, RunOutcome& outcome);
  // While a run works: run commands off, busy cursor over the preview,
  // progress and Cancel shown.
  void show_running(bool running, const QString& command);
  void warn_of_missing_email(RunKind kind, const OptionsDict& options);
  // Before a run reads its input: refuses a file that is not text, asks
  // whether a file named like HTML is HTML (Yes turns "HTML format" on for
  // this run), and stops a plain-text file from an HTML run. False when the
  // run does not go on; nothing has been written then.
  bool accept_input(RunKind kind, OptionsDict& options);
  // The open input of a run: the pasted list, or the file of the entry
  // (nothing when no such file exists).
  std::unique_ptr<std::istream> open_run_input();
  // After a run has shown its result: the summary, the step-1 colours, the
  // changes view, the buttons and the title.
  void show_run_result(RunKind kind, const OptionsDict& options);
  // The result shown is gone (Clear, a failed run).
  void forget_result();
  void update_commands();
  void update_title();
  void remember_input(const QString& file);
  QString last_folder() const;
  // The text the last result was made from, for the changes view.
  QString read_input_text() const;
  // Reports a failure that ended a command; shows what `output` holds when
  // the command had already started writing it.
  void report_failure(const QString& command, const QString& what, bool output_started);

  std::filesystem::path preview_dir_;
  FmtGuiServices services_;
  std::unique_ptr<JournalFinder> journal_matcher_;
  std::shared_ptr<DialogLogHandler> warn_logger_;
  std::shared_ptr<DialogLogHandler> error_logger_;

  QPixmap logo_;
  QWidget* banner_ = nullptr;
  QWidget* top_frame_ = nullptr;
  FmtParameters* parameters_frame_ = nullptr;
  QWidget* preview_frame_ = nullptr;
  QLineEdit* input_entry_ = nullptr;
  QCheckBox* make_rendered_ = nullptr;
  QStackedWidget* preview_stack_ = nullptr;
  QWidget* plain_preview_ = nullptr;
  PreviewEditor* preview_ = nullptr;
  ResultBar* result_bar_ = nullptr;
  QLabel* step1_legend_ = nullptr;
  QWidget* changes_view_ = nullptr;
  QScrollArea* options_scroll_ = nullptr;
  QSplitter* splitter_ = nullptr;
  MainMenu* main_menu_ = nullptr;
  // What the preview shows: a step-1 result (Run step 2 reads it), an HTML
  // result (Save proposes .html), and the input the result was made from.
  bool step1_in_preview_ = false;
  bool html_result_ = false;
  QString result_input_text_;
  QString step2_input_text_;
  std::optional<PastedList> pasted_;
  QStringList recent_files_;
  QString last_folder_;
  // DOIs added by the last run, when it looked them up.
  std::optional<std::size_t> dois_added_;
  ResultView* html_preview_ = nullptr;
  QPushButton* open_button_ = nullptr;
  QPushButton* save_button_ = nullptr;
  QPushButton* run_button_ = nullptr;
  QPushButton* run_step1_button_ = nullptr;
  QPushButton* run_step2_button_ = nullptr;
  QPushButton* clear_button_ = nullptr;
  QPushButton* preferences_button_ = nullptr;
  // The missing e-mail is warned about once per session.
  bool email_warning_shown_ = false;
  RunStatusBar* status_bar_ = nullptr;
  std::unique_ptr<PleaseWaitWindow> waiting_;
  // Last, so that it goes first: its thread ends before the parts it uses.
  std::unique_ptr<BackgroundRun> run_;
};

}  // namespace bramblet

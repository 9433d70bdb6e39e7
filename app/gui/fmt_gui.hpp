// The main window's frame: banner, command buttons, input entry, options
// panel and preview. It owns the preview folder's path, the options panel and
// the journal list once loaded, and runs the commands behind the buttons.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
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
  // The About box: program name, version and web address (F1, or a click on the logo).
  void about_command();
  // Shows the Preferences dialog and keeps what the user chose.
  void preferences_command();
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
  QPlainTextEdit* preview() const { return preview_; }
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

  // Starts the driver of `kind` on the run's thread; finish_run takes over
  // on the window's thread when it ends.
  void start_run(RunKind kind, const OptionsDict& options, std::shared_ptr<std::istream> input,
                 std::filesystem::path input_path, bool load_list);
  void finish_run(RunKind kind, RunOutcome& outcome);
  // While a run works: run commands off, busy cursor over the preview,
  // progress and Cancel shown.
  void show_running(bool running, const QString& command);
  void warn_of_missing_email(RunKind kind, const OptionsDict& options);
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
  QPlainTextEdit* preview_ = nullptr;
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

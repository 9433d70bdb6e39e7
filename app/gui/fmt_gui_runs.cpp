// The run commands: "Run", "Run step 1" and "Run step 2". What needs the
// user (options, warnings, the input's name) is settled on the window's
// thread; loading the journal list and the driver work on the run's thread,
// and the result comes back to finish_run.
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "gui/background_run.hpp"
#include "gui/fmt_gui.hpp"
#include "gui/fmt_parameters.hpp"
#include "gui/gui_thread.hpp"
#include "gui/input_file.hpp"
#include "gui/please_wait_window.hpp"
#include "gui/preview_editor.hpp"
#include "gui/result_view.hpp"
#include "gui/run_status_bar.hpp"
#include "gui/save_policy.hpp"
#include "gui/user_settings.hpp"
#include "journals/journal_matcher.hpp"
#include "references/drivers.hpp"
#include "runs/expected_items.hpp"
#include "runs/guarded_lookup.hpp"
#include "runs/run_driver.hpp"
#include "runs/run_policy.hpp"
#include "runs/user_texts.hpp"
#include "support/log.hpp"
#include "text/input_read_error.hpp"

namespace bramblet {
namespace fs = std::filesystem;

// What a run hands back to the window's thread.
struct RunOutcome {
  std::shared_ptr<std::istream> input;  // closed when the outcome is handled
  fs::path input_path;
  // Null unless this run loaded a list; finish_run then moves it into journal_matcher_ for later
  // runs.
  std::unique_ptr<JournalFinder> loaded_list;
  // Set just before the driver starts. A failure earlier, such as in loading the list, leaves it
  // false, and report_failure then does not present an old output file as this run's partial
  // result.
  bool output_started = false;
  // Carries an exception from the run's thread to the window's; null when the work ended without
  // one.
  std::exception_ptr failure;
  RunProgress progress;
  bool stopped = false;
  // Empty when the run had no lookup at all, which differs from a lookup that added 0.
  std::optional<LookupCounts> lookups;
  // The run's own copy, so the result is judged by the options it ran with, even if the user has
  // changed the frame since.
  OptionsDict options = default_options();
};

namespace {

constexpr const char* kSecondStepInputName = "input2";
// Progress reaches the window at most this often, and always at the end.
constexpr std::chrono::milliseconds kProgressInterval{50};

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
  // The switch has no default, which lets the compiler point out an enumerator without a name;
  // this return serves values outside the cases.
  return {};
}

QString qt_text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

fs::path local_path(const QString& name) { return fs::path(QFile::encodeName(name).toStdString()); }

// Without a loader an ordinary JournalMatcher is made. A null list and a standard exception end
// the same way, as one error whose text starts by saying that the list could not be loaded.
std::unique_ptr<JournalFinder> load_list_now(
    const std::function<std::unique_ptr<JournalFinder>()>& load) {
  try {
    std::unique_ptr<JournalFinder> list = load ? load() : std::make_unique<JournalMatcher>();
    // Thrown inside the try on purpose, so the catch below adds its opening words: "the journal
    // list could not be loaded: no list was made".
    if (!list) throw std::runtime_error("no list was made");
    return list;
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("the journal list could not be loaded: ") + e.what());
  }
}

// How the run ended, for the status line.
QString ending_text(const QString& command, const RunOutcome& outcome) {
  const RunProgress& progress = outcome.progress;
  // Tested before the lookups, because a stopped run may have those too. Stopped at 12 of 40,
  // "Run" gives "Run cancelled after 12 of 40 references"; with no expected count the "of 40" is
  // left out.
  if (outcome.stopped) {
    QString text = command + QStringLiteral(" cancelled after %1").arg(progress.done);
    if (progress.expected) text += QStringLiteral(" of %1").arg(*progress.expected);
    return text + QStringLiteral(" references");
  }
  if (outcome.lookups)
    return QString::fromStdString(user_texts::lookup_summary(progress.done, *outcome.lookups));
  return command + QStringLiteral(": %1 references").arg(progress.done);
}

}  // namespace

bool FmtGui::run_in_progress() const { return run_->running(); }

// This just asks; the run ends when its work notices the request, and finish_run still handles the
// outcome.
void FmtGui::cancel_run() {
  if (run_->running()) run_->request_stop();
}

void FmtGui::wait_for_run() { run_->wait(); }

// The request must come first, or the wait would last until the run finished by itself.
void FmtGui::stop_run_and_wait() {
  cancel_run();
  wait_for_run();
}

// True lets the window close. If the user keeps the run, nothing is changed.
bool FmtGui::may_close() {
  if (!run_->running()) return true;
  if (!services_.presenter->ask(QStringLiteral("Bramblet"),
                                QStringLiteral("Stop the run and close?"),
                                QStringLiteral("Stop and close"), QStringLiteral("Keep running")))
    return false;
  // The work uses this window and its members, so it has to end before they go away.
  stop_run_and_wait();
  return true;
}

void FmtGui::warn_of_missing_email(RunKind kind, const OptionsDict& options) {
  if (email_warning_shown_) return;
  const bool configured = services_.etiquette_email.has_value() ||
                          load_user_settings().email.contains(QLatin1Char('@'));
  if (!warns_of_missing_email(kind, options, configured)) return;
  // Set once the warning is really due, so a run that needs no address does not use up the one
  // warning.
  email_warning_shown_ = true;
  BRAMBLET_LOG_WARNING(user_texts::missing_email_warning(user_texts::kEmailInPreferences));
}

// Everything that can make the user back out comes before the preview is cleared, so a cancelled
// command leaves the earlier result in place. From there on the old result is gone, even if the
// input then fails to open.
void FmtGui::run_command(RunKind kind) {
  if (run_->running()) return;
  // Step 2 takes its input from the preview, so the checks of the input file below do not apply to
  // it.
  if (kind == RunKind::Step2) {
    run_second_step();
    return;
  }
  const QString command = command_name(kind);
  try {
    if (!may_discard_edits()) return;
    OptionsDict options = parameters_frame_->get();
    // A file that is not text, or not of the kind the options expect, is
    // settled here; an HTML name asks instead of warning.
    if (!accept_input(kind, options)) return;
    preview_->clear();
    forget_result();
    warn_of_missing_email(kind, options);

    const QString entry = input_file();
    // Opened on the window's thread, so a file that cannot be opened is reported at once and no
    // run starts.
    std::unique_ptr<std::istream> input = open_run_input();
    if (!input) {
      services_.presenter->show_message(
          MessageKind::Error, QStringLiteral("Error"),
          QStringLiteral("File ") + entry + QStringLiteral(" cannot be opened"));
      return;
    }
    if (const auto why = refusal(kind, options)) {
      // Nothing is processed; the preview shows what an earlier run left.
      input.reset();
      BRAMBLET_LOG_WARNING(std::string(*why));
      // The preview was emptied above, so the output file is read into it again.
      make_preview();
      return;
    }
    // The stream becomes shared because the outcome that holds it is shared by the work and the
    // finishing call. Pasted input has no file, hence the empty path.
    start_run(kind, options, std::shared_ptr<std::istream>(std::move(input)),
              pasted_ ? fs::path() : local_path(entry),
              needs_journal_list(options, journal_matcher_.get()));
  } catch (const std::exception& e) {
    report_failure(command, QString::fromUtf8(e.what()), false);
  }
}

void FmtGui::run_second_step() {
  if (run_->running()) return;
  // Step 2 reads the step-1 result in the preview, with the user's corrections.
  if (!step1_in_preview_) return;
  const QString command = command_name(RunKind::Step2);
  try {
    if (!may_discard_edits()) return;
    // Taken before the preview is cleared, since the preview holds the one copy with the user's
    // corrections.
    const QString step1_text = preview_text();
    preview_->clear();
    forget_result();
    const fs::path input2 = preview_dir_ / kSecondStepInputName;
    {
      // The inner block closes the copy before it is opened for reading.
      std::ofstream copy(input2, std::ios::binary | std::ios::trunc);
      const QByteArray bytes = bytes_to_save(step1_text);
      copy.write(bytes.constData(), bytes.size());
      // Flushed by hand because a write that fails in the destructor would go unnoticed, and step
      // 2 would read a shortened list.
      if (!copy.flush()) throw std::runtime_error("the step-1 text cannot be handed to step 2");
    }
    auto input = std::make_shared<std::ifstream>(input2, std::ios::binary);
    if (!input->is_open()) throw std::runtime_error("the step-1 text cannot be read back");
    // Kept for finish_run, which compares the result with this text and not with the input file.
    step2_input_text_ = step1_text;
    // Never loads the journal list: it uses the one an earlier run left.
    start_run(RunKind::Step2, parameters_frame_->get(), std::move(input), input2, false);
  } catch (const std::exception& e) {
    report_failure(command, QString::fromUtf8(e.what()), false);
  }
}

// Work and finishing call share one RunOutcome: the work fills it on the run's thread, and the
// window's thread leaves it alone until finish_run. Widgets are reached from the work through
// post_to or run->ask.
void FmtGui::start_run(RunKind kind, const OptionsDict& options,
                       std::shared_ptr<std::istream> input, fs::path input_path, bool load_list) {
  auto outcome = std::make_shared<RunOutcome>();
  outcome->options = options;
  outcome->input = std::move(input);
  outcome->input_path = std::move(input_path);
  // Shown just for runs that load the list. The work has it closed once the list is there, and
  // finish_run closes it if loading failed.
  if (load_list) waiting_ = std::make_unique<PleaseWaitWindow>(this);
  show_running(true, command_name(kind));

  // The run's thread sees copies and the parts that no one changes meanwhile.
  BackgroundRun* run = run_.get();
  const bool looks_up = looks_up_dois(kind, options);
  // The raw list pointer stays valid during the work, because finish_run replaces journal_matcher_
  // only after the work has ended.
  auto work = [this, run, kind, options, outcome, load_list, looks_up,
               list_at_hand = journal_matcher_.get(), load = services_.load_journal_list,
               make_lookup = services_.make_doi_lookup, shared_lookup = services_.doi_lookup,
               preview_dir = preview_dir_] {
    // Both stand outside the try so that the counts and the progress can still be read after an
    // exception.
    std::optional<GuardedDoiLookup> guarded;
    std::optional<RunControl> control;
    try {
      const JournalFinder* list = list_at_hand;
      if (load_list) {
        outcome->loaded_list = load_list_now(load);
        list = outcome->loaded_list.get();
        // The window belongs to the window's thread, so closing it is posted there.
        post_to(this, [this] { waiting_.reset(); });
      }
      std::unique_ptr<DoiLookup> own_lookup;
      DoiLookup* lookup = nullptr;
      // A lookup made for this run comes first, as it is given the test for a stop request. The
      // shared one serves when there is no maker or it returns null. If that is null too, the run
      // goes on without a guard.
      if (looks_up) {
        if (make_lookup) own_lookup = make_lookup([run] { return run->stop_requested(); });
        lookup = own_lookup ? own_lookup.get() : shared_lookup.get();
      }
      if (lookup != nullptr) {
        guarded.emplace(*lookup, [this, run](const std::string& reason) {
          // The question is put by the window's side while the run needs its answer. "Continue"
          // lets the run go on without DOIs, and a false answer stops it.
          const bool go_on = run->ask(
              [this, reason] {
                return services_.presenter->ask(
                    QStringLiteral("DOI lookup failed"),
                    QString::fromStdString(user_texts::lookup_failure_question(reason)),
                    qt_text(user_texts::kContinueWithoutDois), qt_text(user_texts::kStopRun));
              },
              false);
          return go_on ? AfterLookupFailure::ContinueWithoutDois : AfterLookupFailure::Stop;
        });
      }
      // Reported at most every kProgressInterval, and at the last reference.
      auto report = [this, &guarded, last = std::chrono::steady_clock::time_point()](
                        const RunProgress& progress) mutable {
        const auto now = std::chrono::steady_clock::now();
        // Without an expected count the end is unknown here, and the interval alone decides.
        const bool at_end = progress.expected && progress.done >= *progress.expected;
        // After a report at 0 ms, one at 20 ms is dropped and one at 60 ms goes out. One at 100 ms
        // is again too early, unless it is for the last reference.
        if (now - last < kProgressInterval && !at_end) return;
        last = now;
        RunStatus status{progress.done, progress.expected, std::nullopt, std::nullopt};
        // Without a guard both numbers stay empty, so the status line can tell "no lookups" from
        // zero.
        if (guarded) {
          status.lookups = guarded->counts().asked();
          status.dois = guarded->counts().added;
        }
        // The status is captured by value because the work carries on while the window draws it.
        post_to(this, [this, status] { status_bar_->show_progress(status); });
      };
      // The count is given the path and not the stream, which leaves the stream for the driver to
      // read from its start.
      control.emplace(
          report, [run] { return run->stop_requested(); },
          count_expected_items(kind, options, outcome->input_path));
      // Reports the starting state before the driver handles a reference.
      report(control->progress());
      outcome->output_started = true;
      run_driver(kind, *outcome->input, preview_dir, options,
                 RunCollaborators{list, guarded ? &*guarded : nullptr, &*control});
    } catch (...) {
      // An exception leaving a thread would end the program, so it is kept here and sorted by type
      // in finish_run.
      outcome->failure = std::current_exception();
    }
    // Still empty if the work failed before the control was made; the outcome then keeps its
    // default progress.
    if (control) {
      outcome->progress = control->progress();
      outcome->stopped = control->stopped();
    }
    if (guarded) outcome->lookups = guarded->counts();
  };
  run_->start(std::move(work), [this, kind, outcome] { finish_run(kind, *outcome); });
}

void FmtGui::finish_run(RunKind kind, RunOutcome& outcome) {
  // Does nothing if the work has already had it closed.
  waiting_.reset();
  outcome.input.reset();  // the input file is closed here
  // Kept even when the run failed later, since the list itself was loaded and the next run can use
  // it.
  if (outcome.loaded_list) journal_matcher_ = std::move(outcome.loaded_list);
  const QString command = command_name(kind);
  show_running(false, command);
  if (outcome.failure) {
    status_bar_->finish(command + QStringLiteral(" stopped"));
    try {
      // Thrown again so that the handlers can tell the failures apart. The particular types come
      // before std::exception, which would otherwise take those derived from it.
      std::rethrow_exception(outcome.failure);
    } catch (const StepOrderViolated&) {
      // The user is told what to do; the preview stays empty.
      BRAMBLET_LOG_ERROR(user_texts::step_order_message());
    } catch (const InputReadError& e) {
      report_failure(command, QString::fromStdString(e.message_for(outcome.input_path.string())),
                     outcome.output_started);
    } catch (const std::exception& e) {
      // output_started decides whether report_failure also shows the part of the result written so
      // far.
      report_failure(command, QString::fromUtf8(e.what()), outcome.output_started);
    } catch (...) {
      report_failure(command, QStringLiteral("an unknown failure"), outcome.output_started);
    }
    return;
  }
  status_bar_->finish(ending_text(command, outcome));
  try {
    // What was written before a stop can be seen and saved.
    make_preview();
  } catch (const std::exception& e) {
    // The flag is false because reading the output is what has just failed; true would make
    // report_failure try it again.
    report_failure(command, QString::fromUtf8(e.what()), false);
    return;
  }
  // The summary line says what the run came to; no box to click away.
  result_input_text_ = kind == RunKind::Step2 ? step2_input_text_ : read_input_text();
  // Empty and 0 are kept apart, so the summary can distinguish a run without lookups from one that
  // added nothing.
  dois_added_ = outcome.lookups ? std::optional(outcome.lookups->added) : std::nullopt;
  // A stopped run's status line says how far it got; its lines can be saved.
  if (outcome.stopped)
    update_commands();
  else
    show_run_result(kind, outcome.options);
}

// start_run and finish_run call this as a pair; a run left without the second call would keep the
// buttons disabled.
void FmtGui::show_running(bool running, const QString& command) {
  for (QPushButton* button : {run_button_, run_step1_button_, run_step2_button_})
    button->setEnabled(!running);
  // The cursor is set on the viewports, since in a Qt scroll area they cover the contents the
  // pointer is over.
  for (QWidget* view : {preview_->viewport(), static_cast<QWidget*>(html_preview_->viewport())}) {
    if (running)
      view->setCursor(Qt::BusyCursor);
    else
      view->unsetCursor();
  }
  // There is no counterpart for the end, because finish_run writes the closing text itself.
  if (running) status_bar_->start(command);
}

}  // namespace bramblet

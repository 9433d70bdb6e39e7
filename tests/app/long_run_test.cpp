// Runs on the run's thread: the window keeps answering, shows progress, can
// cancel and close, and asks what to do when a lookup fails.
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <mutex>

#include "gui/gui_main.hpp"
#include "gui/result_bar.hpp"
#include "gui/run_status_bar.hpp"
#include "gui_fixture.hpp"
#include "support/run_control.hpp"

namespace bramblet::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each lookup waits until the test releases it; a stop abandons it.
class GatedDoiLookup final : public DoiLookup {
 public:
  // The counters are kept by reference, so the test can watch and steer the lookups from its own
  // thread; they must outlive the run.
  GatedDoiLookup(std::atomic<int>& started, std::atomic<int>& released,
                 std::function<bool()> stop_requested)
      : started_(started), released_(released), stop_requested_(std::move(stop_requested)) {}

  // Each call takes the next number and returns once `released` has reached it. With released at
  // 1, the first lookup answers and the second waits, since 1 < 2.
  std::optional<std::u32string> doi_from_title(std::u32string_view, bool) override {
    const int number = ++started_;
    while (released_ < number) {
      // Asked only while waiting, about every 2 ms, so a stop takes effect almost at once. A
      // lookup already released still answers.
      if (stop_requested_()) throw RunAbandoned();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return U"doi:10.1000/abc";
  }

 private:
  std::atomic<int>& started_;
  std::atomic<int>& released_;
  std::function<bool()> stop_requested_;
};

class LongRunTest : public GuiTest {
 protected:
  // The base goes first, since it makes the folder and fills in the services changed here. All
  // this must happen before the first call of gui(), which builds the frame from the services.
  void SetUp() override {
    GuiTest::SetUp();
    // Takes out the scripted lookup, so that lookups come from the factory below, which gets the
    // run's stop question.
    services.doi_lookup.reset();
    services.make_doi_lookup = [this](std::function<bool()> stop_requested) {
      return std::make_unique<GatedDoiLookup>(started, released, std::move(stop_requested));
    };
    list = write_input("list.txt", std::string(kLineA) + "\n" + kLineA + "\n" + kLineA + "\n");
  }

  // The frame on the three-line list, with DOI retrieval on.
  FmtGui& prepared() {
    use_input(list);
    choose(Options::CrossrefAPI, 1);
    return gui();
  }

  // Keeps the event loop running until `condition` holds (at most 10 s).
  static bool wait_until(const std::function<bool()>& condition) {
    // qWait handles events between the checks, so whatever the run sends to the window arrives
    // meanwhile. A plain sleep would hold it up. After 10 s the result is false, and the caller's
    // assertion fails instead of hanging.
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10'000) QTest::qWait(5);
    return condition();
  }

  QString status() { return gui().status_bar()->message(); }

  fs::path list;
  std::atomic<int> started = 0;
  std::atomic<int> released = 0;
  const std::string line_with_doi = std::string(kLineAFormatted) + " doi:10.1000/abc\n";
};

TEST_F(LongRunTest, TheEventLoopRunsAndProgressAdvancesDuringARun) {
  int ticks = 0;
  QTimer timer;
  // The timer lives on the test's thread and fires only while that thread's event loop runs, so
  // its ticks measure whether the window still answers.
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(5);

  prepared().run_command(RunKind::Format);
  ASSERT_TRUE(gui().run_in_progress());
  ASSERT_TRUE(wait_until([&] { return started == 1; }));
  // In 100 ms a 5 ms timer could fire about 20 times; asking for more than 3 leaves room for a
  // slow machine.
  const int ticks_before = ticks;
  QTest::qWait(100);
  EXPECT_GT(ticks, ticks_before + 3) << "the timer keeps firing while a lookup waits";

  // While it works: run commands off, busy cursor, progress and Cancel shown.
  EXPECT_FALSE(gui().run_button()->isEnabled());
  EXPECT_FALSE(gui().run_step1_button()->isEnabled());
  EXPECT_FALSE(gui().run_step2_button()->isEnabled());
  EXPECT_EQ(gui().preview()->viewport()->cursor().shape(), Qt::BusyCursor);
  EXPECT_TRUE(gui().status_bar()->cancel_button()->isVisibleTo(&gui()));
  EXPECT_TRUE(gui().status_bar()->progress_bar()->isVisibleTo(&gui()));
  // The maximum is the number of references in the list; the value is 0 because the first lookup
  // is still held.
  EXPECT_EQ(gui().status_bar()->progress_bar()->maximum(), 3);
  EXPECT_EQ(gui().status_bar()->progress_bar()->value(), 0);

  // Lets exactly one lookup through. The second then waits, so the bar and the status rest at 1 of
  // 3 and can be checked without a race.
  released = 1;
  ASSERT_TRUE(wait_until([&] { return gui().status_bar()->progress_bar()->value() == 1; }));
  EXPECT_THAT(status().toStdString(), HasSubstr("1 of 3 references, 1 lookups, 1 DOIs"));
  // Frees the second and the third lookup together, so the run can reach its end.
  released = 3;
  gui().wait_for_run();

  EXPECT_EQ(preview_text(), line_with_doi + line_with_doi + line_with_doi);
  EXPECT_EQ(status().toStdString(), "3 references, 3 DOIs added, 0 not found, 0 lookups failed");
  EXPECT_THAT(presenter->messages, IsEmpty());
  EXPECT_TRUE(gui().run_button()->isEnabled());
  EXPECT_NE(gui().preview()->viewport()->cursor().shape(), Qt::BusyCursor);
  EXPECT_FALSE(gui().status_bar()->cancel_button()->isVisibleTo(&gui()));
}

TEST_F(LongRunTest, CancelAbandonsTheLookupUnderWayAndKeepsTheLinesDone) {
  struct Case {
    const char* name;
    std::function<void(FmtGui&)> cancel;
  };
  const Case cases[] = {
      {"Cancel button", [](FmtGui& g) { g.status_bar()->cancel_button()->click(); }},
      {"Esc", [](FmtGui& g) { QTest::keyClick(&g, Qt::Key_Escape); }},
  };
  prepared();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The numbering has to restart for each run. Nothing else uses the counters here, because the
    // run before was waited for.
    started = 0;
    released = 0;
    presenter->messages.clear();
    gui().show();
    gui().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&gui()));
    gui().run_command(RunKind::Format);
    released = 1;
    // Once the second lookup has started, the first reference is finished. The cancel thus falls
    // in the middle of a lookup, with exactly one line done.
    ASSERT_TRUE(wait_until([&] { return started == 2; }));

    c.cancel(gui());
    QElapsedTimer until_ended;
    until_ended.start();
    gui().wait_for_run();
    // `released` stays at 1, so the waiting lookup can end only through the stop. The bound is far
    // above its 2 ms polling, to allow for a slow machine.
    EXPECT_LT(until_ended.elapsed(), 2000) << "the lookup under way is not waited out";

    EXPECT_EQ(preview_text(), line_with_doi) << "the reference done stays, and can be saved";
    EXPECT_EQ(status().toStdString(), "Run cancelled after 1 of 3 references");
    EXPECT_THAT(presenter->messages, IsEmpty()) << "no \"Done\" after a cancelled run";
    EXPECT_TRUE(gui().run_button()->isEnabled());
  }
}

// An answer to the failure question and what the run must leave behind: the preview, the status
// line and whether there is a summary.
struct FailureCase {
  const char* name;
  bool go_on;
  std::string preview;
  std::string status;
  bool done;
};

// GuiTest is not a parameterised fixture, so the parameter is mixed in through WithParamInterface.
class LookupFailure : public GuiTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LookupFailure, AsksOnceWhetherToGoOnWithoutDois) {
  const FailureCase& c = GetParam();
  use_input(write_input("list.txt", std::string(kLineA) + "\n" + kLineA + "\n" + kLineA + "\n"));
  choose(Options::CrossrefAPI, 1);
  // The first lookup answers and the second throws, so each case has one reference with a DOI
  // before the question comes.
  doi->fail_at = 2;
  presenter->answer = c.go_on;
  run(RunKind::Format);

  ASSERT_EQ(presenter->questions.size(), 1u);
  const AskedQuestion& asked = presenter->questions[0];
  EXPECT_EQ(asked.text, "DOI lookup failed: no connection to the Crossref service.");
  EXPECT_EQ(asked.accept, "Continue without DOIs");
  EXPECT_EQ(asked.reject, "Stop");
  // Holds for both answers: after "Continue without DOIs" the third reference is formatted without
  // being looked up.
  EXPECT_EQ(doi->calls, 2) << "no lookup after the failure";
  EXPECT_EQ(preview_text(), c.preview);
  EXPECT_EQ(gui().status_bar()->message().toStdString(), c.status);
  // No box: a run that went to its end has its summary under the preview.
  EXPECT_THAT(presenter->messages, IsEmpty());
  EXPECT_EQ(!gui().result_bar()->summary().isEmpty(), c.done);
}

const std::string kWithDoi = std::string(kLineAFormatted) + " doi:10.1000/abc\n";
const std::string kWithout = std::string(kLineAFormatted) + "\n";

// Continuing gives all three lines, only the first with a DOI. Stopping keeps the first line
// alone, because the reference whose lookup failed does not count as done.
INSTANTIATE_TEST_SUITE_P(
    Answers, LookupFailure,
    ::testing::Values(
        FailureCase{"ContinueWithoutDois", true, kWithDoi + kWithout + kWithout,
                    "3 references, 1 DOIs added, 0 not found, 1 lookups failed", true},
        FailureCase{"Stop", false, kWithDoi, "Run cancelled after 1 of 3 references", false}),
    [](const ::testing::TestParamInfo<FailureCase>& param_info) {
      return std::string(param_info.param.name);
    });

// Works on a complete main window of its own, not on the fixture's frame. `released` stays 0, so
// the run hangs in its first lookup until it is stopped.
TEST_F(LongRunTest, ClosingDuringARunAsksThenStopsAndCleansUp) {
  auto shell = build_main_window(services);
  const fs::path dir = shell->preview_directory->path();
  shell->gui->set_input_file(QString::fromStdString(list.string()));
  shell->gui->parameters_frame()->list_control(Options::CrossrefAPI)->setCurrentIndex(1);
  shell->window->show();
  shell->gui->run_command(RunKind::Format);
  ASSERT_TRUE(wait_until([&] { return started == 1; }));

  presenter->answer = false;
  // QWidget::close returns false when the window refuses to close, here because the question was
  // answered with no.
  EXPECT_FALSE(shell->window->close());
  ASSERT_EQ(presenter->questions.size(), 1u);
  EXPECT_EQ(presenter->questions[0].text, "Stop the run and close?");
  EXPECT_TRUE(shell->gui->run_in_progress()) << "\"no\" keeps the run going";
  EXPECT_TRUE(fs::exists(dir));

  presenter->answer = true;
  // By the time close returns, the run must have ended and its folder be gone; the checks below do
  // not wait for either.
  EXPECT_TRUE(shell->window->close());
  EXPECT_FALSE(shell->gui->run_in_progress());
  EXPECT_FALSE(fs::exists(dir)) << "the preview folder is removed";
}

TEST_F(LongRunTest, ThePleaseWaitWindowGoesWhenTheListHasLoaded) {
  std::atomic<bool> loaded = false;
  // Replaced before prepared() builds the frame. The loader holds up the run's thread until
  // `loaded` is set, which keeps the window on screen long enough to be examined.
  services.load_journal_list = [&]() -> std::unique_ptr<JournalFinder> {
    ++journal_loads;
    while (!loaded) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return std::make_unique<JournalMatcher>(journal_list);
  };
  prepared().run_command(RunKind::Format);
  ASSERT_TRUE(wait_until([&] { return journal_loads == 1; }));
  QWidget* waiting = visible_window_titled(QStringLiteral("Please wait"));
  ASSERT_NE(waiting, nullptr);
  auto* label = waiting->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("Loading journals' names"));

  loaded = true;
  // Gone while the run goes on: its first lookup is waiting.
  ASSERT_TRUE(wait_until([&] { return started == 1; }));
  // `started` is raised on the run's thread, so the window may need a few more turns of the event
  // loop to go; hence a wait, not a single check.
  EXPECT_TRUE(
      wait_until([] { return visible_window_titled(QStringLiteral("Please wait")) == nullptr; }));
  EXPECT_TRUE(gui().run_in_progress());
  // Frees all three lookups, without which the wait below would not end.
  released = 3;
  gui().wait_for_run();
  EXPECT_NE(gui().journal_matcher(), nullptr);
}

}  // namespace
}  // namespace bramblet::testing

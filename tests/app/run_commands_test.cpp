// The run commands: what they write, show and say, in which order.
#include <QCheckBox>
#include <QTextBrowser>

#include "gui/user_settings.hpp"
#include "gui_fixture.hpp"
#include "references/drivers.hpp"
#include "support/resources.hpp"

namespace bramblet::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Drives the run commands through the window and compares what they leave behind. An input file
// and options are set first, then run() or a button starts a command, and the result is read from
// the preview text, the files on disk, the boxes recorded by presenter and the text in echo. Step
// 1 puts its braced form into the preview and step 2 takes it from there, so their order matters.
// The presenter's records add up within a test, which is why several tests clear them before the
// command they check.
const std::string kList = std::string("Notes\n") + kLineA + "\n" + kLineB + "\n";
const std::string kListFormatted =
    std::string("* Notes\n") + kLineAFormatted + "\n" + kLineBFormatted + "\n";
// The box shows this text as it stands; the log puts "Error: " before it and a space and two line
// ends after it.
constexpr const char* kStepOrderError =
    "Something went wrong.\nPerhaps you didn't run step 1 before step 2";

// The summary line below the preview says the run is done; no box to click away.
TEST_F(GuiTest, RunFormatsTheListIntoBothViewsWithoutADoneBox) {
  use_input(write_input("list.txt", kList));
  click(gui().run_button());

  EXPECT_EQ(preview_text(), kListFormatted);
  EXPECT_EQ(read_file(output_file()), kListFormatted);
  // A plain-text result is rendered one reference per line.
  EXPECT_THAT(gui().html_preview()->toPlainText().toStdString(),
              HasSubstr(std::string(kLineAFormatted) + "\n" + kLineBFormatted));
  EXPECT_THAT(presenter->messages, IsEmpty());
  EXPECT_EQ(echo.str(), "");
}

// Both choices must arrive in the same run, as one expected string covers them: J. Biol. Chem.
// loses its periods and the hyphen of 100-110 becomes U+2013.
TEST_F(GuiTest, ChosenEntriesReachTheDriver) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  choose(Options::JournalNameForm, 2);     // abbreviation without periods
  choose(Options::PageRangeSeparator, 3);  // en dash
  run(RunKind::Format);
  EXPECT_THAT(preview_text(), HasSubstr("lizards in the desert. J Biol Chem 12:100\u2013110"));
}

TEST_F(GuiTest, StepOneThenStepTwoGivesTheOneStepResult) {
  use_input(write_input("list.txt", kList));
  click(gui().run_step1_button());
  EXPECT_THAT(preview_text(), HasSubstr("{Smith, J.K., Jones, A.B. & Brown, C.}"));
  EXPECT_THAT(presenter->messages, IsEmpty());

  click(gui().run_step2_button());
  EXPECT_EQ(preview_text(), kListFormatted);
  // A step 2 that has nothing to read leaves no input2, so the file shows that this step really
  // ran.
  EXPECT_TRUE(fs::exists(gui().preview_dir() / "input2"));
  EXPECT_THAT(presenter->messages, IsEmpty()) << "step 2 says nothing when it succeeds";
}

// Step 2 reads the preview; a text there that step 1 did not write is the step-order error.
TEST_F(GuiTest, StepTwoReadsThePreviewEdits) {
  use_input(write_input("list.txt", kList));
  run(RunKind::Step1);
  // Only the widget is changed, not the output file, so the error shows that step 2 takes its
  // input from the preview text.
  gui().preview()->setPlainText(QStringLiteral("edited away"));
  run(RunKind::Step2);
  EXPECT_THAT(presenter->messages, ElementsAre(error(kStepOrderError)));
  EXPECT_EQ(preview_text(), "");
}

// Without a step-1 result in the preview, step 2 has nothing to read and does nothing.
TEST_F(GuiTest, StepTwoWithoutAStepOneResultDoesNothing) {
  run(RunKind::Step2);
  EXPECT_THAT(presenter->messages, IsEmpty());
  EXPECT_FALSE(fs::exists(gui().preview_dir() / "input2"));
  EXPECT_EQ(journal_loads, 0) << "step 2 never loads the journal list";

  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  run(RunKind::Format);
  // The preview holds text now, but from a one-step run. That does not count as a step-1 result,
  // so the formatted line stays and no error appears.
  run(RunKind::Step2);
  EXPECT_THAT(presenter->messages, IsEmpty());
  EXPECT_EQ(preview_text(), std::string(kLineAFormatted) + "\n");
}

// The same kind of formatted text that step 2 passes over after a one-step run is an error here,
// because step 1 ran last and the preview counts as its result.
TEST_F(GuiTest, StepOrderErrorIsLoggedWithBoxAndEcho) {
  use_input(write_input("list.txt", kList));
  run(RunKind::Step1);
  // A formatted list where the step-1 form should be.
  gui().preview()->setPlainText(QString::fromStdString(kListFormatted));
  presenter->messages.clear();

  run(RunKind::Step2);
  EXPECT_THAT(presenter->messages, ElementsAre(error(kStepOrderError)));
  EXPECT_THAT(echo.str(), HasSubstr(std::string("Error: ") + kStepOrderError + " \n\n"));
  EXPECT_EQ(preview_text(), "");
}

TEST_F(GuiTest, EmptyEntryGivesTheCannotBeOpenedBoxOnly) {
  run(RunKind::Format);
  // The two spaces enclose the empty name, which stands between "File " and " cannot be opened".
  EXPECT_THAT(presenter->messages, ElementsAre(error("File  cannot be opened")));
  EXPECT_EQ(echo.str(), "") << "this box is shown directly, not through the log";
  EXPECT_FALSE(fs::exists(output_file()));
  EXPECT_EQ(preview_text(), "");
}

TEST_F(GuiTest, MissingFileNamesTheEntryText) {
  // A relative name shows that the message repeats the entry as typed, with no folder put before
  // it.
  gui().set_input_file(QStringLiteral("no such list.txt"));
  run(RunKind::Step1);
  EXPECT_THAT(presenter->messages, ElementsAre(error("File no such list.txt cannot be opened")));
}

TEST_F(GuiTest, FolderAsInputIsReportedNotIgnored) {
  use_input(work);
  run(RunKind::Format);
  ASSERT_EQ(presenter->messages.size(), 1u);
  EXPECT_EQ(presenter->messages[0].kind, MessageKind::Error);
  EXPECT_THAT(presenter->messages[0].text, HasSubstr("is a folder"));
}

// The question of an HTML name replaces the warning; "No" reads the file as text.
TEST_F(GuiTest, HtmlNameWithHtmlFormatOffAsksAndNoRunsAsText) {
  struct Case {
    const char* name;
    bool asks;
  };
  presenter->three_way_answer = Answer::No;
  // The extension is compared with case: list.html and list.htm ask, list.HTML does not and is
  // formatted as text at once.
  for (const Case& c : {Case{"list.html", true}, Case{"list.htm", true}, Case{"list.HTML", false},
                        Case{"list.txt", false}}) {
    SCOPED_TRACE(c.name);
    // Questions add up over the rows; without this the second row would count 2 instead of 1.
    presenter->asked.clear();
    use_input(write_input(c.name, std::string(kLineA) + "\n"));
    run(RunKind::Format);
    EXPECT_EQ(presenter->asked.size(), c.asks ? 1u : 0u);
    EXPECT_THAT(presenter->messages, IsEmpty());
    EXPECT_EQ(preview_text(), std::string(kLineAFormatted) + "\n");
  }
}

TEST_F(GuiTest, HtmlFormatRendersTheHtmlView) {
  use_input(write_input("list.html", std::string("<html><body><ol>\n<li>") + kLineA +
                                         "</li>\n</ol></body></html>\n"));
  set_switch(Options::HtmlFormat, true);
  run(RunKind::Format);

  EXPECT_THAT(presenter->messages, IsEmpty()) << "no extension question with HTML on";
  EXPECT_THAT(presenter->asked, IsEmpty());
  EXPECT_THAT(preview_text(), HasSubstr("<li>"));
  const std::string rendered = gui().html_preview()->toPlainText().toStdString();
  EXPECT_THAT(rendered, HasSubstr(kLineAFormatted));
  EXPECT_THAT(rendered, ::testing::Not(HasSubstr("<li>")));

  gui().make_rendered()->setChecked(true);
  // isVisibleTo() ignores whether the window itself is on screen, so the switch between the views
  // can be checked without showing it.
  EXPECT_TRUE(gui().html_preview()->isVisibleTo(&gui()));
  EXPECT_FALSE(gui().plain_preview()->isVisibleTo(&gui()));
}

TEST_F(GuiTest, HtmlViewReloadsTheFileEveryRun) {
  use_input(write_input("one.txt", "first list\n"));
  run(RunKind::Format);
  use_input(write_input("two.txt", "second list\n"));
  run(RunKind::Format);
  const std::string rendered = gui().html_preview()->toPlainText().toStdString();
  EXPECT_THAT(rendered, HasSubstr("second list"));
  // Both checks are needed: a view that appended the new text would pass the first one alone.
  EXPECT_THAT(rendered, ::testing::Not(HasSubstr("first list")));
}

TEST_F(GuiTest, StepOneWithHtmlFormatWarnsAndShowsTheEarlierOutput) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  run(RunKind::Format);
  presenter->messages.clear();

  set_switch(Options::HtmlFormat, true);
  // The warning replaces the step: the input is not brought into braces and the preview shows what
  // the Format run wrote.
  run(RunKind::Step1);
  EXPECT_THAT(presenter->messages,
              ElementsAre(warning("Two step transformation isnot yet supported for HTML format")));
  EXPECT_EQ(preview_text(), std::string(kLineAFormatted) + "\n");
}

TEST_F(GuiTest, StepOneWithHtmlFormatAsFirstCommandEndsWithoutDone) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  set_switch(Options::HtmlFormat, true);
  run(RunKind::Step1);
  // With no earlier output to show, the same command ends in a second box. The order counts: first
  // the warning, then the error that the run stopped.
  ASSERT_EQ(presenter->messages.size(), 2u);
  EXPECT_EQ(presenter->messages[0],
            warning("Two step transformation isnot yet supported for HTML format"));
  EXPECT_EQ(presenter->messages[1].kind, MessageKind::Error);
  EXPECT_THAT(presenter->messages[1].text, HasSubstr("Run step 1 stopped"));
  EXPECT_EQ(preview_text(), "");
}

TEST_F(GuiTest, JournalListLoadsOnceBehindAWaitingWindow) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  // The list is not loaded at start-up but by the first run that converts journal names.
  EXPECT_EQ(gui().journal_matcher(), nullptr);
  run(RunKind::Format);
  EXPECT_EQ(journal_loads, 1);
  EXPECT_EQ(visible_window_titled(QStringLiteral("Please wait")), nullptr)
      << "closed after loading; long_run_test.cpp shows it while the list loads";

  run(RunKind::Step1);
  // Switching the conversion off does not drop the list. Three runs follow each other and the
  // count stays at 1.
  set_switch(Options::ProcessJournalName, false);
  run(RunKind::Format);
  EXPECT_EQ(journal_loads, 1);
  EXPECT_NE(gui().journal_matcher(), nullptr) << "the list stays loaded";
}

TEST_F(GuiTest, NoJournalListIsLoadedWhileJournalConversionIsOff) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  set_switch(Options::ProcessJournalName, false);
  run(RunKind::Format);
  EXPECT_EQ(journal_loads, 0);
  EXPECT_THAT(preview_text(), HasSubstr("J. Biol. Chem. 12:100-110"));
}

TEST_F(GuiTest, FailedJournalLoadIsReportedAndRetriedNextRun) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  fail_journal_load = true;
  run(RunKind::Format);
  ASSERT_EQ(presenter->messages.size(), 1u);
  EXPECT_EQ(presenter->messages[0].kind, MessageKind::Error);
  EXPECT_THAT(presenter->messages[0].text, HasSubstr("journal list"));
  EXPECT_THAT(presenter->messages[0].text, HasSubstr("journals.csv is broken"));
  // The waiting window has to close on the failing path too, or it would stay open after the run.
  EXPECT_EQ(visible_window_titled(QStringLiteral("Please wait")), nullptr);
  EXPECT_EQ(gui().journal_matcher(), nullptr);

  fail_journal_load = false;
  presenter->messages.clear();
  run(RunKind::Format);
  // journal_loads counts attempts: the failed one and the good one make 2. A failure is not
  // remembered, so the next run tries again.
  EXPECT_EQ(journal_loads, 2);
  EXPECT_THAT(presenter->messages, IsEmpty());
}

TEST_F(GuiTest, MissingEmailIsWarnedOncePerSessionOnRunsWithDoiRetrieval) {
  services.etiquette_email.reset();
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  const std::string expected =
      "CrossRef API asks polite users to provide their email.\n\nPlease enter your address in "
      "Preferences; it is sent with each DOI lookup.";

  run(RunKind::Format);
  EXPECT_THAT(presenter->messages, IsEmpty()) << "no warning while retrieval is off";
  presenter->messages.clear();
  choose(Options::CrossrefAPI, 1);
  // The warning is still unspent at this point: step 2 must neither give it nor use it up, or step
  // 1 below would stay silent.
  run(RunKind::Step2);
  EXPECT_THAT(presenter->messages, ::testing::Not(::testing::Contains(warning(expected))))
      << "step 2 gives no e-mail warning";

  presenter->messages.clear();
  run(RunKind::Step1);
  EXPECT_THAT(presenter->messages, ElementsAre(warning(expected)));
  presenter->messages.clear();
  run(RunKind::Format);
  EXPECT_THAT(presenter->messages, IsEmpty()) << "once per session";
}

TEST_F(GuiTest, AnAddressInPreferencesSilencesTheWarning) {
  services.etiquette_email.reset();
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  choose(Options::CrossrefAPI, 1);
  UserSettings chosen;
  chosen.email = QStringLiteral("me@example.org");
  chosen.cache_answers = false;
  presenter->preferences_chosen = chosen;
  gui().preferences_button()->click();
  EXPECT_EQ(load_user_settings(), chosen);

  run(RunKind::Format);
  // Lookups are on and the address was taken away above, so only the one from Preferences can keep
  // this run quiet.
  EXPECT_THAT(presenter->messages, IsEmpty());

  presenter->preferences_chosen.reset();  // cancelled: nothing changes
  gui().preferences_command();
  ASSERT_EQ(presenter->preferences_shown.size(), 2u);
  // The second dialog opens with the saved settings, and cancelling writes nothing over them.
  EXPECT_EQ(presenter->preferences_shown[1], chosen);
  EXPECT_EQ(load_user_settings(), chosen);
}

TEST_F(GuiTest, LookupsUseTheGivenClient) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  choose(Options::CrossrefAPI, 2);
  run(RunKind::Format);
  // One reference gives one lookup; its answer is put behind the formatted line, after a space and
  // before the line end.
  EXPECT_EQ(doi->calls, 1);
  EXPECT_EQ(preview_text(), std::string(kLineAFormatted) + " doi:10.1000/abc\n");
}

// A lookup that fails on the third reference and the user stops there: the
// two already formatted stay visible and can be saved, and no "Done" follows.
// long_run_test.cpp has both answers to the question.
TEST_F(GuiTest, StoppingAtAFailedLookupShowsThePartialResult) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n" + kLineA + "\n" + kLineA + "\n"));
  choose(Options::CrossrefAPI, 1);
  // Lookups 1 and 2 answer and number 3 fails, so exactly two of the three equal references are
  // finished.
  doi->fail_at = 3;
  presenter->answer = false;  // "Stop"

  run(RunKind::Format);

  const std::string partial = std::string(kLineAFormatted) + " doi:10.1000/abc\n";
  ASSERT_EQ(presenter->questions.size(), 1u);
  EXPECT_THAT(presenter->questions[0].text, HasSubstr("no connection to the Crossref service"));
  EXPECT_THAT(presenter->messages, IsEmpty());
  // Two complete lines, each with its DOI; the third reference is left out rather than shown
  // without one.
  EXPECT_EQ(preview_text(), partial + partial);

  // What is shown can be saved.
  presenter->file_to_save = QString::fromStdString((work / "saved.txt").string());
  gui().save_command();
  EXPECT_EQ(read_file(work / "saved.txt"), partial + partial) << "no extra empty line";
}

TEST_F(GuiTest, FailureBeforeTheDriverStartsShowsNoStaleOutput) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  run(RunKind::Format);
  presenter->messages.clear();
  use_input(work);  // a folder: fails before any driver runs
  run(RunKind::Format);
  EXPECT_EQ(preview_text(), "") << "the earlier output is not this command's result";
}

}  // namespace
}  // namespace bramblet::testing

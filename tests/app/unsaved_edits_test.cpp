// The user's work is never lost: undo in the preview, a question before edits
// are discarded, step 2 from the edited step-1 text, and Save's name, filters,
// extension and question about the input file.
#include <QTest>

#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Types into the preview, runs window commands and checks that edits are lost only after the user
// agrees. The fixture's presenter stands in for the dialogs: a test sets its answer and file
// fields before a command and reads the recorded questions, proposals and messages afterwards.
// run_and_edit() gives most edit tests their start, a formatted list with a typed note at its end.
// The presenter keeps its fields from one command to the next, so a test that repeats commands has
// to set or clear them again.
const std::string kList = std::string(kLineA) + "\n" + kLineB + "\n";
const std::string kListFormatted = std::string(kLineAFormatted) + "\n" + kLineBFormatted + "\n";
// The question as the presenter records it, compared whole, so a change of wording in the window
// has to be made here too.
constexpr const char* kDiscardQuestion = "Unsaved edits: Discard your edits to the result?";

class EditsTest : public GuiTest {
 protected:
  // The formatted text ends with a line break, so the note typed at the end stands on a line of
  // its own and the preview holds kListFormatted + "my note". Real key events are used so that the
  // text counts as the user's edit and can be undone.
  void run_and_edit() {
    use_input(write_input("list.txt", kList));
    run(RunKind::Format);
    gui().preview()->moveCursor(QTextCursor::End);
    QTest::keyClicks(gui().preview(), "my note");
  }
};

TEST_F(EditsTest, UndoAndRedoInThePreview) {
  run_and_edit();
  EXPECT_EQ(preview_text(), kListFormatted + "my note");
  // One undo takes back all seven typed characters, because the editor joins typing without a
  // pause into one step. It stops at the formatted result and does not empty the preview.
  QTest::keyClick(gui().preview(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(preview_text(), kListFormatted);
  QTest::keyClick(gui().preview(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(preview_text(), kListFormatted + "my note");
}

TEST_F(EditsTest, TitleNamesTheInputAndMarksUnsavedEdits) {
  run_and_edit();
  // "[*]" is Qt's place for the modified mark, and windowTitle() returns it unreplaced whether or
  // not there are edits. The mark itself is therefore checked through isWindowModified().
  EXPECT_EQ(gui().windowTitle(), QStringLiteral("list.txt[*] \u2014 Bramblet"));
  EXPECT_TRUE(gui().isWindowModified());
  presenter->file_to_save = QString::fromStdString((work / "out.txt").string());
  gui().save_command();
  EXPECT_FALSE(gui().isWindowModified());
}

// Each command that would throw the edits away asks; "Keep them" stops it.
TEST_F(EditsTest, CommandsAskBeforeDiscardingEdits) {
  struct Case {
    const char* name;
    std::function<void(FmtGui&)> command;
  };
  // Run waits for its end, so that a run started in spite of the answer would have changed the
  // preview before the checks. Close asks through may_discard_edits() and leaves the window open,
  // since the steps after the command still need it.
  for (const Case& c : {Case{"Run",
                             [](FmtGui& g) {
                               g.run_command(RunKind::Format);
                               g.wait_for_run();
                             }},
                        Case{"Clear", [](FmtGui& g) { g.clear_command(); }},
                        Case{"Open", [](FmtGui& g) { g.open_command(); }},
                        Case{"Close", [](FmtGui& g) { EXPECT_FALSE(g.may_discard_edits()); }}}) {
    SCOPED_TRACE(c.name);
    run_and_edit();
    // The clearing at the end of the previous pass asked the same question; left in the list, it
    // would make two entries where one is expected.
    presenter->asked.clear();
    presenter->answer = false;
    // If Open went on in spite of the answer, the input would no longer be list.txt, which the
    // check of input_file() would show.
    presenter->file_to_open = QString::fromStdString((work / "other.txt").string());
    c.command(gui());
    EXPECT_THAT(presenter->asked, ElementsAre(kDiscardQuestion));
    EXPECT_EQ(preview_text(), kListFormatted + "my note");
    EXPECT_THAT(gui().input_file().toStdString(), HasSubstr("list.txt"));

    // Agreeing lets the window be emptied, so the next pass starts without edits. With them still
    // there, the run in run_and_edit() would itself have to ask.
    presenter->answer = true;
    gui().clear_command();
    EXPECT_EQ(preview_text(), "");
  }
  // Nothing to lose, nothing asked.
  presenter->asked.clear();
  run(RunKind::Format);
  gui().clear_command();
  EXPECT_THAT(presenter->asked, IsEmpty());
}

TEST_F(EditsTest, StepTwoReadsTheCorrectedStepOneText) {
  use_input(write_input("list.txt", std::string("Smith J (2001) Frogs. Zootaxa 12: 1-5\n")));
  // Step 1 runs without journal names, which leaves that mark to be made by hand; the switch goes
  // on again before step 2.
  set_switch(Options::ProcessJournalName, false);
  run(RunKind::Step1);
  ASSERT_TRUE(gui().run_step2_button()->isEnabled());
  // Mark "Zootaxa" by hand as the journal, as the README shows.
  const QString corrected =
      QStringLiteral("{Smith J} {(2001)} {Frogs}{. }{Zootaxa} {}{12:}{ 1-5}0111111110m\n");
  // Replacing the whole text through a cursor on the document counts as an edit just as typing
  // does, which is why step 2 asks below.
  QTextCursor all(gui().preview()->document());
  all.select(QTextCursor::Document);
  all.insertText(corrected);
  set_switch(Options::ProcessJournalName, true);
  // The corrected line has ". " between title and journal. Step 2 puts the chosen separator there,
  // so "{Frogs}{. }{Zootaxa}" becomes "Frogs, Zootaxa".
  choose(Options::JournalSeparator, 2);  // comma
  run(RunKind::Step2);
  // The question comes up although step 2 reads the edited text, because its result then takes the
  // place of that text in the preview.
  EXPECT_THAT(presenter->asked, ElementsAre(kDiscardQuestion));
  EXPECT_THAT(preview_text(), HasSubstr("Frogs, Zootaxa"));
  EXPECT_FALSE(gui().run_step2_button()->isEnabled()) << "the preview holds no step-1 result now";
}

TEST_F(EditsTest, StepTwoAndSaveAreOffWithoutSomethingToWorkOn) {
  EXPECT_FALSE(gui().run_step2_button()->isEnabled());
  EXPECT_FALSE(gui().save_button()->isEnabled());
  use_input(write_input("list.txt", kList));
  run(RunKind::Format);
  // A formatted result is not step-1 text, so step 2 stays off while Save, which takes either,
  // comes on.
  EXPECT_FALSE(gui().run_step2_button()->isEnabled());
  EXPECT_TRUE(gui().save_button()->isEnabled());
  run(RunKind::Step2);  // through a key, say: nothing happens
  EXPECT_EQ(preview_text(), kListFormatted);
  EXPECT_THAT(presenter->messages, IsEmpty());
}

TEST_F(EditsTest, SaveProposesTheFormattedNameAndAddsTheExtension) {
  use_input(write_input("refs.txt", kList));
  run(RunKind::Format);
  // The name has no extension and serves both saves: the first makes chosen.txt of it, the second
  // chosen.html.
  presenter->file_to_save = QString::fromStdString((work / "chosen").string());
  gui().save_command();
  // The proposal lies in the input's folder and puts "-formatted" before the extension: refs.txt
  // gives refs-formatted.txt.
  EXPECT_EQ(presenter->proposed_save.toStdString(), (work / "refs-formatted.txt").string());
  EXPECT_EQ(presenter->save_filters.first(), QStringLiteral("Text files (*.txt)"));
  EXPECT_EQ(read_file(work / "chosen.txt"), kListFormatted) << "no extra empty line";

  use_input(write_input("refs.html", "<ul><li>" + std::string(kLineA) + "</li></ul>"));
  set_switch(Options::HtmlFormat, true);
  run(RunKind::Format);
  gui().save_command();
  EXPECT_EQ(presenter->proposed_save.toStdString(), (work / "refs-formatted.html").string());
  EXPECT_TRUE(fs::exists(work / "chosen.html"));
}

TEST_F(EditsTest, SavingOverTheInputFileAsksFirst) {
  const fs::path input = write_input("refs.txt", kList);
  use_input(input);
  run(RunKind::Format);
  presenter->file_to_save = QString::fromStdString(input.string());
  presenter->answer = false;
  gui().save_command();
  // The size is asserted because the next line reads the first question, which must exist.
  ASSERT_EQ(presenter->asked.size(), 1u);
  EXPECT_THAT(presenter->asked[0], HasSubstr("refs.txt is the input file"));
  EXPECT_EQ(read_file(input), kList);
  presenter->answer = true;
  // The same save again, now agreed to, writes the result over the input. The refused one before
  // it had left the file's bytes as they were.
  gui().save_command();
  EXPECT_EQ(read_file(input), kListFormatted);
}

}  // namespace
}  // namespace bramblet::testing

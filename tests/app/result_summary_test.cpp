// After a run: the summary line in place of a "Done" box, the unrecognised
// lines marked and reached with F8, the changes view, the coloured step-1 form.
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>

#include "gui/preview_editor.hpp"
#include "gui/result_bar.hpp"
#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Four lines, of which the first and third are not references; this gives the counts of 2 and 2
// below and keeps the two marks apart.
const std::string kMixedList =
    std::string("Notes\n") + kLineA + "\nAnother remark\n" + kLineB + "\n";

std::string summary(FmtGui& gui) { return gui.result_bar()->summary().toStdString(); }

// Block numbers start at 0 and are the same numbering that lines_starting() returns, so the two
// can be compared directly.
int cursor_line(FmtGui& gui) { return gui.preview()->textCursor().blockNumber(); }

// The numbers of the preview's lines that start like this.
std::vector<int> lines_starting(FmtGui& gui, const QString& start) {
  std::vector<int> found;
  for (QTextBlock block = gui.preview()->document()->begin(); block.isValid(); block = block.next())
    if (block.text().startsWith(start)) found.push_back(block.blockNumber());
  return found;
}

TEST_F(GuiTest, RunEndsWithTheSummaryLineNotADoneBox) {
  use_input(write_input("list.txt", kMixedList));
  run(RunKind::Format);
  // No box of any kind may appear, so a warning or an error would fail here too.
  EXPECT_THAT(presenter->messages, IsEmpty());
  EXPECT_EQ(summary(gui()), "4 lines: 2 rewritten, 2 not recognised, 0 DOIs added");

  // Only the DOI count may change, from 0 to 2; the lines rewritten and not recognised stay as
  // they were.
  choose(Options::CrossrefAPI, 1);
  run(RunKind::Format);
  EXPECT_EQ(summary(gui()), "4 lines: 2 rewritten, 2 not recognised, 2 DOIs added");

  // CrossrefAPI is still chosen here, yet the summary of step 1 has no DOI part.
  run(RunKind::Step1);
  EXPECT_EQ(summary(gui()), "4 lines: 2 split into parts, 2 not recognised");
}

TEST_F(GuiTest, UnrecognisedLinesAreCountedMarkedAndReachedWithF8) {
  use_input(write_input("list.txt", kMixedList));
  run(RunKind::Format);
  PreviewEditor* editor = gui().preview_editor();
  EXPECT_EQ(editor->unrecognised_count(), 2);
  EXPECT_EQ(gui().result_bar()->count_label()->text().toStdString(), "Marked: 2");
  // The marker text stays in the result; the background comes from the highlighter.
  const std::vector<int> marked = lines_starting(gui(), QStringLiteral("* "));
  ASSERT_EQ(marked.size(), 2u);
  ASSERT_EQ(marked[0], 0);
  const std::vector<int> rewritten = lines_starting(gui(), QStringLiteral("Smith"));
  ASSERT_EQ(rewritten.size(), 2u);
  const QTextBlock notes = gui().preview()->document()->findBlockByNumber(marked[0]);
  EXPECT_EQ(notes.text().toStdString(), "* Notes");
  // The layout's formats hold what a highlighter adds on top, apart from the document's own
  // character formats, so the rewritten line checked below must have none.
  ASSERT_FALSE(notes.layout()->formats().isEmpty());
  EXPECT_TRUE(notes.layout()->formats().first().format.background().style() != Qt::NoBrush);
  EXPECT_TRUE(
      gui().preview()->document()->findBlockByNumber(rewritten[0]).layout()->formats().isEmpty());

  gui().show();
  gui().activateWindow();
  // Qt matches window shortcuts only in the active window, so the key presses below wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&gui()));
  gui().preview()->setFocus();
  gui().preview()->moveCursor(QTextCursor::Start);
  QTest::keyClick(gui().preview(), Qt::Key_F8);
  EXPECT_EQ(cursor_line(gui()), marked[1]);
  QTest::keyClick(gui().preview(), Qt::Key_F8);
  EXPECT_EQ(cursor_line(gui()), marked[0]) << "goes round at the end";
  QTest::keyClick(gui().preview(), Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(cursor_line(gui()), marked[1]);
  gui().result_bar()->previous_button()->click();
  EXPECT_EQ(cursor_line(gui()), marked[0]);

  // An edit that fixes a line by hand takes its mark away.
  QTextCursor fix(gui().preview()->document()->findBlockByNumber(marked[0]));
  // Two deletions take away the star and the space, turning "* Notes" into "Notes". The count must
  // drop from 2 to 1 without another run.
  fix.deleteChar();
  fix.deleteChar();
  EXPECT_EQ(editor->unrecognised_count(), 1);
}

TEST_F(GuiTest, ShowChangesPutsEachRewrittenLineUnderItsInput) {
  use_input(write_input("list.txt", kMixedList));
  run(RunKind::Format);
  gui().result_bar()->show_changes()->setChecked(true);
  auto* stack = gui().findChild<QStackedWidget*>();
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->currentWidget(), gui().changes_view());
  // The cast is unchecked, so changes_view() has to remain a QTextBrowser.
  const QString shown = static_cast<QTextBrowser*>(gui().changes_view())->toPlainText();
  // The single newline between the two texts is the point: the rewritten line must follow its
  // input directly, with nothing between them.
  EXPECT_THAT(shown.toStdString(), HasSubstr(std::string(kLineA) + "\n" + kLineAFormatted));
  EXPECT_THAT(shown.toStdString(), HasSubstr(std::string(kLineB) + "\n" + kLineBFormatted));
  // Lines that were not recognised have no rewritten form and must be left out of this view.
  EXPECT_THAT(shown.toStdString(), ::testing::Not(HasSubstr("Notes")));
  EXPECT_THAT(shown.toStdString(), ::testing::Not(HasSubstr("remark")));
  gui().result_bar()->show_changes()->setChecked(false);
  EXPECT_EQ(stack->currentWidget(), gui().plain_preview());
}

TEST_F(GuiTest, StepOneFormIsColouredNamedAndExplained) {
  use_input(write_input("list.txt", kMixedList));
  run(RunKind::Step1);
  // The window has not been shown yet, so isVisible() would be false; isVisibleTo() tells whether
  // the legend would appear with the window.
  EXPECT_TRUE(gui().step1_legend()->isVisibleTo(&gui()));
  EXPECT_THAT(gui().step1_legend()->text().toStdString(), HasSubstr("m after the authors"));
  const std::vector<int> forms = lines_starting(gui(), QStringLiteral("{Smith, J.K."));
  ASSERT_EQ(forms.size(), 1u);
  const QTextBlock reference = gui().preview()->document()->findBlockByNumber(forms[0]);
  // At least three separately formatted ranges, so the parts are told apart and the line is not
  // coloured as a whole.
  EXPECT_GE(reference.layout()->formats().size(), 3);

  // The tooltip names the part under the mouse.
  gui().resize(900, 500);
  // Shown at a fixed size first, so that the text is laid out and cursorRect() gives a real place
  // in the view.
  gui().show();
  QTextCursor in_authors(reference);
  // Offset 3 in "{Smith, J.K." falls between "m" and "i", well inside the authors part and clear
  // of the opening brace.
  in_authors.setPosition(reference.position() + 3);
  const QRect at = gui().preview()->cursorRect(in_authors);
  EXPECT_THAT(gui().preview_editor()->tooltip_at(at.center()).toStdString(),
              HasSubstr("authors: Smith, J.K."));

  // A full run after step 1 must clear what step 1 left: the legend is hidden again and the
  // rewritten line carries no colours.
  run(RunKind::Format);
  EXPECT_FALSE(gui().step1_legend()->isVisibleTo(&gui()));
  EXPECT_TRUE(gui()
                  .preview()
                  ->document()
                  ->findBlockByNumber(lines_starting(gui(), QStringLiteral("Smith"))[0])
                  .layout()
                  ->formats()
                  .isEmpty());
}

}  // namespace
}  // namespace bramblet::testing

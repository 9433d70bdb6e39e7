// Open, Save, Clear, the view switch, file drops and shortcuts.
#include <sys/resource.h>

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

using ::testing::IsEmpty;

TEST_F(GuiTest, SaveWithNothingToSaveIsOff) {
  // A path is ready, so a missing file shows that the command itself declined to save, not that it
  // had no name to save under.
  presenter->file_to_save = QString::fromStdString((work / "empty.txt").string());
  EXPECT_FALSE(gui().save_button()->isEnabled());
  // Called directly because a click on a disabled button would do nothing; the command has to hold
  // back by itself.
  gui().save_command();
  EXPECT_FALSE(fs::exists(work / "empty.txt"));
  EXPECT_THAT(presenter->messages, IsEmpty());
}

// The run leaves the formatted line and its line end. appendPlainText starts a new paragraph after
// that, which gives the empty line, and the save adds the last line end. The no-break space must
// reach the file as it is, although QPlainTextEdit::toPlainText would turn it into a plain space.
TEST_F(GuiTest, SaveWritesThePreviewWithEditsAndOneMoreLineEnd) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  run(RunKind::Format);
  gui().preview()->appendPlainText(QStringLiteral("added by hand\u00a0with a no-break space"));
  const fs::path saved = work / "saved.txt";
  // The temporary stream closes at the end of the statement, so the old file is complete before
  // the save. Its greater length would show up as a leftover tail if the save did not replace all
  // of it.
  std::ofstream(saved) << "an older file that is replaced, longer than the new content by far";
  presenter->file_to_save = QString::fromStdString(saved.string());
  gui().save_command();
  EXPECT_EQ(read_file(saved),
            std::string(kLineAFormatted) + "\n\nadded by hand\u00a0with a no-break space\n");
}

TEST_F(GuiTest, SaveCancelledWritesNothingAndUnwritablePathIsReported) {
  gui().preview()->setPlainText(QStringLiteral("a result"));
  // No file_to_save has been set yet, which plays the part of a cancelled dialog.
  gui().save_command();
  EXPECT_THAT(presenter->messages, IsEmpty());

  // The parent folder does not exist, so no file can be created at this path.
  presenter->file_to_save = QString::fromStdString((work / "no folder" / "x.txt").string());
  gui().save_command();
  ASSERT_EQ(presenter->messages.size(), 1u);
  EXPECT_EQ(presenter->messages[0].kind, MessageKind::Error);
  EXPECT_THAT(presenter->messages[0].text, ::testing::HasSubstr("Save stopped"));
}

// Lowers the largest file size this process may write, as a full disk
// would stop a save part-way; writing past it fails instead of signalling.
class FileSizeLimit {
 public:
  // The limit holds for every file the process writes, so keep the object's scope down to the save
  // under test.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    // SIGXFSZ ends the process by default. Once it is ignored, a write past the limit fails with
    // EFBIG instead, which the save can report.
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = before_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without special rights.
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // Undoes the constructor in the safe order: the old limit is back before the signal regains its
  // earlier handling.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_handler_);
  }

 private:
  rlimit before_{};
  void (*previous_handler_)(int) = nullptr;
};

// The preview holds 500 lines of 201 bytes, about 100,000 bytes, against a limit of 16,384, so the
// write must fail part-way. The old file has to survive that, which rules out writing straight
// over it.
TEST_F(GuiTest, SaveThatCannotFinishKeepsTheOldFileAndSaysWhy) {
  const fs::path saved = write_input("list.txt", "the only copy of a list\n");
  gui().preview()->setPlainText(QString(200, QLatin1Char('x')).append('\n').repeated(500));
  presenter->file_to_save = QString::fromStdString(saved.string());
  {
    // The block ends the limit before the checks below, so that they run under normal conditions.
    FileSizeLimit limit(16 * 1024);
    gui().save_command();
  }
  EXPECT_EQ(read_file(saved), "the only copy of a list\n");
  ASSERT_EQ(presenter->messages.size(), 1u);
  EXPECT_EQ(presenter->messages[0].kind, MessageKind::Error);
  EXPECT_THAT(presenter->messages[0].text, ::testing::HasSubstr("Save stopped"));
  // The system's own reason must be in the message, not just the fact that the save stopped.
  EXPECT_THAT(presenter->messages[0].text, ::testing::HasSubstr(std::strerror(EFBIG)));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(work)) {
    left.push_back(entry.path().filename().string());
  }
  // journals.csv is written by the fixture's SetUp and list.txt by this test; any other name would
  // be a leftover of the failed save.
  EXPECT_THAT(left, ::testing::UnorderedElementsAre("journals.csv", "list.txt"))
      << "no half-written file stays behind";
}

// A save that moves a finished file over the given path would replace the link by a plain file and
// leave the target old. The path has to be resolved first.
TEST_F(GuiTest, SaveThroughALinkReplacesTheLinkedFile) {
  const fs::path target = write_input("list.txt", "old\n");
  const fs::path link = work / "link.txt";
  fs::create_symlink(target, link);
  gui().preview()->setPlainText(QStringLiteral("new"));
  presenter->file_to_save = QString::fromStdString(link.string());
  gui().save_command();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_file(target), "new\n");
}

TEST_F(GuiTest, OpenPutsTheAbsolutePathIntoTheEntry) {
  const fs::path list = write_input("list.txt", "x\n");
  presenter->file_to_open = QString::fromStdString(list.string());
  // The button and, further down, the command are both used, so the button's connection is tested
  // as well.
  gui().open_button()->click();
  EXPECT_EQ(gui().input_file().toStdString(), list.string());

  presenter->file_to_open.clear();  // cancelled: nothing changes
  gui().open_command();
  EXPECT_EQ(gui().input_file().toStdString(), list.string());
}

TEST_F(GuiTest, ClearEmptiesOnlyThePlainPreview) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  run(RunKind::Format);
  gui().clear_button()->click();
  EXPECT_EQ(preview_text(), "");
  EXPECT_FALSE(gui().html_preview()->toPlainText().isEmpty());
  // Clearing touches the window only; the run's output file stays on disk.
  EXPECT_TRUE(fs::exists(output_file()));
}

TEST_F(GuiTest, SwitchingViewsKeepsBothContents) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  run(RunKind::Format);
  // isVisibleTo asks whether the widget would show if the frame did, so the test works without
  // ever showing the window.
  EXPECT_TRUE(gui().plain_preview()->isVisibleTo(&gui()));
  EXPECT_FALSE(gui().html_preview()->isVisibleTo(&gui()));

  gui().make_rendered()->setChecked(true);
  EXPECT_TRUE(gui().html_preview()->isVisibleTo(&gui()));
  EXPECT_FALSE(gui().plain_preview()->isVisibleTo(&gui()));
  gui().make_rendered()->setChecked(false);
  EXPECT_TRUE(gui().plain_preview()->isVisibleTo(&gui()));
  EXPECT_EQ(preview_text(), std::string(kLineAFormatted) + "\n");
  EXPECT_THAT(gui().html_preview()->toPlainText().toStdString(),
              ::testing::HasSubstr(kLineAFormatted));
}

// The text widgets have drop handling of their own, which would insert the path as text. The same
// drop therefore goes to the entry, to the preview and to the bare frame.
TEST_F(GuiTest, DroppedFileBecomesTheInputPath) {
  const fs::path list = write_input("dropped list.txt", "x\n");
  // For the preview the target is the viewport, because a scrolling text widget gets its drag and
  // drop events there.
  for (QWidget* target : {static_cast<QWidget*>(gui().input_entry()), gui().preview()->viewport(),
                          static_cast<QWidget*>(&gui())}) {
    // Emptied in each round, so that a path left by the round before cannot pass for this one's.
    gui().set_input_file(QString());
    // The events hold only a pointer to the data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(list.string()))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(gui().input_file().toStdString(), list.string());
  }
  EXPECT_EQ(preview_text(), "") << "the path is not pasted into the preview";
}

TEST_F(GuiTest, ButtonsHaveTooltipsAndRunHasItsOwnStyle) {
  for (QPushButton* button :
       {gui().open_button(), gui().save_button(), gui().run_button(), gui().run_step1_button(),
        gui().run_step2_button(), gui().clear_button()}) {
    EXPECT_FALSE(button->toolTip().isEmpty()) << button->text().toStdString();
  }
  EXPECT_TRUE(gui().run_button()->styleSheet().contains(QStringLiteral("background-color: blue")));
  EXPECT_EQ(gui().run_button()->text(), QStringLiteral("Run"));
  EXPECT_EQ(gui().run_step1_button()->text(), QStringLiteral("Run step 1"));
  EXPECT_EQ(gui().run_step2_button()->text(), QStringLiteral("Run step 2"));
}

// Qt hands a shortcut to the active window only, hence the wait for activation before the first
// key. F5 and Ctrl+R must both start a full run.
TEST_F(GuiTest, KeyboardShortcutsRunTheCommands) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  gui().show();
  gui().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&gui()));

  QTest::keyClick(&gui(), Qt::Key_F5);
  gui().wait_for_run();
  EXPECT_EQ(preview_text(), std::string(kLineAFormatted) + "\n");
  // Without this the text of the F5 run would still be there, and the Ctrl+R check would pass even
  // if the key did nothing.
  gui().clear_command();
  QTest::keyClick(&gui(), Qt::Key_R, Qt::ControlModifier);
  gui().wait_for_run();
  EXPECT_EQ(preview_text(), std::string(kLineAFormatted) + "\n");

  presenter->file_to_save = QString::fromStdString((work / "keys.txt").string());
  QTest::keyClick(&gui(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(fs::exists(work / "keys.txt"));
  presenter->file_to_open = QString::fromStdString((work / "list.txt").string());
  // The entry already holds this same path from the start of the test; emptied, it shows that
  // Ctrl+O filled it again.
  gui().set_input_file(QString());
  QTest::keyClick(&gui(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(gui().input_file().toStdString(), (work / "list.txt").string());
}

}  // namespace
}  // namespace bramblet::testing

// Start-up pieces: the preview folder, the window around the frame, closing it.
#include <sys/stat.h>

#include <QLabel>

#include "gui/gui_main.hpp"
#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

// Builds preview folders and the main window for real and checks them on disk. build_main_window()
// returns a shell that holds the window, the frame and the preview folder; the folder appears
// where TMPDIR points and goes when the window closes. The last test changes the environment of
// the process, so it puts the old values back before it ends.
TEST(PreviewDirectory, FreshPrivateFolderInTheTemporaryFolder) {
  PreviewDirectory first;
  PreviewDirectory second;
  EXPECT_NE(first.path(), second.path());
  EXPECT_EQ(first.path().parent_path(), fs::temp_directory_path());
  ASSERT_TRUE(fs::is_directory(first.path()));
  EXPECT_TRUE(fs::is_empty(first.path()));
  struct stat info {};
  ASSERT_EQ(::stat(first.path().c_str(), &info), 0);
  // Only the permission bits are compared; 0700 gives rights to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(PreviewDirectory, RemoveTakesTheFilesAlong) {
  PreviewDirectory dir;
  std::ofstream(dir.path() / "output") << "x\n";
  std::ofstream(dir.path() / "input2") << "y\n";
  EXPECT_TRUE(dir.remove());
  EXPECT_FALSE(fs::exists(dir.path()));
  EXPECT_TRUE(dir.remove()) << "a second time is harmless";
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ShellTest : public GuiTest {};

TEST_F(ShellTest, WindowIsTitledAndHoldsTheFrame) {
  auto shell = build_main_window(services);
  EXPECT_EQ(shell->window->windowTitle(), QStringLiteral("Bramblet"));
  EXPECT_EQ(shell->gui->parentWidget(), shell->window.get());
  EXPECT_EQ(shell->gui->preview_dir(), shell->preview_directory->path());
  EXPECT_GE(shell->window->width(), 640) << "opens at a comfortable size";
  EXPECT_GE(shell->window->height(), 480);
  auto* logo = shell->gui->findChild<QLabel*>(QStringLiteral("logo"));
  ASSERT_NE(logo, nullptr);
  EXPECT_FALSE(logo->pixmap().isNull());
}

TEST_F(ShellTest, CloseRemovesThePreviewFolderWithItsFiles) {
  auto shell = build_main_window(services);
  const fs::path dir = shell->preview_directory->path();
  shell->gui->set_input_file(
      QString::fromStdString(write_input("list.txt", std::string(kLineA) + "\n").string()));
  shell->gui->run_command(RunKind::Step1);
  // A command returns before its run is over. Step 2 needs the text step 1 leaves, so the wait has
  // to come between them.
  shell->gui->wait_for_run();
  shell->gui->run_second_step();
  shell->gui->wait_for_run();
  ASSERT_TRUE(fs::exists(dir / "output"));
  ASSERT_TRUE(fs::exists(dir / "input2"));

  shell->window->show();
  EXPECT_TRUE(shell->window->close());
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(ShellTest, UnreadableLogoStopsStartUpAndLeavesNoFolder) {
  const fs::path empty_resources = work / "resources";
  const fs::path temp = work / "temp";
  fs::create_directory(empty_resources);
  fs::create_directory(temp);
  const fs::path resources_before = resource_dir();
  // getenv() points into the environment, which setenv() below may overwrite, so the value is
  // copied; the pointer then only tells set from unset.
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string tmpdir_before = tmpdir ? tmpdir : "";
  set_resource_dir(empty_resources);
  ::setenv("TMPDIR", temp.c_str(), 1);  // the preview folder goes here

  EXPECT_THROW(build_main_window(services), std::runtime_error);
  const bool temp_left_empty = fs::is_empty(temp);

  set_resource_dir(resources_before);
  if (tmpdir)
    ::setenv("TMPDIR", tmpdir_before.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_TRUE(temp_left_empty);
}

}  // namespace
}  // namespace bramblet::testing

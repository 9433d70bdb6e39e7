// Preview folders left behind by a killed or crashed program are removed at
// the next start: only ours, of the current user, whose process is gone.
#include <sys/wait.h>
#include <unistd.h>

#include "gui/gui_main.hpp"
#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

// The number of a process that has ended.
pid_t ended_process() {
  const pid_t pid = ::fork();
  // _Exit() ends the child without running destructors or exit handlers, which would otherwise act
  // on the test program's state a second time.
  if (pid == 0) std::_Exit(0);
  ::waitpid(pid, nullptr, 0);
  // waitpid() has collected the child by now. Until then it would be a zombie whose number still
  // counts as a process.
  return pid;
}

class StalePreviewFolders : public GuiTest {
 protected:
  // The file inside means that removing the folder takes a recursive delete. A second folder for
  // the same owner needs another random part, or both would be one path.
  fs::path preview_folder(pid_t owner, const char* random = "a1B2c3") {
    const fs::path folder = work / ("bramblet-" + std::to_string(owner) + "-" + random);
    fs::create_directory(folder);
    std::ofstream(folder / "output") << "a user's references\n";
    return folder;
  }
};

TEST_F(StalePreviewFolders, NameCarriesTheOwnersProcessNumber) {
  PreviewDirectory dir(work);
  const std::string name = dir.path().filename().string();
  // rfind() with position 0 can match only at the start, so this asks whether the name begins with
  // the prefix.
  EXPECT_EQ(name.rfind("bramblet-" + std::to_string(::getpid()) + "-", 0), 0u) << name;
  EXPECT_EQ(remove_stale_preview_folders(work), 0) << "a running program's folder stays";
  EXPECT_TRUE(fs::exists(dir.path()));
}

TEST_F(StalePreviewFolders, RemovesOnlyOurFoldersWhoseProcessIsGone) {
  const pid_t gone = ended_process();
  const fs::path stale = preview_folder(gone);
  // The parent process is alive, so its number marks a folder in use.
  const fs::path running = preview_folder(::getppid());
  const fs::path not_ours = preview_folder(gone, "x9y8z7");
  const bool other_owner = ::chown(not_ours.c_str(), 65534, 65534) == 0 && ::getuid() != 65534;
  // The name begins like ours but has "app" where the process number should stand.
  const fs::path other_name = work / "bramblet-app-test-a1B2c3";
  fs::create_directory(other_name);
  const fs::path file = work / ("bramblet-" + std::to_string(gone) + "-file00");
  std::ofstream(file) << "not a folder\n";
  const fs::path elsewhere = work / "elsewhere";
  fs::create_directory(elsewhere);
  std::ofstream(elsewhere / "keep") << "x\n";
  // The name of this link fits, but it leads to a folder elsewhere; following it would delete
  // keep.
  const fs::path link = work / ("bramblet-" + std::to_string(gone) + "-link00");
  fs::create_directory_symlink(elsewhere, link);

  EXPECT_EQ(remove_stale_preview_folders(work), 1);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(running / "output"));
  if (other_owner) {
    EXPECT_TRUE(fs::exists(not_ours / "output")) << "another user's folder";
  }
  EXPECT_TRUE(fs::exists(other_name));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::exists(elsewhere / "keep"));
}

TEST_F(StalePreviewFolders, StartUpRemovesThemFromTheTemporaryFolder) {
  const fs::path temp = work / "temp";
  fs::create_directory(temp);
  const fs::path stale = temp / ("bramblet-" + std::to_string(ended_process()) + "-a1B2c3");
  fs::create_directory(stale);
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string tmpdir_before = tmpdir ? tmpdir : "";
  ::setenv("TMPDIR", temp.c_str(), 1);

  auto shell = build_main_window(services);
  // Both results are taken before reset() destroys the shell, and checked once TMPDIR is back to
  // its old value.
  const bool stale_gone = !fs::exists(stale);
  const fs::path own = shell->preview_directory->path();
  shell.reset();

  if (tmpdir)
    ::setenv("TMPDIR", tmpdir_before.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_TRUE(stale_gone);
  EXPECT_EQ(own.parent_path(), temp);
}

}  // namespace
}  // namespace bramblet::testing

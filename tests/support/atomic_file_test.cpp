// Result files that replace their target whole or not at all.
#include "support/atomic_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace bramblet {
namespace {

namespace fs = std::filesystem;

// Tries AtomicFile on real files: text goes into stream(), the target changes only at commit(),
// and an object destroyed without a commit leaves the target alone. The fixture gives each test an
// empty folder, and names() lists what is left there, so a stray temporary file fails the test. A
// FIFO takes another path, since it cannot be replaced and still reach its reader. read_file()
// opens in binary mode to compare exact bytes, and gives an empty string for a file it cannot
// open.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder.
    folder_ = fs::path(::testing::TempDir()) / ("atomic_file_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path write(const std::string& name, const std::string& bytes) const {
    // The unnamed stream is destroyed at the end of this statement, so the bytes are written and
    // the file closed before the path is returned.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return folder_ / name;
  }
  // What the folder holds: a temporary file left behind shows here.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_))
      found.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path folder_;
};

fs::perms permissions(const fs::path& path) { return fs::status(path).permissions(); }

TEST_F(AtomicFileTest, ANewFileAppearsWholeWithTheUsualMode) {
  const fs::path target = folder_ / "result.txt";
  // A new file usually gets 0666 less the mask: with 027 that leaves the 0640 expected below. The
  // mask belongs to the whole process, so it is put back before the checks that follow.
  const mode_t mask = umask(027);
  {
    AtomicFile file(target);
    file.stream() << "first\nsecond\n";
    EXPECT_FALSE(fs::exists(target));
    file.commit();
  }
  umask(mask);
  EXPECT_EQ(read_file(target), "first\nsecond\n");
  EXPECT_EQ(permissions(target), static_cast<fs::perms>(0640));
  EXPECT_EQ(names(), std::vector<std::string>{"result.txt"});
}

TEST_F(AtomicFileTest, AnExistingFileIsReplacedOnCommitAndKeepsItsMode) {
  const fs::path target = write("result.txt", "earlier\n");
  // An unusual mode, so finding it again after the commit shows that it was taken from the earlier
  // file.
  fs::permissions(target, static_cast<fs::perms>(0604));
  AtomicFile file(target);
  file.stream() << "later\n";
  // Pushes the text out of the stream's buffer; the target must still hold the earlier bytes after
  // that.
  file.stream().flush();
  EXPECT_EQ(read_file(target), "earlier\n");
  file.commit();
  EXPECT_EQ(read_file(target), "later\n");
  EXPECT_EQ(permissions(target), static_cast<fs::perms>(0604));
  EXPECT_EQ(names(), std::vector<std::string>{"result.txt"});
}

TEST_F(AtomicFileTest, AFileNotCommittedLeavesNothingBehind) {
  const fs::path target = write("result.txt", "earlier\n");
  {
    AtomicFile file(target);
    file.stream() << "abandoned\n";
    AtomicFile fresh(folder_ / "new.txt");
    fresh.stream() << "abandoned\n";
  }
  EXPECT_EQ(read_file(target), "earlier\n");
  EXPECT_EQ(names(), std::vector<std::string>{"result.txt"});
}

TEST_F(AtomicFileTest, ASymbolicLinkStaysALinkToTheReplacedFile) {
  const fs::path real = write("real.txt", "earlier\n");
  // A relative link is resolved from the folder that holds it, not from the working directory.
  fs::create_symlink("real.txt", folder_ / "link.txt");
  AtomicFile file(folder_ / "link.txt");
  file.stream() << "later\n";
  file.commit();
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
  EXPECT_EQ(read_file(real), "later\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"link.txt", "real.txt"}));
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheTargetAsItWas) {
  const fs::path target = write("result.txt", "earlier\n");
  AtomicFile file(target);
  file.stream() << std::string(256 * 1024, 'x');
  // Writing past the largest file size allowed fails with "File too large".
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit lowered = saved;
  // Only the soft limit is lowered, so the process may raise it again without privileges.
  lowered.rlim_cur = 1024;
  // Left alone, SIGXFSZ would end the process at the first write past the limit; ignored, the
  // write fails with an error instead.
  const auto handler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &lowered);
  std::error_code error;
  try {
    file.commit();
  } catch (const std::system_error& e) {
    error = e.code();
  }
  // Put back before the checks, whose own output might otherwise run into the limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, handler);
  EXPECT_EQ(error, std::errc::file_too_large);
  // Compared whole, but never printed: a failure here would print 256 KiB.
  EXPECT_TRUE(read_file(target) == "earlier\n") << fs::file_size(target) << " bytes";
  EXPECT_EQ(names(), std::vector<std::string>{"result.txt"});
}

TEST_F(AtomicFileTest, ATargetThatCannotBeCreatedSaysWhy) {
  const struct {
    const char* name;
    fs::path target;
    std::errc reason;
  } cases[] = {
      {"a missing folder", folder_ / "missing" / "result.txt",
       std::errc::no_such_file_or_directory},
      {"a folder", folder_, std::errc::is_a_directory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code error;
    try {
      AtomicFile file(c.target);
    } catch (const std::system_error& e) {
      error = e.code();
    }
    // A constructor that does not throw leaves `error` at zero, which equals neither reason.
    EXPECT_EQ(error, c.reason);
  }
  EXPECT_TRUE(names().empty());
}

TEST_F(AtomicFileTest, AFifoIsWrittenDirectly) {
  const fs::path fifo = folder_ / "result.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader comes first: O_NONBLOCK lets it open without a writer, and opening the FIFO for
  // writing then finds a reader and does not block.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  AtomicFile file(fifo);
  file.stream() << "through\n";
  file.commit();
  char bytes[16] = {};
  // The eight bytes leave the rest of the zeroed array as the terminator for the string built
  // below.
  EXPECT_EQ(read(reader, bytes, sizeof bytes), 8);
  EXPECT_EQ(std::string(bytes), "through\n");
  close(reader);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(names(), std::vector<std::string>{"result.fifo"});
}

}  // namespace
}  // namespace bramblet

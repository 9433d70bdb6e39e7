// bramblet-cli never destroys a file it reads, writes a result file whole or
// not at all, and says when it could not write what it was asked for.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>

#include "cli_runner.hpp"

namespace bramblet::testing {
namespace {

namespace fs = std::filesystem;

// Gives the program outputs it must refuse or cannot write, then checks its exit status, its
// message and what is left on disk. ScratchFolder holds the files of one test, and its sorted
// listing reveals leftovers; FileSizeLimit makes a write fail part-way. The statuses tell two
// kinds of failure apart: 2 when an input or output file is refused or cannot be created, 1 when
// writing itself fails.
const std::string kJournals = "--journals=" + cli_fixture("journals.csv").string();
// The first reference has an abbreviated journal name, which the permissions test expects to see
// written out in full; Zootaxa stays as it is.
const std::string kList =
    "Smith, J.K. (1998) A study of lizards in the desert. J. Biol. Chem. 12: 100-110.\n"
    "Jones, A.B. (2001) Frogs of the forest floor. Zootaxa 3: 1-5.\n";
const std::string kHtmlList =
    "<html><body><ul><li>Jones, A.B. (2001) Frogs of the forest floor. Zootaxa 3: 1-5.</li>"
    "</ul></body></html>\n";

// A fresh folder of the test's own, removed with what it holds.
class ScratchFolder {
 public:
  // The name separates tests within one process and the process id separates processes. Clearing
  // the folder first matters when an earlier run that had the same id was cut off before its
  // destructor.
  explicit ScratchFolder(const std::string& name)
      : path_(fs::path(::testing::TempDir()) /
              ("output_safety_" + name + "_" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  // The stream is a temporary that closes at the end of its statement, so the bytes are in the
  // file before the path is returned.
  fs::path write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
    return path_ / name;
  }
  // Directory order is unspecified, so the names are sorted to be compared with a fixed list.
  // Hidden files are listed too, which is how a forgotten temporary file would show up.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(path_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(OutputSafety, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
  const ScratchFolder folder("same");
  const fs::path list = folder.write("list.txt", kList);
  const fs::path page = folder.write("list.html", kHtmlList);
  const fs::path journals = folder.write("journals.csv", read_file(cli_fixture("journals.csv")));
  const fs::path step1 = folder.write("list.step1.txt", read_file(cli_fixture("list.step1.txt")));
  fs::create_symlink(list, folder.path() / "symlink.txt");
  // A hard link shares no path with the list, and resolving links does not lead back to it, so
  // comparing names is not enough: the program has to recognise the file itself.
  fs::create_hard_link(list, folder.path() / "hardlink.txt");
  // The field kept is the file that serves as both input and output, and whose bytes must be
  // unchanged after the run.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    fs::path kept;
  } cases[] = {
      {"the same name", {kJournals, "-o", list, list}, list},
      {"a symbolic link", {kJournals, "-o", folder.path() / "symlink.txt", list}, list},
      {"a hard link", {kJournals, "-o", folder.path() / "hardlink.txt", list}, list},
      {"an HTML list", {kJournals, "--html", "-o", page, page}, page},
      {"the journal list", {"--journals", journals, "-o", journals, list}, journals},
      {"a step-2 input", {kJournals, "--step2", "-o", step1, step1}, step1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = read_file(c.kept);
    const CliResult r = run_cli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is the same file as the input file"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(c.kept), before);
  }
}

TEST(OutputSafety, AnInputThatIsNotARegularFileIsRefusedUnread) {
  const ScratchFolder folder("fifo");
  const fs::path fifo = folder.path() / "list.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A writer that gives the FIFO a line, should anything open it for reading.
  const pid_t writer = fork();
  // Opening a FIFO for writing blocks until a reader opens it, so the child normally waits here.
  // If the program did open the FIFO, it would get a line and the test would fail on its checks
  // instead of hanging.
  if (writer == 0) {
    // Ends the child after 10 s even if the test process is gone and cannot stop it.
    alarm(10);
    std::ofstream(fifo) << "Notes\n";
    // Leaves without the exit handlers and buffered output that the child inherited from the test
    // process.
    _exit(0);
  }
  for (const fs::path& input : {fifo, fs::path("/dev/null")}) {
    SCOPED_TRACE(input);
    const CliResult r = run_cli({"--no-journals", input.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(input.string() + " is not a regular file"), std::string::npos) << r.err;
  }
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
}

// Every write to /dev/full fails with ENOSPC. Short output may sit in a buffer until the end, so
// the program has to check the final flush as well to report the error and return 1.
TEST(OutputSafety, InformationThatCannotBeWrittenFails) {
  const ScratchFolder folder("full");
  for (const char* option : {"--help", "--version", "--list-options"}) {
    SCOPED_TRACE(option);
    const pid_t pid =
        start_program(cli_binary(), {option}, "/dev/null", "/dev/full", folder.path() / "err");
    int wait_status = 0;
    ASSERT_EQ(waitpid(pid, &wait_status, 0), pid);
    ASSERT_TRUE(WIFEXITED(wait_status));
    EXPECT_EQ(WEXITSTATUS(wait_status), 1);
    EXPECT_NE(read_file(folder.path() / "err").find("No space left on device"), std::string::npos);
  }
}

TEST(OutputSafety, AnOutputFileThatCannotBeCreatedSaysWhy) {
  const ScratchFolder folder("create");
  const fs::path list = folder.write("list.txt", kList);
  // Each case pairs an output path with the system's own reason, so the message has to carry the
  // actual error: a missing parent folder and an existing folder must read differently.
  struct Case {
    const char* name;
    fs::path output;
    std::string reason;
  } cases[] = {
      {"a missing folder", folder.path() / "no-such-folder" / "result.txt",
       "No such file or directory"},
      {"a folder", folder.path(), "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = run_cli({kJournals, "-o", c.output.string(), list.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("output file " + c.output.string() + " cannot be created: " + c.reason),
              std::string::npos)
        << r.err;
  }
}

// Lowers the largest file size that this process and the programs it starts
// may write; writing past it fails with "File too large" (SIGXFSZ ignored).
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, because its default action would kill the writer
  // instead of letting the write fail with EFBIG. Both settings pass to programs started
  // meanwhile. Only the soft limit is lowered, since an unprivileged process could not raise the
  // hard one again.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    saved_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // Undoes the steps in reverse, so the signal stays ignored for as long as the low limit holds.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, saved_handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t saved_handler_ = SIG_DFL;
};

TEST(OutputSafety, AResultThatCannotBeWrittenLeavesTheTargetAsItWas) {
  const ScratchFolder folder("limit");
  std::string long_list;
  // The two references take 143 bytes, so 200 copies make 28,600, far above the 4096 allowed
  // below: the write fails after it has begun, not at its first byte.
  for (int i = 0; i < 200; ++i) long_list += kList;
  const fs::path list = folder.write("list.txt", long_list);
  const fs::path output = folder.write("result.txt", "an earlier result\n");
  CliResult r;
  {
    // The limit lives only in this block. Both input files are written before it, and the checks
    // run after it is lifted, so the test's own writes are not affected.
    const FileSizeLimit limit(4096);
    r = run_cli({kJournals, "-o", output.string(), list.string()});
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  // Compared with == inside EXPECT_TRUE so that a failure prints the file's size and not its whole
  // contents.
  EXPECT_TRUE(read_file(output) == "an earlier result\n") << fs::file_size(output) << " bytes";
  // No temporary file is left beside it.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"list.txt", "result.txt"}));
}

TEST(OutputSafety, AReplacedResultKeepsItsPermissions) {
  const ScratchFolder folder("mode");
  const fs::path list = folder.write("list.txt", kList);
  const fs::path output = folder.write("result.txt", "an earlier result\n");
  // The mode is 0640, which differs both from the 0600 usual for temporary files and from the 0644
  // that new files commonly get, so a replacement that does not carry the old mode over is
  // noticed.
  fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const CliResult r = run_cli({kJournals, "-o", output.string(), list.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(output),
            "Smith, J.K. (1998): A study of lizards in the desert. Journal of Biological "
            "Chemistry 12:100-110\n"
            "Jones, A.B. (2001): Frogs of the forest floor. Zootaxa 3:1-5\n");
  EXPECT_EQ(fs::status(output).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"list.txt", "result.txt"}));
}

}  // namespace
}  // namespace bramblet::testing

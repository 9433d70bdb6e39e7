// An input that is no regular file is refused before it is opened: a FIFO
// would hold the window until someone writes to it, and a device such as
// /dev/zero never ends.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "gui/input_file.hpp"
#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

using ::testing::HasSubstr;

struct SpecialFile {
  const char* name;
  const char* kind;  // how the message names it
  friend void PrintTo(const SpecialFile& c, std::ostream* out) { *out << c.name; }
};

class SpecialInput : public GuiTest, public ::testing::WithParamInterface<SpecialFile> {
 protected:
  void TearDown() override {
    for (int fd : open_fds) ::close(fd);
    GuiTest::TearDown();
  }
  // The special file of the row. A FIFO is held open for writing here, so
  // that a faulty open would return instead of waiting.
  fs::path make(const std::string& name) {
    if (name == "fifo" || name == "link to a fifo") {
      const fs::path fifo = work / "pipe";
      EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
      open_fds.push_back(::open(fifo.c_str(), O_RDWR | O_NONBLOCK));
      if (name == "fifo") return fifo;
      fs::create_symlink(fifo, work / "link");
      return work / "link";
    }
    if (name == "socket") {
      const fs::path path = work / "socket";
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      open_fds.push_back(fd);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
      EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
      return path;
    }
    return "/dev/zero";
  }
  std::vector<int> open_fds;
};

TEST_P(SpecialInput, RefusedUnopenedWithItsNameAndKind) {
  const fs::path path = make(GetParam().name);
  try {
    open_input_file(path);
    ADD_FAILURE() << "opened";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr(path.string()));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().kind));
    EXPECT_THAT(e.what(), HasSubstr("not a regular file"));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialInput,
                         ::testing::Values(SpecialFile{"fifo", "FIFO"},
                                           SpecialFile{"link to a fifo", "FIFO"},
                                           SpecialFile{"device", "device"},
                                           SpecialFile{"socket", "socket"}),
                         [](const auto& param_info) {
                           std::string name = param_info.param.name;
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

TEST_F(GuiTest, RunOnAFifoReportsItWithoutWaitingForAWriter) {
  const fs::path fifo = work / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Writes one reference once someone opens the FIFO for reading, so that a
  // run that opens it gets to the end instead of waiting for good.
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    const std::string line = std::string(kLineA) + "\n";
    [[maybe_unused]] auto written = ::write(fd, line.data(), line.size());
    ::close(fd);
  });
  use_input(fifo);
  run(RunKind::Format);
  // Lets the writer go when the run left the FIFO alone.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  ::close(reader);

  ASSERT_EQ(presenter->messages.size(), 1u);
  EXPECT_EQ(presenter->messages[0].kind, MessageKind::Error);
  EXPECT_THAT(presenter->messages[0].text, HasSubstr("Run stopped"));
  EXPECT_THAT(presenter->messages[0].text, HasSubstr(fifo.string()));
  EXPECT_THAT(presenter->messages[0].text, HasSubstr("FIFO"));
  EXPECT_EQ(preview_text(), "");
}

}  // namespace
}  // namespace bramblet::testing

// Stop signals: the first waits for the event loop (the running command ends
// first); a second one ends the program at once and takes the preview folder
// along. Each case runs in a child process, since it ends that process.
#include "gui/termination_signals.hpp"

#include <unistd.h>

#include <QCoreApplication>
#include <csignal>
#include <cstdlib>

#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

// A preview folder with the files a run leaves, and one of another name.
class TerminationSignalsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    folder = work / "preview";
    fs::create_directory(folder);
    for (const char* name : {"output", "input2", "output.partial"}) {
      std::ofstream(folder / name) << "a user's references\n";
    }
  }
  fs::path folder;
};

TEST_F(TerminationSignalsTest, FirstSignalIsHandledByTheEventLoop) {
  const auto child = [&] {
    handle_termination_signals([] { std::_Exit(5); }, folder);
    std::raise(SIGTERM);
    for (int round = 0; round < 100; ++round) QCoreApplication::processEvents();
    std::_Exit(6);  // the event loop never saw it
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(5), "");
}

struct SignalPair {
  const char* name;
  int first;
  int second;
  friend void PrintTo(const SignalPair& c, std::ostream* out) { *out << c.name; }
};

class SecondSignal : public TerminationSignalsTest,
                     public ::testing::WithParamInterface<SignalPair> {};

TEST_P(SecondSignal, EndsAtOnceAndRemovesThePreviewFolder) {
  const SignalPair& c = GetParam();
  const auto child = [&] {
    handle_termination_signals([] { std::_Exit(5); }, folder);
    // A command is running: the event loop does not get to the first signal.
    std::raise(c.first);
    std::raise(c.second);
    std::_Exit(7);  // still running after the second
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(128 + c.second), "");
  EXPECT_FALSE(fs::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(Signals, SecondSignal,
                         ::testing::Values(SignalPair{"TermTwice", SIGTERM, SIGTERM},
                                           SignalPair{"InterruptThenTerm", SIGINT, SIGTERM},
                                           SignalPair{"HangUpThenInterrupt", SIGHUP, SIGINT}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace bramblet::testing

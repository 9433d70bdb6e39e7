// An input that cannot be read to the end stops the run with the file's name
// and the reason; it is never reported as complete.
#include <filesystem>
#include <fstream>

#include "gui/input_file.hpp"
#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

using ::testing::HasSubstr;

// Reading this file fails with EIO at once: the reader's own memory at
// address 0. It is a regular file to every check made before reading.
constexpr const char* kUnreadable = "/proc/self/mem";

bool unreadable_file_available() { return std::ifstream(kUnreadable).is_open(); }

TEST_F(GuiTest, ReadErrorStopsRunAndStepOneWithTheFileAndTheReason) {
  if (!unreadable_file_available()) GTEST_SKIP() << kUnreadable << " cannot be opened";
  use_input(kUnreadable);
  for (RunKind kind : {RunKind::Format, RunKind::Step1}) {
    SCOPED_TRACE(kind == RunKind::Step1 ? "Run step 1" : "Run");
    presenter->messages.clear();
    run(kind);
    ASSERT_EQ(presenter->messages.size(), 1u);
    EXPECT_EQ(presenter->messages[0].kind, MessageKind::Error);
    EXPECT_THAT(presenter->messages[0].text,
                HasSubstr(std::string("cannot read ") + kUnreadable + ": Input/output error"));
  }
}

TEST_F(GuiTest, ReadErrorOfTheResultNamesNoTemporaryPath) {
  if (!unreadable_file_available()) GTEST_SKIP() << kUnreadable << " cannot be opened";
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  run(RunKind::Step1);
  // Step 2 writes its result through the link; reading it back for the preview fails.
  fs::remove(output_file());
  fs::create_symlink(kUnreadable, output_file());
  run(RunKind::Step2);
  ASSERT_FALSE(presenter->messages.empty());
  for (const ShownMessage& message : presenter->messages)
    EXPECT_THAT(message.text, ::testing::Not(HasSubstr(gui().preview_dir().string())));
}

// The result file is read whole for the preview.
TEST(WholeFileRead, ReadErrorNamesTheFileAndTheReason) {
  if (!unreadable_file_available()) GTEST_SKIP() << kUnreadable << " cannot be opened";
  try {
    read_whole_file(kUnreadable, "the result file");
    FAIL() << "the read error looked like an empty file";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr(std::string("the result file \"") + kUnreadable +
                                    "\": Input/output error"));
  }
}

}  // namespace
}  // namespace bramblet::testing

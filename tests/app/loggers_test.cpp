// The handlers that show warnings and errors of the program log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "gui/dialog_log_handlers.hpp"
#include "recording_presenter.hpp"
#include "support/log.hpp"

namespace bramblet::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The source path is fixed and the line is 10 unless given, so the expected echoes can be written
// out in full.
log::Record record(log::Level level, std::string message, int line = 10) {
  return {std::move(message), level, "library/html/html_list.cpp", line};
}

TEST(TkLoggers, WarningOfTwoLinesShowsBoxThenEcho) {
  auto presenter = std::make_shared<RecordingPresenter>();
  std::ostringstream out;
  // Differs from the text of an untouched stream, so the check below also fails if the box is
  // never shown.
  std::string echo_when_box_shown = "unset";
  // Runs at the moment the box is shown and copies what has been echoed by then. That is how the
  // order of box and echo becomes visible.
  presenter->on_message = [&](const ShownMessage&) { echo_when_box_shown = out.str(); };
  TkWarnLogger logger(presenter, std::nullopt, out);

  logger.emit(record(log::Level::Warning, "first line\nsecond line"));

  EXPECT_THAT(presenter->messages, ElementsAre(ShownMessage{MessageKind::Warning, "Warning",
                                                            "first line\nsecond line"}));
  EXPECT_EQ(echo_when_box_shown, "") << "the box comes before the echo";
  // The echo is the source and line, then the label with the message, a space, a line end and an
  // empty line. The space after "second line" belongs to the format.
  EXPECT_EQ(out.str(),
            "library/html/html_list.cpp: 10\n"
            "Warning: first line\n"
            "second line \n"
            "\n");
}

TEST(TkLoggers, ErrorShowsErrorBoxAndEcho) {
  auto presenter = std::make_shared<RecordingPresenter>();
  std::ostringstream out;
  TkErrorLogger logger(presenter, std::nullopt, out);
  logger.emit(record(log::Level::Error, "", 7));
  EXPECT_THAT(presenter->messages, ElementsAre(ShownMessage{MessageKind::Error, "Error", ""}));
  EXPECT_EQ(out.str(), "library/html/html_list.cpp: 7\nError:  \n\n");
}

// Each handler accepts its own level only, whatever the levels around it.
TEST(TkLoggers, EachAcceptsExactlyItsLevel) {
  // The match is by equality, not by threshold: a warning logger refuses Error, and Critical,
  // though the highest here, is taken by neither.
  auto presenter = std::make_shared<RecordingPresenter>();
  std::ostringstream out;
  TkWarnLogger warn(presenter, std::nullopt, out);
  TkErrorLogger error(presenter, std::nullopt, out);
  struct Case {
    log::Level level;
    bool warn_handles;
    bool error_handles;
  };
  for (const Case& c :
       {Case{log::Level::Debug, false, false}, Case{log::Level::Info, false, false},
        Case{log::Level::Warning, true, false}, Case{log::Level::Error, false, true},
        Case{log::Level::Critical, false, false}}) {
    // Names the level as a number in a failure message, since the cases carry no name.
    SCOPED_TRACE(static_cast<int>(c.level));
    EXPECT_EQ(warn.handles(record(c.level, "m")), c.warn_handles);
    EXPECT_EQ(error.handles(record(c.level, "m")), c.error_handles);
  }
}

// The optional level is a second filter on top of the kind. Set to Error, it turns away even the
// warnings this logger exists for.
TEST(TkLoggers, OwnLevelStillFilters) {
  auto presenter = std::make_shared<RecordingPresenter>();
  std::ostringstream out;
  TkWarnLogger above_warnings(presenter, log::Level::Error, out);
  EXPECT_FALSE(above_warnings.handles(record(log::Level::Warning, "m")));
}

// Through the root log at level warning: information and critical show nothing.
TEST(TkLoggers, AttachedToTheRootLog) {
  // The handlers are shared pointers because the root log keeps them too; the local ones are
  // needed later to take them off again.
  auto presenter = std::make_shared<RecordingPresenter>();
  std::ostringstream out;
  auto warn = std::make_shared<TkWarnLogger>(presenter, std::nullopt, out);
  auto error = std::make_shared<TkErrorLogger>(presenter, std::nullopt, out);
  log::root().add_handler(warn);
  log::root().add_handler(error);
  log::root().set_level(log::Level::Warning);

  // The two records are dropped at different places: Info is below the root's level, while
  // Critical passes it and is refused by both handlers.
  log::root().log(log::Level::Info, "information", "a.cpp", 1);
  log::root().log(log::Level::Critical, "critical", "a.cpp", 2);
  EXPECT_THAT(presenter->messages, IsEmpty());
  EXPECT_EQ(out.str(), "");

  BRAMBLET_LOG_WARNING("careful");
  BRAMBLET_LOG_ERROR("broken");
  // The root log belongs to the whole process, while the handlers write to the local stream. They
  // have to come off before the stream goes, and before other tests log.
  log::root().remove_handler(warn);
  log::root().remove_handler(error);

  EXPECT_THAT(presenter->messages,
              ElementsAre(ShownMessage{MessageKind::Warning, "Warning", "careful"},
                          ShownMessage{MessageKind::Error, "Error", "broken"}));
  // The macros fill in the place of the call. Only the file name is checked, so that moving lines
  // in this test does not break it.
  EXPECT_THAT(out.str(), ::testing::HasSubstr("loggers_test.cpp: "));
  EXPECT_THAT(out.str(), ::testing::HasSubstr("Warning: careful \n\n"));
  EXPECT_THAT(out.str(), ::testing::HasSubstr("Error: broken \n\n"));
}

}  // namespace
}  // namespace bramblet::testing

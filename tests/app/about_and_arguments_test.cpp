// The About box and the desktop program's command line.
#include <QDir>
#include <QTest>

#include "gui/about_text.hpp"
#include "gui/start_arguments.hpp"
#include "gui_fixture.hpp"
#include "support/build_config.hpp"

namespace bramblet::testing {
namespace {

// Adds nothing to GuiTest; it only gives these tests a suite name of their own.
class AboutBoxTest : public GuiTest {};

TEST_F(AboutBoxTest, HelpMenuAndTheLogoShowTheVersionOfTheCommandLineTool) {
  const std::string version = build_config::kProjectVersion;
  gui().show();
  gui().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&gui()));
  gui().about_command();  // Help › About Bramblet; F1 opens the usage instead
  auto* logo = gui().findChild<QLabel*>(QStringLiteral("logo"));
  ASSERT_NE(logo, nullptr);
  QTest::mouseClick(logo, Qt::LeftButton);

  // One message comes from the command and one from the click on the logo; both must pass the same
  // checks.
  ASSERT_EQ(presenter->messages.size(), 2u);
  for (const ShownMessage& shown : presenter->messages) {
    EXPECT_EQ(shown.kind, MessageKind::Information);
    EXPECT_EQ(shown.title, "About Bramblet");
    // rfind with position 0 can match only at the very start, so this is a "starts with" test. The
    // line end after the version keeps a longer version with the same beginning from passing.
    EXPECT_EQ(shown.text.rfind("Bramblet " + version + "\n", 0), 0u) << shown.text;
    EXPECT_NE(shown.text.find(build_config::kProjectUrl), std::string::npos) << shown.text;
  }
}

struct ArgumentCase {
  const char* name;
  QStringList arguments;  // after the program
  int exit_status;        // -1: the window starts
  // Only the beginning is compared, so the rest of a usage or error text can change without
  // breaking a case.
  const char* message_start;
  const char* input_file;  // relative to the working directory; "" for none
};

class StartArgumentsTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(StartArgumentsTest, ReadsTheCommandLine) {
  const ArgumentCase& c = GetParam();
  // The program's name goes first, as in argv; the cases list only what follows it.
  const StartArguments start =
      read_start_arguments(QStringList{QStringLiteral("bramblet")} + c.arguments);
  EXPECT_EQ(start.exit_status, c.exit_status);
  const std::string message = start.message.toStdString();
  EXPECT_EQ(message.rfind(c.message_start, 0), 0u) << message;
  // absoluteFilePath leaves an absolute path alone, so one expression serves both kinds: started
  // in /w, "refs/list.txt" is expected as /w/refs/list.txt, while "/data/list.html" stays the
  // same.
  const QString expected_file =
      *c.input_file ? QDir::current().absoluteFilePath(QString::fromUtf8(c.input_file)) : QString();
  EXPECT_EQ(start.input_file, expected_file);
}

// The case's name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    DesktopProgram, StartArgumentsTest,
    ::testing::Values(
        ArgumentCase{"Nothing", {}, -1, "", ""},
        ArgumentCase{
            "RelativeFileMadeAbsolute", {QStringLiteral("refs/list.txt")}, -1, "", "refs/list.txt"},
        ArgumentCase{
            "AbsoluteFileKept", {QStringLiteral("/data/list.html")}, -1, "", "/data/list.html"},
        ArgumentCase{"Help", {QStringLiteral("--help")}, 0, "Usage: ", ""},
        ArgumentCase{"TwoFiles",
                     {QStringLiteral("a.txt"), QStringLiteral("b.txt")},
                     2,
                     "bramblet: one file at most",
                     ""},
        ArgumentCase{"UnknownOption", {QStringLiteral("--frobnicate")}, 2, "bramblet: ", ""}),
    [](const ::testing::TestParamInfo<ArgumentCase>& param_info) { return param_info.param.name; });

// Compares the whole message, line end included. The suite name differs from StartArgumentsTest
// because GoogleTest does not let a plain TEST share a suite with tests of another fixture class.
TEST(StartArguments, VersionIsTheProjectVersion) {
  const StartArguments start =
      read_start_arguments({QStringLiteral("bramblet"), QStringLiteral("--version")});
  EXPECT_EQ(start.exit_status, 0);
  EXPECT_EQ(start.message.toStdString(),
            std::string("Bramblet ") + build_config::kProjectVersion + "\n");
}

}  // namespace
}  // namespace bramblet::testing

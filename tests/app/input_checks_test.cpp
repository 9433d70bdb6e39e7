// Wrong input gets one clear message before anything is written: a file that
// is not text, an HTML file while "HTML format" is off (a question), a text
// file while it is on.
#include <algorithm>

#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

TEST_F(GuiTest, AFileThatIsNotTextIsRefusedAndNothingIsWritten) {
  for (const auto& [name, bytes] :
       {std::pair<std::string, std::string>{"paper.docx", std::string("PK\x03\x04\x14\0\x06\0", 8)},
        {"scan.pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"},
        {"data.txt", std::string("Smith\0\0\0J", 9)}}) {
    SCOPED_TRACE(name);
    presenter->messages.clear();
    use_input(write_input(name, bytes));
    run(RunKind::Format);
    EXPECT_THAT(presenter->messages,
                ElementsAre(ShownMessage{MessageKind::Error, "Not a text file",
                                         name + " is not a text file. Save your reference list "
                                                "as plain text (.txt) or as a web page (.html) "
                                                "and open that."}));
    EXPECT_FALSE(fs::exists(output_file()));
    EXPECT_EQ(journal_loads, 0);
  }
}

// The three answers to «This looks like an HTML file. Treat it as HTML?».
TEST_F(GuiTest, AnHtmlFileWithHtmlFormatOffAsksHowToReadIt) {
  const std::string page =
      "<html><body><ul><li>" + std::string(kLineA) + "</li></ul></body></html>\n";
  struct Case {
    const char* name;
    Answer answer;
    bool ran;
    bool as_html;
  };
  for (const Case& c : {Case{"yes", Answer::Yes, true, true}, Case{"no", Answer::No, true, false},
                        Case{"cancel", Answer::Cancel, false, false}}) {
    SCOPED_TRACE(c.name);
    fs::remove(output_file());
    presenter->asked.clear();
    presenter->messages.clear();
    presenter->three_way_answer = c.answer;
    use_input(write_input("list.html", page));
    run(RunKind::Format);
    EXPECT_THAT(presenter->asked,
                ElementsAre("HTML file: This looks like an HTML file. Treat it as HTML?"));
    EXPECT_THAT(presenter->messages, IsEmpty()) << "no warning besides the question";
    EXPECT_EQ(fs::exists(output_file()), c.ran);
    if (c.ran) {
      // Read as HTML, the item's text is formatted inside the item.
      EXPECT_EQ(
          preview_text().find("<li>" + std::string(kLineAFormatted) + "</li>") != std::string::npos,
          c.as_html)
          << preview_text();
    }
    EXPECT_FALSE(gui().parameters_frame()->switch_control(Options::HtmlFormat)->isChecked())
        << "Yes turns the option on for this run only";
  }
}

TEST_F(GuiTest, ATextFileWithHtmlFormatOnGivesOneBox) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  set_switch(Options::HtmlFormat, true);
  run(RunKind::Format);
  ASSERT_EQ(presenter->messages.size(), 1u);
  EXPECT_EQ(presenter->messages[0].kind, MessageKind::Warning);
  EXPECT_THAT(presenter->messages[0].text, HasSubstr("Turn \"HTML format\" off"));
  EXPECT_FALSE(fs::exists(output_file()));
}

TEST_F(GuiTest, MessagesNeverShowThePreviewFolder) {
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  run(RunKind::Step1);
  // A step-1 text the user broke by hand.
  gui().preview()->setPlainText(QStringLiteral("{Smith J} {(2001)}0111000000m\n"));
  run(RunKind::Step2);
  for (const ShownMessage& message : presenter->messages) {
    EXPECT_THAT(message.text, Not(HasSubstr(gui().preview_dir().string()))) << message;
    EXPECT_THAT(message.text, Not(HasSubstr("/tmp/"))) << message;
  }
}

}  // namespace
}  // namespace bramblet::testing

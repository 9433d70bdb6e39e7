// A list pasted in place of a file (HTML with its italics, or plain text) runs
// as a file of that kind would; Copy result gives text and, after an HTML
// run, HTML.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

using ::testing::HasSubstr;

void put_on_clipboard(const QString& text, const QString& html = {}) {
  auto* data = new QMimeData;
  data->setText(text);
  if (!html.isEmpty()) data->setHtml(html);
  QApplication::clipboard()->setMimeData(data);
}

TEST_F(GuiTest, PastedTextRunsAsAFileWould) {
  const std::string list = std::string(kLineA) + "\n" + kLineB + "\n";
  put_on_clipboard(QString::fromStdString(list));
  gui().show();
  // Ctrl+V in the input entry takes a list of several lines as the input.
  QTest::keyClick(gui().input_entry(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(gui().pasted_list());
  EXPECT_FALSE(gui().pasted_list()->html);
  run(RunKind::Format);
  use_input(write_input("list.txt", list));
  const std::string from_paste = preview_text();
  run(RunKind::Format);
  EXPECT_EQ(from_paste, preview_text());
}

TEST_F(GuiTest, PastedHtmlKeepsItsItalicsAndRunsAsHtml) {
  put_on_clipboard(QString::fromUtf8(kLineA),
                   QStringLiteral("<ul><li>Smith, J. &amp; Jones, K. (1998) Lizards. "
                                  "<i>J. Biol. Chem.</i> 12: 100-110.</li></ul>"));
  gui().paste_command();
  ASSERT_TRUE(gui().pasted_list());
  EXPECT_TRUE(gui().pasted_list()->html);
  EXPECT_TRUE(gui().parameters_frame()->switch_control(Options::HtmlFormat)->isChecked());
  run(RunKind::Format);
  EXPECT_THAT(preview_text(), HasSubstr("<i>Journal of Biological Chemistry</i>"));

  gui().copy_result_command();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  EXPECT_TRUE(copied->hasHtml());
  EXPECT_THAT(copied->html().toStdString(), HasSubstr("<i>Journal of Biological Chemistry</i>"));
  EXPECT_EQ(copied->text(), gui().preview_text());
}

TEST_F(GuiTest, APathPastedIntoTheEntryStaysAPath) {
  put_on_clipboard(QStringLiteral("/home/me/list.txt"));
  gui().show();
  QTest::keyClick(gui().input_entry(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(gui().pasted_list());
  EXPECT_EQ(gui().input_file(), QStringLiteral("/home/me/list.txt"));
}

}  // namespace
}  // namespace bramblet::testing

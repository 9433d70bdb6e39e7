// The window fits a laptop screen and remembers: options, recent files and
// presets across two windows in a test settings folder; Restore defaults;
// display texts and tooltips of the options; menus and keys.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTest>

#include "gui/main_menu.hpp"
#include "gui/option_hints.hpp"
#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Opens further windows on the same services as the fixture's window and checks what they take
// over from earlier ones, then how the window looks and reacts to keys. next_session() stands for
// starting the program again: what the new window knows must come from the stored settings,
// because it shares no widgets with the window before it. Each such window gets a preview folder
// of its own, held by the fixture. The remaining tests work on the fixture's window or on one
// further window.
class WindowMemoryTest : public GuiTest {
 protected:
  // A second window, as in the next session.
  std::unique_ptr<FmtGui> next_session() {
    // Assigning a new folder removes the one before it, so a window from an earlier call must be
    // gone by the time this is called again.
    next_folder_ = std::make_unique<PreviewDirectory>();
    return std::make_unique<FmtGui>(nullptr, next_folder_->path(), services);
  }
  // Held by the fixture and not by the test body, so the folder is still there when a window kept
  // in a local variable is destroyed.
  std::unique_ptr<PreviewDirectory> next_folder_;
};

TEST_F(WindowMemoryTest, OptionsAndRecentFilesOutliveTheWindow) {
  const fs::path list = write_input("list.txt", std::string(kLineA) + "\n");
  {
    // The block destroys the first window before the second is made, so nothing but stored
    // settings can carry the values over.
    auto first = next_session();
    first->set_input_file(QString::fromStdString(list.string()));
    first->parameters_frame()->switch_control(Options::RemoveDoi)->setChecked(true);
    first->parameters_frame()->list_control(Options::YearFormat)->setCurrentIndex(3);
  }
  auto second = next_session();
  // The expected options are the defaults with the same two changes. Comparing the whole set also
  // shows that no other option was altered on the way; list position 3 is the option's value 3.
  OptionsDict expected = default_options();
  expected.set_flag(Options::RemoveDoi, true);
  expected.set(Options::YearFormat, 3);
  EXPECT_EQ(second->parameters_frame()->get(), expected);
  EXPECT_THAT(second->recent_files(), ElementsAre(QString::fromStdString(list.string())));
  EXPECT_EQ(second->main_menu()->recent_menu()->actions().size(), 1);

  second->restore_defaults_command();
  EXPECT_EQ(second->parameters_frame()->get(), default_options());
}

TEST_F(WindowMemoryTest, PresetsAreSavedByNameAndChosen) {
  // The name that the presenter gives when saving the preset asks for one.
  presenter->text_answer = QStringLiteral("Vancouver");
  set_switch(Options::InitialsNoPeriod, true);
  choose(Options::YearFormat, 3);
  const OptionsDict vancouver = gui().parameters_frame()->get();
  gui().save_preset_command();
  // Without this the later window could start with the preset's values already in place, and
  // choosing the preset would prove nothing.
  gui().restore_defaults_command();
  auto later = next_session();
  EXPECT_THAT(later->presets(), ElementsAre(QStringLiteral("Vancouver")));
  // Asserted because first() on an empty list of actions is not allowed.
  ASSERT_EQ(later->main_menu()->presets_menu()->actions().size(), 1);
  later->main_menu()->presets_menu()->actions().first()->trigger();
  EXPECT_EQ(later->parameters_frame()->get(), vancouver);
}

TEST_F(WindowMemoryTest, FitsALaptopScreenWithEveryOptionReachable) {
  gui().resize(1366, 700);
  gui().show();
  // A layout does not let a window become smaller than this hint, so a hint above 700 would push
  // the window past the screen's lower edge whatever size was asked for.
  EXPECT_LE(gui().minimumSizeHint().height(), 700);
  EXPECT_EQ(gui().options_scroll()->widget(), gui().parameters_frame());
  auto* retrieval = gui().parameters_frame()->list_control(Options::CrossrefAPI);
  gui().options_scroll()->ensureWidgetVisible(retrieval);
  // The visible region leaves out what the scroll area cuts off, so a height above zero means the
  // list was really scrolled into view. It needs the window shown, as a hidden widget has no
  // visible region.
  EXPECT_TRUE(retrieval->visibleRegion().boundingRect().height() > 0);
  EXPECT_EQ(gui().splitter()->count(), 2);
}

TEST_F(WindowMemoryTest, LookAlikeValuesAreToldApartButInsertTheSame) {
  auto* dashes = gui().parameters_frame()->list_control(Options::PageRangeSeparator);
  QStringList texts;
  for (int i = 0; i < dashes->count(); ++i) texts << dashes->itemText(i);
  // removeDuplicates() returns how many entries it took out; zero means that all the texts differ.
  EXPECT_EQ(texts.removeDuplicates(), 0);
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Hyphen-minus")));
  EXPECT_TRUE(texts[3].startsWith(QStringLiteral("En dash")));
  // A value made of spaces alone would look like an empty row, so after trimming something
  // readable has to remain.
  for (int i = 0; i < gui().parameters_frame()->list_control(Options::VolumeSeparator)->count();
       ++i)
    EXPECT_FALSE(gui()
                     .parameters_frame()
                     ->list_control(Options::VolumeSeparator)
                     ->itemText(i)
                     .trimmed()
                     .isEmpty());
  // The member chosen is what it was; only the text shown changed.
  use_input(write_input("list.txt", std::string(kLineA) + "\n"));
  // Entry 0 is shown with a text starting "Hyphen-minus", yet the pages come out as "100-110": the
  // value is inserted, not its description.
  choose(Options::PageRangeSeparator, 0);
  run(RunKind::Format);
  EXPECT_THAT(preview_text(), HasSubstr("12:100-110"));
  for (Options option : kOptions) {
    SCOPED_TRACE(std::string(option_name(option)));
    EXPECT_FALSE(option_tooltip(option).isEmpty());
  }
}

TEST_F(WindowMemoryTest, MenusAndKeys) {
  QStringList menus;
  for (QAction* action : gui().main_menu()->actions()) menus << action->text();
  // The extra parentheses keep the commas inside the braces from being read as further arguments
  // of the macro.
  EXPECT_EQ(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                QStringLiteral("&Run"), QStringLiteral("&Help")}));
  QUrl opened;
  // Replaced before the window is made, so that the window gets this function and F1 opens no
  // browser.
  services.open_url = [&opened](const QUrl& url) { opened = url; };
  auto window = next_session();
  window->show();
  window->activateWindow();
  // Shortcuts reach only the active window, so the test cannot go on until the window system has
  // made it so.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_EQ(opened.fragment(), QStringLiteral("the-desktop-program"));

  // Return in the input entry runs.
  window->set_input_file(
      QString::fromStdString(write_input("l.txt", std::string(kLineA) + "\n").string()));
  QTest::keyClick(window->input_entry(), Qt::Key_Return);
  // The key only starts the run; the preview is complete once the run has ended.
  window->wait_for_run();
  EXPECT_EQ(window->preview_text().toStdString(), std::string(kLineAFormatted) + "\n");
}

}  // namespace
}  // namespace bramblet::testing

// The options panel: generated from the option table, read back by get().
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

#include "gui/fmt_parameters.hpp"
#include "gui/group_frame.hpp"
#include "gui/option_hints.hpp"
#include "options/value_sets.hpp"

namespace bramblet {
namespace {

TEST(FmtParameters, StartsWithTheDefaultOptions) {
  // Each test builds its own panel on the stack, without a parent widget, so choices made in one
  // test cannot reach another.
  FmtParameters panel(nullptr, QStringLiteral("Parameters"));
  EXPECT_EQ(panel.title(), QStringLiteral("Parameters"));
  EXPECT_EQ(panel.get(), default_options());
  // Comparing get() alone would not show what the controls display, so the loop looks at the
  // widgets: a list must stand at entry 0, which makes the member numbered 0 the default of every
  // list option.
  for (Options option : kOptions) {
    SCOPED_TRACE(std::string(option_name(option)));
    if (is_switch(option)) {
      EXPECT_EQ(panel.switch_control(option)->isChecked(), is_on_by_default(option));
    } else {
      EXPECT_EQ(panel.list_control(option)->currentIndex(), 0);
    }
  }
}

// The panel's own texts, which tell look-alike values apart; one entry per member.
TEST(FmtParameters, ListsShowThePanelTextsAndCannotBeTypedInto) {
  FmtParameters panel(nullptr, QStringLiteral("Parameters"));
  for (Options option : kOptions) {
    if (is_switch(option)) continue;
    SCOPED_TRACE(std::string(option_name(option)));
    QComboBox* list = panel.list_control(option);
    EXPECT_FALSE(list->isEditable());
    const auto texts = value_type_info(type(option)).display_texts;
    // Stops the test on a mismatch, because the loop below runs to the list's own count and could
    // otherwise ask for the text of an entry that the table lacks.
    ASSERT_EQ(list->count(), static_cast<int>(texts.size()));
    for (int i = 0; i < list->count(); ++i)
      EXPECT_EQ(list->itemText(i), panel_display_text(type(option), i));
  }
}

// Picking entry k of one list changes exactly that option, to the member numbered k.
TEST(FmtParameters, ChoosingAnEntryChangesGet) {
  for (Options option : kOptions) {
    if (is_switch(option)) continue;
    // Neither pick is the default entry 0. With exactly three values both picks are entry 2; a
    // list with fewer would have no entry 2 to choose.
    for (int entry : {2, value_count(type(option)) - 1}) {
      SCOPED_TRACE(std::string(option_name(option)) + " entry " + std::to_string(entry));
      // A fresh panel for every pick keeps earlier choices out, so the expected value is the
      // defaults with one option changed.
      FmtParameters panel(nullptr, QStringLiteral("Parameters"));
      panel.list_control(option)->setCurrentIndex(entry);
      OptionsDict expected = default_options();
      expected.set(option, entry);
      // Comparing the whole dictionary also catches a list that is wired to a second option as
      // well as its own.
      EXPECT_EQ(panel.get(), expected);
    }
  }
}

TEST(FmtParameters, SwitchesReadTheirCheckBoxes) {
  FmtParameters panel(nullptr, QStringLiteral("Parameters"));
  // One box goes off and the other on, so both directions of reading a box are covered.
  panel.switch_control(Options::ProcessAuthorsAndYear)->setChecked(false);
  panel.switch_control(Options::RemoveDoi)->setChecked(true);
  OptionsDict expected = default_options();
  expected.set_flag(Options::ProcessAuthorsAndYear, false);
  expected.set_flag(Options::RemoveDoi, true);
  EXPECT_EQ(panel.get(), expected);
}

TEST(FmtParameters, PrimarySwitchesHeadTheirGroupsAndOthersHaveTitles) {
  FmtParameters panel(nullptr, QStringLiteral("Parameters"));
  for (const OptionGroupInfo& group : kOptionGroupTable) {
    SCOPED_TRACE(std::string(group.name));
    QWidget* heading = panel.group_frame(group.group)->heading();
    // An empty title in the group table is what says that a switch heads the group.
    if (group.title.empty()) {
      // The heading is the group's primary switch.
      const auto primary =
          std::find_if(kOptionTable.begin(), kOptionTable.end(), [&](const OptionInfo& info) {
            return info.group == group.group && is_primary(info.option);
          });
      // Checked before the dereference below: a group with neither a title nor a primary switch
      // would leave the end iterator here.
      ASSERT_NE(primary, kOptionTable.end());
      // Compares pointers: the heading must be the very check box that get() reads, not a second
      // one with the same text.
      EXPECT_EQ(heading, panel.switch_control(primary->option));
    } else {
      // The cast gives null when the heading is not a label, for example a check box, and the
      // assertion then ends the test before text() is called.
      auto* label = qobject_cast<QLabel*>(heading);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text().toStdString(), std::string(group.title));
    }
  }
}

// A checkable group box would disable its controls with the switch.
TEST(FmtParameters, TurningAPrimarySwitchOffLeavesItsGroupEnabled) {
  FmtParameters panel(nullptr, QStringLiteral("Parameters"));
  EXPECT_TRUE(panel.findChildren<QGroupBox*>().isEmpty());
  panel.switch_control(Options::ProcessPageRangeVolume)->setChecked(false);
  // isEnabledTo() looks only at the widgets between the control and the panel, so the answer does
  // not depend on the panel being shown or having a parent.
  EXPECT_TRUE(panel.switch_control(Options::RemoveIssue)->isEnabledTo(&panel));
  EXPECT_TRUE(panel.list_control(Options::VolumeSeparator)->isEnabledTo(&panel));
  // Being enabled is not enough: the choice must still reach get(), where entry 2 reads back as
  // Comma.
  panel.list_control(Options::VolumeSeparator)->setCurrentIndex(2);
  EXPECT_EQ(panel.get().get<VolumeSeparator>(Options::VolumeSeparator), VolumeSeparator::Comma);
}

TEST(FmtParameters, ControlsSitInTheirGroupsWithTheirDescriptions) {
  FmtParameters panel(nullptr, QStringLiteral("Parameters"));
  for (const OptionInfo& info : kOptionTable) {
    SCOPED_TRACE(std::string(info.name));
    // The two accessors return unrelated pointer types, so both branches are cast to the common
    // base for the conditional to compile.
    QWidget* control = is_switch(info.option)
                           ? static_cast<QWidget*>(panel.switch_control(info.option))
                           : static_cast<QWidget*>(panel.list_control(info.option));
    // Any depth of nesting inside the frame is accepted, so layout widgets may be put between the
    // two.
    EXPECT_TRUE(panel.group_frame(info.group)->isAncestorOf(control));
    if (!is_switch(info.option)) {
      // The list's label carries the option's description.
      const auto labels = panel.findChildren<QLabel*>();
      // The label is found through its buddy link, not its position, so this also fails when a
      // list has no label tied to it.
      const auto label = std::find_if(labels.begin(), labels.end(),
                                      [&](QLabel* l) { return l->buddy() == control; });
      ASSERT_NE(label, labels.end());
      EXPECT_EQ((*label)->text().toStdString(), std::string(info.description));
    } else {
      EXPECT_EQ(panel.switch_control(info.option)->text().toStdString(),
                std::string(info.description));
    }
  }
}

}  // namespace
}  // namespace bramblet

// Plain rules of the window that need no widget: what Save proposes and
// writes, where the parts of a step-1 line stand, which lines changed.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "gui/line_changes.hpp"
#include "gui/save_policy.hpp"
#include "gui/step1_layout.hpp"

namespace bramblet {
namespace {

// Calls plain functions with strings and compares what they return; only the test of equal file
// names touches the disk. A step-1 line is explained by its tail: ten digits tell which parts are
// present, a letter tells what each digit means, and each 1 belongs to the next brace pair.
TEST(SavePolicy, ProposesTheInputNameFormattedInTheInputFolder) {
  // Only the last extension is taken off, so refs.v2.txt keeps its .v2. The new one follows the
  // result: list.htm becomes list-formatted.html.
  EXPECT_EQ(
      proposed_save_path(QStringLiteral("/data/lists/refs.v2.txt"), false, QStringLiteral("/home")),
      QStringLiteral("/data/lists/refs.v2-formatted.txt"));
  EXPECT_EQ(proposed_save_path(QStringLiteral("/data/list.htm"), true, QStringLiteral("/home")),
            QStringLiteral("/data/list-formatted.html"));
  EXPECT_EQ(proposed_save_path(QString(), false, QStringLiteral("/home/me")),
            QStringLiteral("/home/me/references-formatted.txt"));
  EXPECT_EQ(save_filters(true).first(), QStringLiteral("HTML files (*.html *.htm)"));
  EXPECT_EQ(save_filters(false).first(), QStringLiteral("Text files (*.txt)"));
  EXPECT_EQ(save_filters(false).last(), QStringLiteral("All files (*)"));
}

TEST(SavePolicy, AddsTheExtensionOnlyWhenNoneIsTyped) {
  struct Case {
    const char* chosen;
    bool html;
    const char* saved;
  };
  // The dot in the folder /a.d is no extension, a typed .text stays as it is, and the empty path
  // does not turn into .txt.
  for (const Case& c :
       {Case{"/a/out", false, "/a/out.txt"}, Case{"/a/out", true, "/a/out.html"},
        Case{"/a.d/out", false, "/a.d/out.txt"}, Case{"/a/out.text", false, "/a/out.text"},
        Case{"/a/out.htm", true, "/a/out.htm"}, Case{"", false, ""}}) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(with_result_extension(QString::fromUtf8(c.chosen), c.html),
              QString::fromUtf8(c.saved));
  }
}

TEST(SavePolicy, WritesNoExtraEmptyLine) {
  EXPECT_EQ(bytes_to_save(QStringLiteral("a\nb\n")), QByteArray("a\nb\n"));
  EXPECT_EQ(bytes_to_save(QStringLiteral("a\nb")), QByteArray("a\nb\n"));
  EXPECT_EQ(bytes_to_save(QString()), QByteArray());
  EXPECT_EQ(bytes_to_save(QStringLiteral("\u2013")), QByteArray("\xE2\x80\x93\n"));
}

TEST(SavePolicy, SameFileThroughAnotherName) {
  QTemporaryDir dir;
  QFile(dir.filePath(QStringLiteral("in.txt"))).open(QIODevice::WriteOnly);
  // The folder x does not exist, so the path has to be cleaned as text before it can lead to
  // in.txt.
  EXPECT_TRUE(names_same_file(dir.filePath(QStringLiteral("in.txt")),
                              dir.path() + QStringLiteral("/x/../in.txt")));
  EXPECT_FALSE(names_same_file(dir.filePath(QStringLiteral("in.txt")),
                               dir.filePath(QStringLiteral("out.txt"))));
  EXPECT_FALSE(names_same_file(QString(), QString()));
}

TEST(Step1Layout, EachBracePairIsThePartOfItsDigit) {
  // Medial year: numbering absent, authors, year, title, pages present.
  const QString line = QStringLiteral(
      "{Brown L.} {(1999)} {Frogs of the \\{Rana\\} group. J Zool 4:}{ 1-9.}0111000010m");
  // The ones stand at digits 2, 3, 4 and 9, which with m mean authors, year, title and pages.
  const auto layout = read_step1_line(line);
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->pieces.size(), 4u);
  EXPECT_EQ(layout->pieces[0].part, Step1Part::Authors);
  EXPECT_EQ(layout->pieces[1].part, Step1Part::Year);
  EXPECT_EQ(line.mid(layout->pieces[1].start, layout->pieces[1].length),
            QStringLiteral("{(1999)}"));
  EXPECT_EQ(layout->pieces[2].part, Step1Part::Title);
  EXPECT_EQ(layout->pieces[3].part, Step1Part::Pages);
  EXPECT_EQ(layout->year_letter, QLatin1Char('m'));
  // The escaped braces around Rana neither open nor close a part, so this position is still in the
  // title.
  EXPECT_EQ(step1_piece_at(*layout, line.indexOf(QStringLiteral("Rana")))->part, Step1Part::Title);
  EXPECT_FALSE(step1_piece_at(*layout, line.indexOf(QStringLiteral("} {")) + 1));
}

TEST(Step1Layout, TheYearLetterOrdersTheDigits) {
  // Terminal year: the ninth digit is the year.
  const auto layout =
      read_step1_line(QStringLiteral("{Smith J} {Title} {12:1-5} {2001}0110001010t"));
  // The ones at digits 2, 3, 7 and 9 now mean authors, title, volume and year; with m the third
  // would be the year and the ninth the pages.
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->pieces.size(), 4u);
  EXPECT_EQ(layout->pieces[2].part, Step1Part::Volume);
  EXPECT_EQ(layout->pieces[3].part, Step1Part::Year);
  EXPECT_EQ(year_letter_meaning(QLatin1Char('t')), QStringLiteral("the year stood at the end"));
}

TEST(Step1Layout, LinesNotInTheForm) {
  // The second row has three ones for two brace pairs, the third an unescaped brace inside a pair,
  // and the fourth the letter x, which names no order.
  for (const char* line : {"* Notes", "{Smith J} {2001}0111000000m", "{Smith J {2001}}0100000000m",
                           "{Smith J}0100000000x", "plain text", ""}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(read_step1_line(QString::fromUtf8(line)));
  }
}

TEST(LineChanges, PairsRewrittenLinesAndMarksTheDifference) {
  const auto changes = rewritten_lines(
      QStringLiteral("  Smith J (2001)  Title. J Zool 12: 1-5\n\nNotes\nSame line\n"),
      QStringLiteral("Smith J (2001) Title. J Zool 12:1-5\n* Notes\nSame line\n"));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].input, QStringLiteral("Smith J (2001) Title. J Zool 12: 1-5"));
  // The lines share 32 characters up to "12:" and 3 at the end, "1-5", which leaves one space as
  // the difference. The "* " put before Notes is not reported as a rewritten line.
  EXPECT_EQ(changes[0].prefix, changes[0].input.indexOf(QStringLiteral(" 1-5")));
  EXPECT_EQ(changes[0].suffix, 3);
  EXPECT_TRUE(changes_html(changes).contains(QStringLiteral("line-through")));
}

}  // namespace
}  // namespace bramblet

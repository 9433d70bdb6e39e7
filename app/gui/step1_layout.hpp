// Where each part stands in a line of the step-1 form, so that the preview can
// colour the parts and name them. A reference in that form is its text with
// each part in braces ("\{", "\}" and "\\" stand for themselves), then ten
// presence digits and the letter that says where the year stood; the k-th
// brace pair belongs to the k-th "1".
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace bramblet {

enum class Step1Part {
  Numbering,
  Authors,
  Year,
  Title,
  JournalSeparator,
  Journal,
  VolumeSeparator,
  Volume,
  Pages,
  Doi
};
inline constexpr int kStep1PartCount = 10;

struct Step1Piece {
  Step1Part part;
  qsizetype start = 0;   // the opening brace, in UTF-16 positions of the line
  qsizetype length = 0;  // up to and including the closing brace
};

struct Step1Line {
  std::vector<Step1Piece> pieces;
  qsizetype flags_start = 0;  // the ten digits, then the year letter
  QChar year_letter;
};

// The layout of one line of the form; nothing for a line that is not in it
// (an unrecognised line, or one that no longer matches its digits).
std::optional<Step1Line> read_step1_line(const QString& line);

// "authors", "year", …
QString step1_part_name(Step1Part part);
// What a year letter says: "m" -> "the year stood after the authors", …
QString year_letter_meaning(QChar letter);
// The piece at a position of the line, if any.
std::optional<Step1Piece> step1_piece_at(const Step1Line& line, qsizetype position);

}  // namespace bramblet

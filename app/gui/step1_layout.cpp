/*
 * Reads a line from its end: the last character picks an order of parts, the ten digits before it
 * say which of those parts are present, and the brace pairs in the rest are matched to them in
 * turn. A mismatch anywhere gives no layout, so a Step1Line has as many pieces as its digits have
 * ones. The remaining functions word parts and letters for display and find the piece at a
 * position.
 */
#include "gui/step1_layout.hpp"

#include <array>

namespace bramblet {
namespace {

constexpr int kFlagCount = kStep1PartCount;

using PartOrder = std::array<Step1Part, kStep1PartCount>;

// The order of the presence digits, which depends on where the year stood.
std::optional<PartOrder> part_order(QChar letter) {
  using P = Step1Part;
  // The four orders hold the same ten parts and differ only in the place of Year: it is the third
  // digit for 'm', the sixth for 'j', the eighth for 'v' and the ninth for 't'.
  switch (letter.unicode()) {
    case 'm':
      return PartOrder{P::Numbering, P::Authors,         P::Year,   P::Title, P::JournalSeparator,
                       P::Journal,   P::VolumeSeparator, P::Volume, P::Pages, P::Doi};
    case 't':
      return PartOrder{P::Numbering, P::Authors,
                       P::Title,     P::JournalSeparator,
                       P::Journal,   P::VolumeSeparator,
                       P::Volume,    P::Pages,
                       P::Year,      P::Doi};
    case 'j':
      return PartOrder{P::Numbering, P::Authors, P::Title,           P::JournalSeparator,
                       P::Journal,   P::Year,    P::VolumeSeparator, P::Volume,
                       P::Pages,     P::Doi};
    case 'v':
      return PartOrder{P::Numbering, P::Authors,
                       P::Title,     P::JournalSeparator,
                       P::Journal,   P::VolumeSeparator,
                       P::Volume,    P::Year,
                       P::Pages,     P::Doi};
    default:
      return std::nullopt;
  }
}

struct Braces {
  qsizetype start;
  qsizetype length;
};

// The brace pairs before `end`; nothing when they do not pair up.
std::optional<std::vector<Braces>> brace_pairs(const QString& line, qsizetype end) {
  std::vector<Braces> pairs;
  qsizetype open = -1;  // the opening brace of the pair under way
  for (qsizetype at = 0; at < end; ++at) {
    const QChar c = line[at];
    // The character after the backslash is looked at only before `end`, so an escape cannot reach
    // into the digits. A backslash before any other character is plain text.
    if (c == QLatin1Char('\\') && at + 1 < end && QStringLiteral("{}\\").contains(line[at + 1])) {
      ++at;  // an escaped brace or backslash is text
      continue;
    }
    if (c == QLatin1Char('{')) {
      // Pairs do not nest: a second opening brace, or a closing one with none open, rejects the
      // whole line.
      if (open >= 0) return std::nullopt;
      open = at;
    } else if (c == QLatin1Char('}')) {
      if (open < 0) return std::nullopt;
      // The length counts both braces: one opened at 3 and closed at 7 has length 5.
      pairs.push_back({open, at - open + 1});
      open = -1;
    }
  }
  if (open >= 0) return std::nullopt;
  return pairs;
}

}  // namespace

std::optional<Step1Line> read_step1_line(const QString& line) {
  // Ten digits and a letter are the least a line can have; this keeps flags_start from going
  // negative and back() off an empty string. A line of just that size passes only with ten zeros.
  if (line.size() < kFlagCount + 1) return std::nullopt;
  const qsizetype flags_start = line.size() - kFlagCount - 1;
  const QChar letter = line.back();
  const auto order = part_order(letter);
  if (!order) return std::nullopt;
  std::vector<Step1Part> present;
  for (int i = 0; i < kFlagCount; ++i) {
    const QChar flag = line[flags_start + i];
    if (flag == QLatin1Char('1'))
      present.push_back((*order)[static_cast<std::size_t>(i)]);
    else if (flag != QLatin1Char('0'))
      return std::nullopt;
  }
  const auto pairs = brace_pairs(line, flags_start);
  // Equal counts let the loop below index both lists with one i. For "{Smith}{2001}0110000000m"
  // flags_start is 13 and the ones stand for Authors and Year, so the pieces are Authors at 0,
  // length 7, and Year at 7, length 6.
  if (!pairs || pairs->size() != present.size()) return std::nullopt;
  Step1Line layout;
  layout.flags_start = flags_start;
  layout.year_letter = letter;
  for (std::size_t i = 0; i < pairs->size(); ++i)
    layout.pieces.push_back({present[i], (*pairs)[i].start, (*pairs)[i].length});
  return layout;
}

QString step1_part_name(Step1Part part) {
  switch (part) {
    case Step1Part::Numbering:
      return QStringLiteral("numbering");
    case Step1Part::Authors:
      return QStringLiteral("authors");
    case Step1Part::Year:
      return QStringLiteral("year");
    case Step1Part::Title:
      return QStringLiteral("title");
    case Step1Part::JournalSeparator:
      return QStringLiteral("separator before the journal");
    case Step1Part::Journal:
      return QStringLiteral("journal");
    case Step1Part::VolumeSeparator:
      return QStringLiteral("separator before the volume");
    case Step1Part::Volume:
      return QStringLiteral("volume");
    case Step1Part::Pages:
      return QStringLiteral("pages");
    case Step1Part::Doi:
      return QStringLiteral("DOI");
  }
  // Reached only by a value outside the enumeration; without a default label the compiler can warn
  // when a new part has no name.
  return {};
}

QString year_letter_meaning(QChar letter) {
  switch (letter.unicode()) {
    case 'm':
      return QStringLiteral("the year stood after the authors");
    case 't':
      return QStringLiteral("the year stood at the end");
    case 'j':
      return QStringLiteral("the year stood after the journal");
    case 'v':
      return QStringLiteral("the year stood after the volume");
    default:
      return {};
  }
}

std::optional<Step1Piece> step1_piece_at(const Step1Line& line, qsizetype position) {
  for (const Step1Piece& piece : line.pieces) {
    // The end is exclusive, so the closing brace still belongs to its piece and the next position
    // does not.
    if (position >= piece.start && position < piece.start + piece.length) return piece;
  }
  return std::nullopt;
}

}  // namespace bramblet

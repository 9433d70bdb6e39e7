/*
 * Supplies the text that a chosen value writes into a reference, read from the member's table row
 * through row_of, which throws for a value outside the set. The returned views point into static
 * tables; format_year, format_range and style assemble new strings from these pieces.
 */
#include "options/text_operations.hpp"

namespace bramblet {

std::u32string_view text(LastSeparator separator) { return row_of(separator).inserted; }

// Relies on declaration order: the three members with parentheses are numbered 0 to 2, so a new
// one must be declared before Period.
bool has_paren(YearFormat format) { return format <= YearFormat::Paren; }

std::u32string_view terminator(YearFormat format) { return row_of(format).inserted; }

std::u32string format_year(YearFormat format, std::u32string_view year) {
  std::u32string out;
  out.reserve(year.size() + 3);  // brackets and the terminator: one allocation
  if (has_paren(format)) {
    out += U'(';
    out += year;
    out += U')';
  } else {
    out += year;
  }
  // ParenPeriod with "1998a" gives "(1998a)."; Paren has an empty terminator and ends at the
  // bracket.
  out += terminator(format);
  return out;
}

std::u32string_view format(JournalSeparator separator) { return row_of(separator).inserted; }

std::u32string_view format(VolumeSeparator separator) { return row_of(separator).inserted; }

std::u32string_view format(VolumeFormatting formatting) { return row_of(formatting).inserted; }

// front() needs a non-empty text; every PageSeparator row inserts exactly one character.
char32_t dash(PageSeparator separator) { return row_of(separator).inserted.front(); }

std::u32string format_range(PageSeparator separator, std::u32string_view first,
                            std::u32string_view last) {
  std::u32string out(first);
  out += dash(separator);
  out += last;
  return out;
}

std::u32string_view opening_tag(Style s) { return row_of(s).inserted; }
std::u32string_view closing_tag(Style s) { return row_of(s).inserted_after; }

// With Preserve or Normal both tags are empty, so the result is a plain copy of the text.
std::u32string style(Style s, std::u32string_view text) {
  std::u32string out(opening_tag(s));
  out += text;
  out += closing_tag(s);
  return out;
}

bool truth_value(CrossrefMatch match) { return match != CrossrefMatch::NotUsed; }
bool is_fuzzy(CrossrefMatch match) { return match == CrossrefMatch::Fuzzy; }

}  // namespace bramblet

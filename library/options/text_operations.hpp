// The operations that insert option values into a reference. The texts themselves are
// in the value sets' tables (value_sets.hpp), beside the display texts.
#pragma once

#include <string>
#include <string_view>

#include "options/value_sets.hpp"

namespace bramblet {

// The text placed before the last author; it ends with a space.
std::u32string_view text(LastSeparator separator);

// True for the members that put the year in parentheses (ParenColon, ParenPeriod, Paren).
bool has_paren(YearFormat format);
// What follows the year (and its closing parenthesis); empty for Paren.
std::u32string_view terminator(YearFormat format);
// The year text, letter suffix and all, in parentheses when has_paren, then the terminator.
std::u32string format_year(YearFormat format, std::u32string_view year);

// The punctuation between article title and journal name. For Unchanged this is its
// display text "Leave unchanged", which a formatter must never insert: Unchanged means
// the separator found in the reference stays as it is.
std::u32string_view format(JournalSeparator separator);
// The text between journal name and volume number.
std::u32string_view format(VolumeSeparator separator);
// The punctuation right after the volume (and issue) number.
std::u32string_view format(VolumeFormatting formatting);

// The dash between first and last page: one of U+002D, U+2010, U+2012, U+2013, U+2014.
char32_t dash(PageSeparator separator);
// First page, dash, last page; nothing else is added.
std::u32string format_range(PageSeparator separator, std::u32string_view first,
                            std::u32string_view last);

// HTML tags of a style; both empty for Preserve and Normal.
std::u32string_view opening_tag(Style s);
std::u32string_view closing_tag(Style s);
// Opening tag, text, closing tag.
std::u32string style(Style s, std::u32string_view text);

// Whether DOIs are looked up at all: false for NotUsed only.
bool truth_value(CrossrefMatch match);
// True for Fuzzy only.
bool is_fuzzy(CrossrefMatch match);

}  // namespace bramblet

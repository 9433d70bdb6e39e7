#include "options/text_operations.hpp"

#include <array>
#include <cstddef>

namespace bramblet {

namespace {

// One text per member, found by the member's number.
template <ValueSetEnum E, class T, std::size_t N>
constexpr T lookup(const std::array<T, N>& table, E member) {
  static_assert(N == static_cast<std::size_t>(member_count<E>), "one text per member");
  return table.at(static_cast<std::size_t>(member));
}

constexpr std::array<std::u32string_view, 4> kLastSeparatorTexts = {U", ", U" & ", U" and ",
                                                                    U", and "};
constexpr std::array<std::u32string_view, 6> kYearTerminators = {U":", U".", U"", U".", U":", U","};
constexpr std::array<std::u32string_view, 7> kJournalSeparatorTexts = {
    U"Leave unchanged", U".", U",", U".-", U".\u2013", U",-", U",\u2013"};
constexpr std::array<std::u32string_view, 4> kVolumeSeparatorTexts = {U" ", U".", U",", U";"};
constexpr std::array<std::u32string_view, 4> kVolumeFormattingTexts = {U":", U",", U".", U";"};
// Indexed by PageSeparator: hyphen-minus (not U+2212), hyphen, figure, en and em dash.
constexpr std::u32string_view kPageDashes = U"-\u2010\u2012\u2013\u2014";
static_assert(kPageDashes.size() == static_cast<std::size_t>(member_count<PageSeparator>));
constexpr std::array<std::u32string_view, 5> kOpeningTags = {
    U"", U"", U"<i>", U"<b>", U"<span style=\"font-variant: small-caps\">"};
constexpr std::array<std::u32string_view, 5> kClosingTags = {U"", U"", U"</i>", U"</b>",
                                                             U"</span>"};

}  // namespace

std::u32string_view text(LastSeparator separator) { return lookup(kLastSeparatorTexts, separator); }

bool has_paren(YearFormat format) { return format <= YearFormat::Paren; }

std::u32string_view terminator(YearFormat format) { return lookup(kYearTerminators, format); }

std::u32string format_year(YearFormat format, std::u32string_view year) {
  std::u32string out;
  if (has_paren(format)) {
    out += U'(';
    out += year;
    out += U')';
  } else {
    out += year;
  }
  out += terminator(format);
  return out;
}

std::u32string_view format(JournalSeparator separator) {
  return lookup(kJournalSeparatorTexts, separator);
}

std::u32string_view format(VolumeSeparator separator) {
  return lookup(kVolumeSeparatorTexts, separator);
}

std::u32string_view format(VolumeFormatting formatting) {
  return lookup(kVolumeFormattingTexts, formatting);
}

char32_t dash(PageSeparator separator) {
  return kPageDashes.at(static_cast<std::size_t>(separator));
}

std::u32string format_range(PageSeparator separator, std::u32string_view first,
                            std::u32string_view last) {
  std::u32string out(first);
  out += dash(separator);
  out += last;
  return out;
}

std::u32string_view opening_tag(Style s) { return lookup(kOpeningTags, s); }
std::u32string_view closing_tag(Style s) { return lookup(kClosingTags, s); }

std::u32string style(Style s, std::u32string_view text) {
  std::u32string out(opening_tag(s));
  out += text;
  out += closing_tag(s);
  return out;
}

bool truth_value(CrossrefMatch match) { return match != CrossrefMatch::NotUsed; }
bool is_fuzzy(CrossrefMatch match) { return match == CrossrefMatch::Fuzzy; }

}  // namespace bramblet

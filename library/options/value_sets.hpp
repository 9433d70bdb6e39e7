// The value sets of the formatting options, with their member names and display texts.
//
// Every value set is numbered from 0 without gaps, in declaration order: member 0 is the
// option's default, a member's number is its position in its drop-down list, and every
// per-member text is looked up by that number.
//
// Each value set has one table: member, name, display text and inserted text. Member
// names ("Period") and display texts (what the options panel or a terminal shows) are
// UTF-8; texts inserted into a reference are UTF-32. The operations on the inserted
// texts are in text_operations.hpp.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ports/name_form.hpp"

namespace bramblet {

enum class LastSeparator { Comma, Ampersand, And, CommaAnd };
enum class YearFormat { ParenColon, ParenPeriod, Paren, Period, Colon, Comma };
enum class JournalSeparator {
  Unchanged,
  Period,
  Comma,
  PeriodMinus,
  PeriodNDash,
  CommaMinus,
  CommaNDash
};
enum class VolumeSeparator { Space, Period, Comma, Semicolon };
// Colon first and comma before period: not the order of VolumeSeparator.
enum class VolumeFormatting { Colon, Comma, Period, Semicolon };
enum class PageSeparator { Minus, Hyphen, FigureDash, EnDash, EmDash };
enum class Style { Preserve, Normal, Italics, Bold, SmallCaps };
enum class CrossrefMatch { NotUsed, Exact, Fuzzy };

// The value type of an option: a switch (true/false) or one of the value sets.
enum class ValueType {
  Switch,
  LastSeparator,
  YearFormat,
  JournalSeparator,
  VolumeSeparator,
  VolumeFormatting,
  PageSeparator,
  Style,
  CrossrefMatch,
  NameForm
};

// One member of a value set with everything that is said about it. `inserted`
// is what the member writes into a reference (UTF-32, like all text inside);
// `inserted_after` is written after the part it applies to, for the styles
// that close a tag.
template <class E>
struct ValueRow {
  E member;
  std::string_view name;     // the member's name, "Period"
  std::string_view display;  // what the options panel or a terminal shows, UTF-8
  std::u32string_view inserted{};
  std::u32string_view inserted_after{};
};

// Per value set: its ValueType, its name and its table of members, indexed by
// member number.
template <class E>
struct ValueSetTraits;

template <>
struct ValueSetTraits<LastSeparator> {
  static constexpr ValueType type = ValueType::LastSeparator;
  static constexpr std::string_view name = "LastSeparator";
  // The list shows the texts that are inserted, spaces included; each ends
  // with a space.
  static constexpr auto rows = std::to_array<ValueRow<LastSeparator>>({
      {LastSeparator::Comma, "Comma", ", ", U", "},
      {LastSeparator::Ampersand, "Ampersand", " & ", U" & "},
      {LastSeparator::And, "And", " and ", U" and "},
      {LastSeparator::CommaAnd, "CommaAnd", ", and ", U", and "},
  });
};

template <>
struct ValueSetTraits<YearFormat> {
  static constexpr ValueType type = ValueType::YearFormat;
  static constexpr std::string_view name = "YearFormat";
  // Shown: the member's formatting of the year 1998. Inserted: the terminator
  // written after the year and its closing parenthesis.
  static constexpr auto rows = std::to_array<ValueRow<YearFormat>>({
      {YearFormat::ParenColon, "ParenColon", "(1998):", U":"},
      {YearFormat::ParenPeriod, "ParenPeriod", "(1998).", U"."},
      {YearFormat::Paren, "Paren", "(1998)", U""},
      {YearFormat::Period, "Period", "1998.", U"."},
      {YearFormat::Colon, "Colon", "1998:", U":"},
      {YearFormat::Comma, "Comma", "1998,", U","},
  });
};

template <>
struct ValueSetTraits<JournalSeparator> {
  static constexpr ValueType type = ValueType::JournalSeparator;
  static constexpr std::string_view name = "JournalSeparator";
  // Unchanged leaves the separator found in the reference; its text is what
  // format() answers but is never inserted.
  static constexpr auto rows = std::to_array<ValueRow<JournalSeparator>>({
      {JournalSeparator::Unchanged, "Unchanged", "Leave unchanged", U"Leave unchanged"},
      {JournalSeparator::Period, "Period", ".", U"."},
      {JournalSeparator::Comma, "Comma", ",", U","},
      {JournalSeparator::PeriodMinus, "PeriodMinus", ".-", U".-"},
      {JournalSeparator::PeriodNDash, "PeriodNDash", ".\u2013", U".\u2013"},
      {JournalSeparator::CommaMinus, "CommaMinus", ",-", U",-"},
      {JournalSeparator::CommaNDash, "CommaNDash", ",\u2013", U",\u2013"},
  });
};

template <>
struct ValueSetTraits<VolumeSeparator> {
  static constexpr ValueType type = ValueType::VolumeSeparator;
  static constexpr std::string_view name = "VolumeSeparator";
  static constexpr auto rows = std::to_array<ValueRow<VolumeSeparator>>({
      {VolumeSeparator::Space, "Space", " ", U" "},
      {VolumeSeparator::Period, "Period", ".", U"."},
      {VolumeSeparator::Comma, "Comma", ",", U","},
      {VolumeSeparator::Semicolon, "Semicolon", ";", U";"},
  });
};

template <>
struct ValueSetTraits<VolumeFormatting> {
  static constexpr ValueType type = ValueType::VolumeFormatting;
  static constexpr std::string_view name = "VolumeFormatting";
  static constexpr auto rows = std::to_array<ValueRow<VolumeFormatting>>({
      {VolumeFormatting::Colon, "Colon", ":", U":"},
      {VolumeFormatting::Comma, "Comma", ",", U","},
      {VolumeFormatting::Period, "Period", ".", U"."},
      {VolumeFormatting::Semicolon, "Semicolon", ";", U";"},
  });
};

template <>
struct ValueSetTraits<PageSeparator> {
  static constexpr ValueType type = ValueType::PageSeparator;
  static constexpr std::string_view name = "PageSeparator";
  // Each display text ends with the dash that the member inserts; Minus is
  // the hyphen-minus, not U+2212.
  static constexpr auto rows = std::to_array<ValueRow<PageSeparator>>({
      {PageSeparator::Minus, "Minus", "Minus sign: -", U"-"},
      {PageSeparator::Hyphen, "Hyphen", "Hyphen: \u2010", U"\u2010"},
      {PageSeparator::FigureDash, "FigureDash", "Figure dash: \u2012", U"\u2012"},
      {PageSeparator::EnDash, "EnDash", "En dash: \u2013", U"\u2013"},
      {PageSeparator::EmDash, "EmDash", "Em dash: \u2014", U"\u2014"},
  });
};

template <>
struct ValueSetTraits<Style> {
  static constexpr ValueType type = ValueType::Style;
  static constexpr std::string_view name = "Style";
  // Inserted: the opening and the closing tag around the styled part.
  static constexpr auto rows = std::to_array<ValueRow<Style>>({
      {Style::Preserve, "Preserve", "preserve"},
      {Style::Normal, "Normal", "normal"},
      {Style::Italics, "Italics", "italics", U"<i>", U"</i>"},
      {Style::Bold, "Bold", "bold", U"<b>", U"</b>"},
      {Style::SmallCaps, "SmallCaps", "small caps", U"<span style=\"font-variant: small-caps\">",
       U"</span>"},
  });
};

template <>
struct ValueSetTraits<CrossrefMatch> {
  static constexpr ValueType type = ValueType::CrossrefMatch;
  static constexpr std::string_view name = "CrossrefMatch";
  static constexpr auto rows = std::to_array<ValueRow<CrossrefMatch>>({
      {CrossrefMatch::NotUsed, "NotUsed", "No DOI retrieval"},
      {CrossrefMatch::Exact, "Exact", "Retrieve DOIs by strict title match"},
      {CrossrefMatch::Fuzzy, "Fuzzy", "Retrieve DOIs by fuzzy title match"},
  });
};

// The journal list owns the texts of its name forms.
template <>
struct ValueSetTraits<NameForm> {
  static constexpr ValueType type = ValueType::NameForm;
  static constexpr std::string_view name = "NameForm";
  static constexpr auto rows = [] {
    std::array<ValueRow<NameForm>, N_NAME_FORMS> out{};
    for (std::size_t i = 0; i < N_NAME_FORMS; ++i)
      out[i] = {kNameFormTable[i].form, kNameFormTable[i].name, kNameFormTable[i].display};
    return out;
  }();
};

template <class E>
concept ValueSetEnum = requires {
  { ValueSetTraits<E>::type } -> std::convertible_to<ValueType>;
};

template <ValueSetEnum E>
inline constexpr int member_count = static_cast<int>(std::size(ValueSetTraits<E>::rows));

namespace detail {
template <ValueSetEnum E>
constexpr bool rows_in_member_order() {
  for (std::size_t i = 0; i < std::size(ValueSetTraits<E>::rows); ++i)
    if (static_cast<std::size_t>(ValueSetTraits<E>::rows[i].member) != i) return false;
  return true;
}
// One column of a value set's table, for code that wants a list of texts.
template <ValueSetEnum E, std::string_view ValueRow<E>::*column>
inline constexpr auto column_of = [] {
  std::array<std::string_view, std::size(ValueSetTraits<E>::rows)> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = ValueSetTraits<E>::rows[i].*column;
  return out;
}();
}  // namespace detail

// A member's row; a value outside the set throws std::out_of_range.
template <ValueSetEnum E>
constexpr const ValueRow<E>& row_of(E member) {
  static_assert(detail::rows_in_member_order<E>(), "a value set's rows are indexed by member");
  return ValueSetTraits<E>::rows.at(static_cast<std::size_t>(member));
}

template <ValueSetEnum E>
constexpr std::string_view member_name(E member) {
  return row_of(member).name;
}
template <ValueSetEnum E>
constexpr std::string_view display_text(E member) {
  return row_of(member).display;
}

template <ValueSetEnum E>
constexpr bool is_member_position(int position) {
  return position >= 0 && position < member_count<E>;
}

// The member whose number is the given drop-down list position.
template <ValueSetEnum E>
E from_position(int position) {
  if (!is_member_position<E>(position)) {
    throw std::out_of_range("position " + std::to_string(position) + " is not a member of " +
                            std::string(ValueSetTraits<E>::name));
  }
  return static_cast<E>(position);
}

// The same tables reached by ValueType, for code that walks the option table. A switch
// counts as a set of two: "false" (0) and "true" (1).
struct ValueTypeInfo {
  ValueType type;
  std::string_view name;  // "switch", or the value set's name
  std::span<const std::string_view> member_names;
  std::span<const std::string_view> display_texts;
};

namespace detail {
inline constexpr std::array<std::string_view, 2> kSwitchNames = {"false", "true"};
template <ValueSetEnum E>
constexpr ValueTypeInfo value_type_info_of() {
  return {ValueSetTraits<E>::type, ValueSetTraits<E>::name, column_of<E, &ValueRow<E>::name>,
          column_of<E, &ValueRow<E>::display>};
}
}  // namespace detail

inline constexpr auto kValueTypeTable = std::to_array<ValueTypeInfo>({
    {ValueType::Switch, "switch", detail::kSwitchNames, detail::kSwitchNames},
    detail::value_type_info_of<LastSeparator>(),
    detail::value_type_info_of<YearFormat>(),
    detail::value_type_info_of<JournalSeparator>(),
    detail::value_type_info_of<VolumeSeparator>(),
    detail::value_type_info_of<VolumeFormatting>(),
    detail::value_type_info_of<PageSeparator>(),
    detail::value_type_info_of<Style>(),
    detail::value_type_info_of<CrossrefMatch>(),
    detail::value_type_info_of<NameForm>(),
});
inline constexpr std::size_t N_VALUE_TYPES = std::size(kValueTypeTable);

static_assert(
    [] {
      for (std::size_t i = 0; i < N_VALUE_TYPES; ++i)
        if (static_cast<std::size_t>(kValueTypeTable[i].type) != i) return false;
      return true;
    }(),
    "kValueTypeTable must be indexed by ValueType");

constexpr const ValueTypeInfo& value_type_info(ValueType type) {
  return kValueTypeTable.at(static_cast<std::size_t>(type));
}

// Number of values an option of this type can take (2 for a switch).
constexpr int value_count(ValueType type) {
  return static_cast<int>(value_type_info(type).member_names.size());
}

}  // namespace bramblet

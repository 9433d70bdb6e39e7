// The value sets of the formatting options, with their member names and display texts.
//
// Every value set is numbered from 0 without gaps, in declaration order: member 0 is the
// option's default, a member's number is its position in its drop-down list, and every
// per-member text is looked up by that number.
//
// Encodings: member names ("Period") and display texts (what the options panel or a
// terminal shows) are UTF-8 std::string_view. Texts that are inserted into a reference
// are UTF-32 and live in text_operations.hpp.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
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
inline constexpr std::size_t N_VALUE_TYPES = 10;

// Per value set: its ValueType, its name, and its members' names and display texts,
// indexed by member number.
template <class E>
struct ValueSetTraits;

template <>
struct ValueSetTraits<LastSeparator> {
  static constexpr ValueType type = ValueType::LastSeparator;
  static constexpr std::string_view name = "LastSeparator";
  static constexpr std::array<std::string_view, 4> member_names = {"Comma", "Ampersand", "And",
                                                                   "CommaAnd"};
  // The same texts as those inserted, spaces included.
  static constexpr std::array<std::string_view, 4> display_texts = {", ", " & ", " and ", ", and "};
};

template <>
struct ValueSetTraits<YearFormat> {
  static constexpr ValueType type = ValueType::YearFormat;
  static constexpr std::string_view name = "YearFormat";
  static constexpr std::array<std::string_view, 6> member_names = {
      "ParenColon", "ParenPeriod", "Paren", "Period", "Colon", "Comma"};
  // Each member's formatting of the year 1998.
  static constexpr std::array<std::string_view, 6> display_texts = {"(1998):", "(1998).", "(1998)",
                                                                    "1998.",   "1998:",   "1998,"};
};

template <>
struct ValueSetTraits<JournalSeparator> {
  static constexpr ValueType type = ValueType::JournalSeparator;
  static constexpr std::string_view name = "JournalSeparator";
  static constexpr std::array<std::string_view, 7> member_names = {
      "Unchanged", "Period", "Comma", "PeriodMinus", "PeriodNDash", "CommaMinus", "CommaNDash"};
  static constexpr std::array<std::string_view, 7> display_texts = {
      "Leave unchanged", ".", ",", ".-", ".\u2013", ",-", ",\u2013"};
};

template <>
struct ValueSetTraits<VolumeSeparator> {
  static constexpr ValueType type = ValueType::VolumeSeparator;
  static constexpr std::string_view name = "VolumeSeparator";
  static constexpr std::array<std::string_view, 4> member_names = {"Space", "Period", "Comma",
                                                                   "Semicolon"};
  static constexpr std::array<std::string_view, 4> display_texts = {" ", ".", ",", ";"};
};

template <>
struct ValueSetTraits<VolumeFormatting> {
  static constexpr ValueType type = ValueType::VolumeFormatting;
  static constexpr std::string_view name = "VolumeFormatting";
  static constexpr std::array<std::string_view, 4> member_names = {"Colon", "Comma", "Period",
                                                                   "Semicolon"};
  static constexpr std::array<std::string_view, 4> display_texts = {":", ",", ".", ";"};
};

template <>
struct ValueSetTraits<PageSeparator> {
  static constexpr ValueType type = ValueType::PageSeparator;
  static constexpr std::string_view name = "PageSeparator";
  static constexpr std::array<std::string_view, 5> member_names = {"Minus", "Hyphen", "FigureDash",
                                                                   "EnDash", "EmDash"};
  // Each text ends with the character that the member inserts.
  static constexpr std::array<std::string_view, 5> display_texts = {
      "Minus sign: -", "Hyphen: \u2010", "Figure dash: \u2012", "En dash: \u2013",
      "Em dash: \u2014"};
};

template <>
struct ValueSetTraits<Style> {
  static constexpr ValueType type = ValueType::Style;
  static constexpr std::string_view name = "Style";
  static constexpr std::array<std::string_view, 5> member_names = {"Preserve", "Normal", "Italics",
                                                                   "Bold", "SmallCaps"};
  static constexpr std::array<std::string_view, 5> display_texts = {"preserve", "normal", "italics",
                                                                    "bold", "small caps"};
};

template <>
struct ValueSetTraits<CrossrefMatch> {
  static constexpr ValueType type = ValueType::CrossrefMatch;
  static constexpr std::string_view name = "CrossrefMatch";
  static constexpr std::array<std::string_view, 3> member_names = {"NotUsed", "Exact", "Fuzzy"};
  static constexpr std::array<std::string_view, 3> display_texts = {
      "No DOI retrieval", "Retrieve DOIs by strict title match",
      "Retrieve DOIs by fuzzy title match"};
};

template <>
struct ValueSetTraits<NameForm> {
  static constexpr ValueType type = ValueType::NameForm;
  static constexpr std::string_view name = "NameForm";
  static constexpr std::array<std::string_view, N_NAME_FORMS> member_names = kNameFormMembers;
  static constexpr std::array<std::string_view, N_NAME_FORMS> display_texts = kNameFormDisplay;
};

template <class E>
concept ValueSetEnum = requires {
  { ValueSetTraits<E>::type } -> std::convertible_to<ValueType>;
};

template <ValueSetEnum E>
inline constexpr int member_count = static_cast<int>(ValueSetTraits<E>::member_names.size());

// Texts of a member; a value outside the set throws std::out_of_range.
template <ValueSetEnum E>
constexpr std::string_view member_name(E member) {
  return ValueSetTraits<E>::member_names.at(static_cast<std::size_t>(member));
}
template <ValueSetEnum E>
constexpr std::string_view display_text(E member) {
  return ValueSetTraits<E>::display_texts.at(static_cast<std::size_t>(member));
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
  std::string_view name;  // "switch", or the value set's name
  std::span<const std::string_view> member_names;
  std::span<const std::string_view> display_texts;
};

namespace detail {
inline constexpr std::array<std::string_view, 2> kSwitchNames = {"false", "true"};
template <ValueSetEnum E>
constexpr ValueTypeInfo value_type_info_of() {
  return {ValueSetTraits<E>::name, ValueSetTraits<E>::member_names,
          ValueSetTraits<E>::display_texts};
}
}  // namespace detail

inline constexpr std::array<ValueTypeInfo, N_VALUE_TYPES> kValueTypeTable = {{
    {"switch", detail::kSwitchNames, detail::kSwitchNames},
    detail::value_type_info_of<LastSeparator>(),
    detail::value_type_info_of<YearFormat>(),
    detail::value_type_info_of<JournalSeparator>(),
    detail::value_type_info_of<VolumeSeparator>(),
    detail::value_type_info_of<VolumeFormatting>(),
    detail::value_type_info_of<PageSeparator>(),
    detail::value_type_info_of<Style>(),
    detail::value_type_info_of<CrossrefMatch>(),
    detail::value_type_info_of<NameForm>(),
}};

constexpr const ValueTypeInfo& value_type_info(ValueType type) {
  return kValueTypeTable.at(static_cast<std::size_t>(type));
}

// Number of values an option of this type can take (2 for a switch).
constexpr int value_count(ValueType type) {
  return static_cast<int>(value_type_info(type).member_names.size());
}

}  // namespace bramblet

// The formatting options: for each its name, value type, description and panel group,
// in panel order. The options panel and the command line are generated from these
// tables. Texts are UTF-8.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "options/value_sets.hpp"

namespace bramblet {

// The groups of the options panel, in panel order.
enum class OptionGroup { AuthorsAndYear, PageRangeAndVolume, JournalName, HTML, Other };

// The options, in panel order.
enum class Options {
  ProcessAuthorsAndYear,
  InitialsBefore,
  InitialsNoPeriod,
  LastNameSep,
  YearFormat,
  ProcessPageRangeVolume,
  VolumeSeparator,
  RemoveIssue,
  VolumeFormatting,
  PageRangeSeparator,
  ProcessJournalName,
  JournalSeparator,
  JournalNameForm,
  HtmlFormat,
  SurnameStyle,
  JournalStyle,
  VolumeStyle,
  KeepNumbering,
  RemoveDoi,
  CrossrefAPI
};

struct OptionInfo {
  Options option;
  std::string_view name;  // the member's name, "YearFormat"
  ValueType type;
  std::string_view description;  // shown beside the option's control, exactly as stored
  OptionGroup group;
};

// Indexed by Options. Descriptions are kept as written, including the capital J of
// "Separate Journal name with:" and the missing colon of "Use as page range separator".
inline constexpr auto kOptionTable = std::to_array<OptionInfo>({
    {Options::ProcessAuthorsAndYear, "ProcessAuthorsAndYear", ValueType::Switch,
     "Convert authors and year of publication", OptionGroup::AuthorsAndYear},
    {Options::InitialsBefore, "InitialsBefore", ValueType::Switch,
     "Place initials before surname (except first name)", OptionGroup::AuthorsAndYear},
    {Options::InitialsNoPeriod, "InitialsNoPeriod", ValueType::Switch,
     "Write initials without abbreviating period", OptionGroup::AuthorsAndYear},
    {Options::LastNameSep, "LastNameSep", ValueType::LastSeparator,
     "Precede last name with:", OptionGroup::AuthorsAndYear},
    {Options::YearFormat, "YearFormat", ValueType::YearFormat,
     "Format year as:", OptionGroup::AuthorsAndYear},
    {Options::ProcessPageRangeVolume, "ProcessPageRangeVolume", ValueType::Switch,
     "Convert page range and volume/issue number", OptionGroup::PageRangeAndVolume},
    {Options::VolumeSeparator, "VolumeSeparator", ValueType::VolumeSeparator,
     "Separate volume number with:", OptionGroup::PageRangeAndVolume},
    {Options::RemoveIssue, "RemoveIssue", ValueType::Switch, "Remove issue number",
     OptionGroup::PageRangeAndVolume},
    {Options::VolumeFormatting, "VolumeFormatting", ValueType::VolumeFormatting,
     "Format volume number (and issue number) with:", OptionGroup::PageRangeAndVolume},
    {Options::PageRangeSeparator, "PageRangeSeparator", ValueType::PageSeparator,
     "Use as page range separator", OptionGroup::PageRangeAndVolume},
    {Options::ProcessJournalName, "ProcessJournalName", ValueType::Switch, "Convert journal name",
     OptionGroup::JournalName},
    {Options::JournalSeparator, "JournalSeparator", ValueType::JournalSeparator,
     "Separate Journal name with:", OptionGroup::JournalName},
    {Options::JournalNameForm, "JournalNameForm", ValueType::NameForm,
     "Represent journal name as:", OptionGroup::JournalName},
    {Options::HtmlFormat, "HtmlFormat", ValueType::Switch, "HTML format", OptionGroup::HTML},
    {Options::SurnameStyle, "SurnameStyle", ValueType::Style, "Style authors' surnames",
     OptionGroup::HTML},
    {Options::JournalStyle, "JournalStyle", ValueType::Style, "Style journal name",
     OptionGroup::HTML},
    {Options::VolumeStyle, "VolumeStyle", ValueType::Style, "Style volume number",
     OptionGroup::HTML},
    {Options::KeepNumbering, "KeepNumbering", ValueType::Switch, "Keep numbering of references",
     OptionGroup::Other},
    {Options::RemoveDoi, "RemoveDoi", ValueType::Switch, "Remove doi", OptionGroup::Other},
    {Options::CrossrefAPI, "CrossrefAPI", ValueType::CrossrefMatch,
     "Retrieve missing DOIs from Crossref", OptionGroup::Other},
});
inline constexpr std::size_t N_OPTIONS = std::size(kOptionTable);

// Every option, in table order, for range-for loops.
inline constexpr std::array<Options, N_OPTIONS> kOptions = [] {
  std::array<Options, N_OPTIONS> all{};
  for (std::size_t i = 0; i < N_OPTIONS; ++i) all[i] = kOptionTable[i].option;
  return all;
}();

constexpr bool option_table_in_enum_order() {
  for (std::size_t i = 0; i < N_OPTIONS; ++i) {
    if (static_cast<std::size_t>(kOptionTable[i].option) != i) return false;
  }
  return true;
}
static_assert(option_table_in_enum_order(), "kOptionTable must be indexed by Options");

// A value outside the enumeration throws std::out_of_range.
constexpr const OptionInfo& option_info(Options option) {
  return kOptionTable.at(static_cast<std::size_t>(option));
}
constexpr ValueType type(Options option) { return option_info(option).type; }
constexpr std::string_view description(Options option) { return option_info(option).description; }
constexpr OptionGroup option_group(Options option) { return option_info(option).group; }
constexpr std::string_view option_name(Options option) { return option_info(option).name; }
constexpr bool is_switch(Options option) { return type(option) == ValueType::Switch; }

struct OptionGroupInfo {
  OptionGroup group;
  std::string_view name;   // the member's name, "AuthorsAndYear"
  std::string_view title;  // empty where the group's primary switch takes its place
};

inline constexpr auto kOptionGroupTable = std::to_array<OptionGroupInfo>({
    {OptionGroup::AuthorsAndYear, "AuthorsAndYear", ""},
    {OptionGroup::PageRangeAndVolume, "PageRangeAndVolume", ""},
    {OptionGroup::JournalName, "JournalName", ""},
    {OptionGroup::HTML, "HTML", "HTML options"},
    {OptionGroup::Other, "Other", "Other conversions"},
});
inline constexpr std::size_t N_OPTION_GROUPS = std::size(kOptionGroupTable);

static_assert(
    [] {
      for (std::size_t i = 0; i < N_OPTION_GROUPS; ++i) {
        if (static_cast<std::size_t>(kOptionGroupTable[i].group) != i) return false;
      }
      return true;
    }(),
    "kOptionGroupTable must be indexed by OptionGroup");

constexpr std::string_view title(OptionGroup group) {
  return kOptionGroupTable.at(static_cast<std::size_t>(group)).title;
}
constexpr std::string_view group_name(OptionGroup group) {
  return kOptionGroupTable.at(static_cast<std::size_t>(group)).name;
}

// The switches that start out true.
inline constexpr auto options_on_by_default = std::to_array<Options>(
    {Options::ProcessAuthorsAndYear, Options::ProcessPageRangeVolume, Options::ProcessJournalName});
// The switch that heads its group in the panel, in place of the group's title. The same
// members as options_on_by_default today, but a separate set with its own meaning.
inline constexpr auto primary_options = std::to_array<Options>(
    {Options::ProcessAuthorsAndYear, Options::ProcessPageRangeVolume, Options::ProcessJournalName});

constexpr bool is_on_by_default(Options option) {
  return std::find(options_on_by_default.begin(), options_on_by_default.end(), option) !=
         options_on_by_default.end();
}
constexpr bool is_primary(Options option) {
  return std::find(primary_options.begin(), primary_options.end(), option) != primary_options.end();
}

}  // namespace bramblet

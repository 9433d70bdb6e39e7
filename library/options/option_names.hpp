// Options and their values by name, for the command line: "YearFormat=Period",
// "HtmlFormat=true". Names are the enumeration members' names, matched exactly.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "options/option_table.hpp"
#include "options/options_dict.hpp"

namespace bramblet {

// A name or an assignment that does not denote an option or a value. The message
// lists the valid names.
class OptionNameError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

std::optional<Options> find_option(std::string_view name);
// "YearFormat" gives Options::YearFormat; an unknown name throws OptionNameError.
Options option_by_name(std::string_view name);

// The member number (0/1 for "false"/"true" of a switch) named by a value of the option.
std::optional<int> find_value(Options option, std::string_view name);
// Throws OptionNameError naming the option and its valid values.
int value_by_name(Options option, std::string_view name);
// The name of a value of the option: "true", "Period"; std::out_of_range when invalid.
std::string_view value_name(Options option, int raw);

// Applies "NAME=VALUE"; throws OptionNameError for a malformed assignment, an unknown
// option or a value the option does not have, leaving the options unchanged.
void apply_assignment(OptionsDict& options, std::string_view assignment);

// One line about an option for a listing: name, description, value type, values and
// default, for instance
//   YearFormat: "Format year as:" (YearFormat: ParenColon, ParenPeriod, Paren, Period,
//   Colon, Comma; default ParenColon)
// (on one line), or
//   HtmlFormat: "HTML format" (switch: false, true; default false)
std::string describe_option(Options option);

}  // namespace bramblet

/*
 * Turns option and value names into enumeration members and numbers, and back, by linear search of
 * the constant tables. The find_ functions answer nullopt for an unknown name; the _by_name
 * functions wrap them and throw with the list of valid names instead. apply_assignment runs both
 * lookups before it touches the caller's OptionsDict, so a failing one changes nothing.
 */
#include "options/option_names.hpp"

#include <span>

namespace bramblet {

namespace {

std::string join(std::span<const std::string_view> names) {
  std::string out;
  for (std::string_view name : names) {
    // Tests the text so far, not the position: an empty name at the front would get no comma after
    // it.
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

std::string all_option_names() {
  std::array<std::string_view, N_OPTIONS> names{};
  for (std::size_t i = 0; i < N_OPTIONS; ++i) names[i] = kOptionTable[i].name;
  return join(names);
}

// The span points into a static column array, so it outlives the call. Position in it is the
// value's number.
std::span<const std::string_view> value_names(Options option) {
  return value_type_info(type(option)).member_names;
}

}  // namespace

std::optional<Options> find_option(std::string_view name) {
  for (const OptionInfo& info : kOptionTable) {
    if (info.name == name) return info.option;
  }
  return std::nullopt;
}

Options option_by_name(std::string_view name) {
  if (auto option = find_option(name)) return *option;
  throw OptionNameError("unknown option \"" + std::string(name) +
                        "\"; valid options: " + all_option_names());
}

std::optional<int> find_value(Options option, std::string_view name) {
  const auto names = value_names(option);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // For YearFormat, "Period" is found at index 3, which is also the number of
    // YearFormat::Period.
    if (names[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

int value_by_name(Options option, std::string_view name) {
  if (auto value = find_value(option, name)) return *value;
  throw OptionNameError("invalid value \"" + std::string(name) + "\" for option " +
                        std::string(option_name(option)) +
                        "; valid values: " + join(value_names(option)));
}

std::string_view value_name(Options option, int raw) {
  const auto names = value_names(option);
  if (raw < 0 || static_cast<std::size_t>(raw) >= names.size()) {
    throw std::out_of_range(std::to_string(raw) + " is not a value of option " +
                            std::string(option_name(option)));
  }
  return names[static_cast<std::size_t>(raw)];
}

void apply_assignment(OptionsDict& options, std::string_view assignment) {
  // Splits at the first '=': in "YearFormat=Period" eq is 10, giving "YearFormat" and "Period". A
  // second '=' stays in the value, and spaces are not trimmed, so either makes the exact match
  // fail.
  const std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos) {
    throw OptionNameError("expected NAME=VALUE, got \"" + std::string(assignment) + "\"");
  }
  const Options option = option_by_name(assignment.substr(0, eq));
  const int value = value_by_name(option, assignment.substr(eq + 1));
  options.set(option, value);
}

std::string describe_option(Options option) {
  const OptionInfo& info = option_info(option);
  std::string line(info.name);
  line += ": \"";
  line += info.description;
  line += "\" (";
  line += value_type_info(info.type).name;
  line += ": ";
  line += join(value_names(option));
  line += "; default ";
  // The default is read from a fresh default_options(), so the listing follows the real defaults.
  line += value_name(option, default_options().raw(option));
  line += ")";
  return line;
}

}  // namespace bramblet

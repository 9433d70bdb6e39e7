/*
 * Keeps one int per option, at the option's enumeration position. The set overloads and set_flag
 * all end in set(Options, int), which checks the range, so a stored value can later serve as a
 * table index. default_options fills a zeroed object through the same check.
 */
#include "options/options_dict.hpp"

#include <string>

namespace bramblet {

std::size_t OptionsDict::index(Options option) {
  const auto i = static_cast<std::size_t>(option);
  // A negative enumeration value becomes a huge unsigned number, so this one comparison rejects
  // both ends.
  if (i >= N_OPTIONS) {
    throw std::out_of_range("not an option: " + std::to_string(i));
  }
  return i;
}

void OptionsDict::require_type(Options option, ValueType expected) {
  const ValueType actual = type(option);
  if (actual != expected) {
    throw OptionTypeMismatch("option " + std::string(option_name(option)) + " holds a " +
                             std::string(value_type_info(actual).name) + ", not a " +
                             std::string(value_type_info(expected).name));
  }
}

bool OptionsDict::flag(Options option) const {
  require_type(option, ValueType::Switch);
  return raw(option) != 0;
}

void OptionsDict::set(Options option, int raw) {
  const std::size_t i = index(option);
  // value_count is 2 for a switch, allowing 0 and 1, and 6 for YearFormat, allowing 0 to 5.
  if (raw < 0 || raw >= value_count(type(option))) {
    throw std::out_of_range(std::to_string(raw) + " is not a value of option " +
                            std::string(option_name(option)));
  }
  values_[i] = raw;
}

void OptionsDict::set_flag(Options option, bool value) {
  // Without this check, true on YearFormat would pass the range test and store 1, ParenPeriod.
  require_type(option, ValueType::Switch);
  set(option, value ? 1 : 0);
}

std::array<OptionValue, N_OPTIONS> OptionsDict::entries() const {
  std::array<OptionValue, N_OPTIONS> out{};
  // Pairing by i relies on kOptionTable being in enumeration order, which option_table.hpp asserts
  // at compile time.
  for (std::size_t i = 0; i < N_OPTIONS; ++i) out[i] = {kOptions[i], values_[i]};
  return out;
}

OptionsDict default_options() {
  OptionsDict options;
  for (const OptionInfo& info : kOptionTable) {
    // Every value type is a switch or a value set numbered from 0, so no other case.
    if (info.type == ValueType::Switch) {
      options.set(info.option, is_on_by_default(info.option) ? 1 : 0);
    } else {
      options.set(info.option, 0);
    }
  }
  return options;
}

}  // namespace bramblet

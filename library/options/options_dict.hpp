// The value of every formatting option for one run.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

#include "options/option_table.hpp"
#include "options/value_sets.hpp"

namespace bramblet {

// Asking an option for a value of the wrong type (a flag of a value-set option, or a
// member of another value set): a programming error.
class OptionTypeMismatch : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct OptionValue {
  Options option;
  int value;  // 0/1 for a switch, the member's number otherwise
  friend bool operator==(const OptionValue&, const OptionValue&) = default;
};

// Always holds all twenty options: the only way to make one is default_options(), which
// the caller then changes with set() before handing it on.
class OptionsDict {
 public:
  // The value of a switch; OptionTypeMismatch for any other option.
  bool flag(Options option) const;

  // The value of an option whose value set is E; OptionTypeMismatch otherwise.
  template <ValueSetEnum E>
  E get(Options option) const {
    require_type(option, ValueSetTraits<E>::type);
    return static_cast<E>(raw(option));
  }

  // 0/1 for a switch, the member's number otherwise.
  int raw(Options option) const { return values_.at(index(option)); }

  // Sets a switch (0/1) or a member number (a panel list position); a value outside
  // the option's range throws std::out_of_range.
  void set(Options option, int raw);
  void set_flag(Options option, bool value);
  template <ValueSetEnum E>
  void set(Options option, E member) {
    require_type(option, ValueSetTraits<E>::type);
    set(option, static_cast<int>(member));
  }

  // Every option with its value, in table order.
  std::array<OptionValue, N_OPTIONS> entries() const;

  friend bool operator==(const OptionsDict&, const OptionsDict&) = default;

 private:
  OptionsDict() = default;
  friend OptionsDict default_options();

  static std::size_t index(Options option);
  static void require_type(Options option, ValueType expected);

  std::array<int, N_OPTIONS> values_{};
};

// Switches in options_on_by_default are true, the others false; every value-set option
// takes its member numbered 0.
OptionsDict default_options();

}  // namespace bramblet

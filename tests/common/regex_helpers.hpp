// Substitution and splitting on top of Regex::find_all: the program needs
// neither, the tests state expected results with them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/regex.hpp"

namespace bramblet::testing {

// Every match replaced by the literal replacement text.
inline std::u32string substitute(const Regex& regex, std::u32string_view subject,
                                 std::u32string_view replacement) {
  std::u32string out;
  std::size_t last = 0;
  for (const auto& m : regex.find_all(subject)) {
    out.append(subject.substr(last, m.start() - last));
    out += replacement;
    last = m.end();
  }
  out.append(subject.substr(last));
  return out;
}

// The text between matches, like Python's re.split without groups.
inline std::vector<std::u32string> split(const Regex& regex, std::u32string_view subject) {
  std::vector<std::u32string> out;
  std::size_t last = 0;
  for (const auto& m : regex.find_all(subject)) {
    out.emplace_back(subject.substr(last, m.start() - last));
    last = m.end();
  }
  out.emplace_back(subject.substr(last));
  return out;
}

}  // namespace bramblet::testing

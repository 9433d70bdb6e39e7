// The loaded journal list: the four name forms of every journal, in file order.
// The names are not stored twice: they are read back from the matcher, whose
// pattern 4 × row + form is the name of that form in that row.
#pragma once

#include <cstddef>
#include <string>

#include "journals/multi_pattern_matcher.hpp"
#include "ports/name_form.hpp"

namespace bramblet {

class JournalTable {
 public:
  // Valid while the matcher lives.
  explicit JournalTable(const MultiPatternMatcher& matcher) : matcher_(&matcher) {}

  std::size_t size() const { return matcher_->pattern_count() / N_NAME_FORMS; }
  bool empty() const { return size() == 0; }

  // The four names of a row.
  JournalNames operator[](std::size_t row) const {
    JournalNames names;
    for (std::size_t f = 0; f < N_NAME_FORMS; ++f)
      names[f] = matcher_->pattern(row * N_NAME_FORMS + f);
    return names;
  }
  std::u32string name(std::size_t row, NameForm form) const {
    return matcher_->pattern(row * N_NAME_FORMS + static_cast<std::size_t>(form));
  }

 private:
  const MultiPatternMatcher* matcher_;
};

}  // namespace bramblet

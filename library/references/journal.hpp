// A journal with its name in each of the four forms.
#pragma once

#include "ports/name_form.hpp"

namespace bramblet {

struct Journal {
  JournalNames name;

  const std::u32string& in_form(NameForm form) const {
    return name[static_cast<std::size_t>(form)];
  }
  friend bool operator==(const Journal&, const Journal&) = default;
};

}  // namespace bramblet

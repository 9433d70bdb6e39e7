// What the line parser needs from a journal list: the journal name found in a
// piece of text, with all four forms of that journal's name.
#pragma once

#include <optional>
#include <string_view>

#include "journals/name_form.hpp"
#include "text/span.hpp"

namespace bramblet {

struct JournalHit {
  JournalNames names;  // every form, each non-empty
  Span span;           // where the name lies, in positions of the given text
};

class JournalFinder {
 public:
  virtual ~JournalFinder() = default;
  // Nothing when no journal name occurs in the text.
  virtual std::optional<JournalHit> extract_journal(std::u32string_view text) const = 0;
};

}  // namespace bramblet

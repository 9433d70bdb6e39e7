// What the line parser needs from a journal list: the journal name found in a
// piece of text, with all four forms of that journal's name.
#pragma once

#include <optional>
#include <string_view>

#include "ports/name_form.hpp"
#include "text/span.hpp"
#include "text/unicode.hpp"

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
  // The longest whole-word name that starts exactly at `position`, with its
  // span in positions of `text`; nothing when no name starts there. This
  // default asks extract_journal about each possible end; lists override it.
  virtual std::optional<JournalHit> journal_at(std::u32string_view text,
                                               std::size_t position) const {
    if (position >= text.size()) return std::nullopt;
    if (position > 0 && unicode::is_word(text[position - 1]) && unicode::is_word(text[position]))
      return std::nullopt;
    for (std::size_t end = text.size(); end > position; --end) {
      if (end < text.size() && unicode::is_word(text[end - 1]) && unicode::is_word(text[end]))
        continue;
      const auto candidate = text.substr(position, end - position);
      auto hit = extract_journal(candidate);
      if (hit && hit->span.start == 0 && hit->span.stop == candidate.size())
        return JournalHit{hit->names, Span{position, end}};
    }
    return std::nullopt;
  }
  // Where journal_at's name lies, without reading the name's forms out of the
  // list: the parser tries many places and keeps at most one.
  virtual std::optional<Span> journal_span_at(std::u32string_view text,
                                              std::size_t position) const {
    if (auto hit = journal_at(text, position)) return hit->span;
    return std::nullopt;
  }
};

}  // namespace bramblet

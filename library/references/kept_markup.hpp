// The tags of an HTML entry kept in place while its parts are rewritten.
// Every element outside the rewritten parts stays where it was; an element
// around a whole part stays around its new text; an element that reaches into
// a part from outside grows to take in the whole new text; only an element
// inside one part goes with the part's old text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "html/inline_markup.hpp"
#include "references/rich_text.hpp"
#include "text/span.hpp"

namespace bramblet {

class KeptMarkup {
 public:
  explicit KeptMarkup(const ExtractedTags& tags);

  // The plain text of the entry with every tag back in its place.
  RichText with_tags(std::u32string_view plain) const;

  // Replaces the part `span` of the plain text inside `text`, which is
  // with_tags(plain) changed only right of `span` so far.
  void replace(RichText& text, Span span, RichText replacement);

  // The start tags of the elements inside the part `span` that are open at
  // `position`, outermost first (the innermost kMaxEnclosingTags of them).
  std::vector<std::u32string_view> open_inside(Span span, std::size_t position) const;

 private:
  struct Tag {
    std::u32string_view text;
    std::size_t position = 0;  // in the plain text
    std::size_t index = 0;     // in with_tags(plain)
    std::size_t partner = kNone;
    bool opens = false;   // starts an element that a later tag ends
    bool closes = false;  // ends an element started before it
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The tags [first, last) of the record that belong to the part `span`.
  struct Range {
    std::size_t first = 0;
    std::size_t last = 0;
  };
  Range inside(Span span) const;
  std::vector<Tag> tags_;
  std::size_t limit_ = kNone;  // tags from here on have been replaced or moved
};

}  // namespace bramblet

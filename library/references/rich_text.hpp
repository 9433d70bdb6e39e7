// Text under construction that knows which of its characters are markup.
// A formatted HTML entry mixes the user's text, which must be escaped exactly
// once, with tags, which are written as they are; plain-text results write
// everything as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/span.hpp"

namespace bramblet {

class RichText {
 public:
  RichText() = default;
  explicit RichText(std::u32string_view text) { append_text(text); }

  // Room for `size` characters, so that appending up to there allocates no more.
  void reserve(std::size_t size) { chars_.reserve(size); }

  RichText& append_text(std::u32string_view text);
  RichText& append_markup(std::u32string_view markup);
  RichText& append(const RichText& other);

  // The characters of `span` replaced by `with`.
  void replace(Span span, const RichText& with);

  // Runs of white space become one space, a space right before . , ; : goes,
  // and white space at both ends is removed. Markup characters are never
  // removed.
  void normalize_and_trim();

  // Every element opened in the markup is closed and every closing tag
  // closes something: a kept tag whose partner was dropped with a rewritten
  // part would otherwise leave an element open over the rest of the document.
  void balance_tags();

  // The last character that is text, not markup; 0 when there is none.
  char32_t last_text_character() const;

  const std::u32string& characters() const { return chars_; }
  std::size_t size() const { return chars_.size(); }

  // With `escape_text`, the text characters are HTML-escaped.
  std::u32string render(bool escape_text) const&;
  // The same from a text no longer needed, whose characters are taken when
  // they need no escaping.
  std::u32string render(bool escape_text) &&;

 private:
  // Most results hold no markup at all: then no flags are kept.
  bool is_plain() const { return markup_.empty(); }
  void mark_all_as_text();

  std::u32string chars_;
  std::vector<std::uint8_t> markup_;  // 1 where the character belongs to markup; empty: none
};

}  // namespace bramblet

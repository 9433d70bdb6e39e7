// Where markup begins and ends in HTML source, read closely enough that what a
// browser takes as text is never cut into markup and markup never into text.
//
// A tag runs from "<" to the first ">" after it. Three kinds of markup may
// hold ">" and whole tags that a browser never reads as markup, so each is one
// unit, never cut:
//   - a comment, from "<!--" to the first "-->" or "--!>" ("<!-->" and
//     "<!--->" are empty comments), or to the end of the text without one;
//   - a CDATA section, from "<![CDATA[" to the first "]]>" (without one it is
//     a declaration that ends at the first ">", like a tag);
//   - an element whose content is raw text (script, style, textarea, title,
//     xmp, iframe, noembed, noframes, noscript, plaintext), from its opening
//     tag to the end of its closing tag, or to the end of the text.
// A "<" that begins no tag (a stray sign, as in "a < b") runs to the first ">"
// like a tag, unless a comment, CDATA section or raw-text element begins
// before that ">": a browser reads the stray sign as text and the unit after
// it as a unit, and so must we.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bramblet {

struct MarkupUnit {
  enum Kind { Tag, Comment, CData, RawTextElement };
  Kind kind = Tag;
  std::size_t start = 0;  // the "<"
  std::size_t end = 0;    // one past the unit's last character
  // The stretch a browser reads as no markup at all: the whole unit for a
  // comment or CDATA section, the content of a raw-text element (between its
  // opening and closing tags), else empty.
  std::size_t inert_start = 0;
  std::size_t inert_end = 0;
  // The content of textarea and title is text with character references;
  // that of the other raw-text elements is text taken literally.
  bool references_in_content = false;
};

// Reads the units of one text from front to back. Each character is looked at
// a bounded number of times however the units are laid out, so reading a whole
// text is linear in its length; `next` must be called with positions that do
// not decrease. Every decision rests on ASCII characters, so the same reading
// of UTF-8 text (Char = char, positions in bytes) finds the same units as that
// of its UTF-32 text (Char = char32_t, positions in code points).
template <class Char>
class BasicMarkupScanner {
 public:
  using View = std::basic_string_view<Char>;
  explicit BasicMarkupScanner(View text) : text_(text) {}

  // The first unit that begins at or after `from`, or nothing when the rest
  // of the text holds none.
  std::optional<MarkupUnit> next(std::size_t from);

 private:
  std::optional<MarkupUnit> unit_at(std::size_t open);
  std::optional<MarkupUnit> inert_unit_at(std::size_t open);
  // inert_unit_at, kept for the last place asked: the stray signs before a
  // unit all ask about that unit.
  const std::optional<MarkupUnit>& inert_unit(std::size_t open);
  std::size_t comment_end(std::size_t open) const;
  std::size_t raw_text_end(View name, std::size_t from) const;
  // Memoised forward searches: asked with positions that do not decrease,
  // each scans every character once.
  std::size_t first_greater_than(std::size_t from);
  std::size_t first_cdata_end(std::size_t from);
  std::size_t first_markup_start(std::size_t from);

  struct Memo {
    std::size_t from = View::npos;  // npos: nothing asked yet
    std::size_t found = View::npos;
  };

  View text_;
  Memo greater_than_;
  Memo cdata_end_;
  Memo markup_start_;
  struct InertAnswer {
    std::size_t at = View::npos;
    std::optional<MarkupUnit> unit;
  };
  InertAnswer inert_;
};

extern template class BasicMarkupScanner<char32_t>;
extern template class BasicMarkupScanner<char>;
using MarkupScanner = BasicMarkupScanner<char32_t>;
using Utf8MarkupScanner = BasicMarkupScanner<char>;

// Whether elements of this name hold raw text (letter case ignored).
bool is_raw_text_element(std::u32string_view name);

// A stretch of UTF-8 text that was overwritten, and its bytes as they were.
struct HiddenStretch {
  std::size_t start = 0;
  std::string bytes;
};

// Overwrites, byte for byte, every stretch of the UTF-8 text that a browser
// reads as no markup (comments, CDATA sections, the content of raw-text
// elements) with `replacement`, so that a search for tags never finds one
// there while positions stay those of the text. Gives the stretches
// overwritten, in order, to put them back where the text is written out.
std::vector<HiddenStretch> mask_inert_markup(std::string& text, char replacement);

}  // namespace bramblet

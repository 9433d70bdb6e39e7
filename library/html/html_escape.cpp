/*
 * Replaces the characters that HTML could read as markup or as the end of a quoted attribute value
 * with character references.
 */
#include "html/html_text.hpp"

namespace bramblet {

void append_escaped_html(std::u32string& out, std::u32string_view text) {
  out.reserve(out.size() + text.size());
  for (const char32_t c : text) {
    // Input is not checked for existing references: "&lt;" becomes "&amp;lt;", so escape text only
    // once.
    switch (c) {
      case U'&':
        out += U"&amp;";
        break;
      case U'<':
        out += U"&lt;";
        break;
      case U'>':
        out += U"&gt;";
        break;
      case U'"':
        out += U"&quot;";
        break;
      case U'\'':
        out += U"&#x27;";
        break;
      default:
        out += c;
    }
  }
}

std::u32string escape_html(std::u32string_view text) {
  std::u32string out;
  append_escaped_html(out, text);
  return out;
}

}  // namespace bramblet

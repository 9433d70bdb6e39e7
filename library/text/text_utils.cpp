#include "text/text_utils.hpp"

#include "text/unicode.hpp"

namespace bramblet {

std::u32string normalize_space(std::u32string_view text) {
  // Runs of two or more white-space characters become one space.
  std::u32string collapsed;
  collapsed.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (!unicode::is_space(text[i])) {
      collapsed.push_back(text[i++]);
      continue;
    }
    std::size_t j = i + 1;
    while (j < text.size() && unicode::is_space(text[j])) ++j;
    if (j - i >= 2)
      collapsed.push_back(U' ');
    else
      collapsed.push_back(text[i]);
    i = j;
  }
  // A space or no-break space right before . , ; : goes.
  std::u32string out;
  out.reserve(collapsed.size());
  for (std::size_t i = 0; i < collapsed.size(); ++i) {
    char32_t c = collapsed[i];
    if ((c == U' ' || c == 0x00A0 || c == 0x202F) && i + 1 < collapsed.size()) {
      char32_t next = collapsed[i + 1];
      if (next == U'.' || next == U',' || next == U';' || next == U':') continue;
    }
    out.push_back(c);
  }
  return out;
}

std::u32string replace_slice(std::u32string_view text, const Range& range,
                             std::u32string_view replacement) {
  auto r = normalize_range(range, text.size());
  if (r.step != 1) throw SliceError(range.to_string() + " does not define a string part");
  std::u32string out;
  out.reserve(text.size() + replacement.size());
  out.append(text.substr(0, r.start));
  out.append(replacement);
  out.append(text.substr(r.stop));
  return out;
}

std::u32string_view trim_end(std::u32string_view text) {
  std::size_t e = text.size();
  while (e > 0 && unicode::is_space(text[e - 1])) --e;
  return text.substr(0, e);
}

std::u32string_view trim(std::u32string_view text) {
  text = trim_end(text);
  std::size_t b = 0;
  while (b < text.size() && unicode::is_space(text[b])) ++b;
  return text.substr(b);
}

}  // namespace bramblet

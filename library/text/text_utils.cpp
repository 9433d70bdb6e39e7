#include "text/text_utils.hpp"

#include <algorithm>
#include <cstdint>

#include "text/block_scan.hpp"
#include "text/unicode.hpp"
#include "text/white_space_rule.hpp"

namespace bramblet {

namespace {

// Whether the rule keeps the block of characters at `s` as they are, judged
// from them and the one after: each is printable ASCII, or a space before a
// printable character other than a pause. False may be a false alarm (beyond
// ASCII, or where the target has no vectors for it).
bool block_kept_as_is([[maybe_unused]] const char32_t* s) {
#if defined(__SSE2__)
  using Bytes = std::uint8_t __attribute__((vector_size(block_scan::kBlock)));
  const auto b = reinterpret_cast<Bytes>(block_scan::ascii_bytes(s));
  const auto n = reinterpret_cast<Bytes>(block_scan::ascii_bytes(s + 1));
  const auto splat = [](char32_t c) {
    const auto u = static_cast<std::uint8_t>(c);
    return Bytes{u, u, u, u, u, u, u, u, u, u, u, u, u, u, u, u};
  };
  const auto printable = [&](Bytes x) { return x - splat(U'!') < splat(0x7F - U'!'); };
  // «.» and «,», «;» and «:».
  const auto pause = ((n | splat(2)) == splat(U'.')) | ((n | splat(1)) == splat(U';'));
  const auto kept = printable(b) | ((b == splat(U' ')) & printable(n) & ~pause);
  return _mm_movemask_epi8(reinterpret_cast<__m128i>(kept)) == 0xFFFF;
#else
  return false;
#endif
}

// How many characters at the start of `text` the white-space rule keeps as
// they are: characters other than white space, and single spaces before any
// of them but a pause. Nearly every text handed to the rule (a line after its
// preparation, a part after formatting) is already normalised, so this one
// quick pass is most of the work. It stops before white space, where a run of
// the rule's walk begins.
std::size_t unchanged_prefix(std::u32string_view text) {
  const auto printable = [](char32_t c) { return c - U'!' < 0x7Fu - U' '; };
  const auto kept_after_space = [&](char32_t c) {
    return printable(c) ? !white_space::is_pause(c) : c >= 0x80 && !unicode::is_space(c);
  };
  const std::size_t n = text.size();
  std::size_t i = 0;
  // After a block that is not kept whole, the characters up to its end are
  // judged one by one.
  std::size_t one_by_one_until = 0;
  while (i < n) {
    if (i >= one_by_one_until && n - i > block_scan::kBlock) {
      if (block_kept_as_is(text.data() + i)) {
        i += block_scan::kBlock;
        continue;
      }
      one_by_one_until = i + block_scan::kBlock;
    }
    const char32_t c = text[i];
    if (printable(c)) {
      ++i;
    } else if (c == U' ' && i + 1 < n && kept_after_space(text[i + 1])) {
      i += 2;
    } else if (c >= 0x80 && !unicode::is_space(c)) {
      ++i;
    } else {
      break;
    }
  }
  return i;
}

}  // namespace

// Flattened: with the rule's walk and the writing lambda in one body, the
// output position stays in a register (every line and every result passes here).
[[gnu::flatten]] std::size_t normalize_space_into(std::u32string_view text, char32_t* out) {
  const std::size_t kept = unchanged_prefix(text);
  if (out != text.data()) std::copy_n(text.data(), kept, out);
  std::size_t written = kept;
  white_space::normalize(text.substr(kept), [&](std::size_t, char32_t c) { out[written++] = c; });
  return written;
}

std::u32string normalize_space(std::u32string_view text) {
  std::u32string out(text.size(), U'\0');
  out.resize(normalize_space_into(text, out.data()));
  return out;
}

void normalize_space_and_trim_in_place(std::u32string& text) {
  // The output never outgrows what it has read, so it can overwrite the text.
  text.resize(normalize_space_into(text, text.data()));
  const auto kept = trim(text);
  const auto offset = static_cast<std::size_t>(kept.data() - text.data());
  const auto length = kept.size();
  if (offset > 0) text.erase(0, offset);
  text.resize(length);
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

bool has_lower(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) { return unicode::is_lower(c); });
}

bool has_letter(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) { return unicode::is_alpha(c); });
}

bool has_alnum(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) { return unicode::is_alnum(c); });
}

bool has_word_char(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) { return unicode::is_word(c); });
}

}  // namespace bramblet

/*
 * Appends rewritten forms of a name to the caller's string, keeping what it already holds. The
 * period functions scan bytes, which works because no byte of a multi-byte UTF-8 character equals
 * a period.
 */
#include "journals/name_rules.hpp"

#include <algorithm>

#include "text/ascii.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"
#include "text/utf.hpp"
#include "text/white_space_rule.hpp"

namespace bramblet::journal_list {
namespace {

// Whether the valid UTF-8 character that starts at p is white space; n is
// set to its length in bytes.
bool space_at(std::string_view text, std::size_t p, std::size_t& n) {
  const auto lead = static_cast<unsigned char>(text[p]);
  if (lead < 0x80) {
    n = 1;
    return ascii::is_space(lead);
  }
  n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // Keeps the length within the text if the last character is cut short.
  n = std::min(n, text.size() - p);
  const auto c = from_utf8(text.substr(p, n));
  return c.size() == 1 && unicode::is_space(c[0]);
}

}  // namespace

void append_normalized(std::string_view cell, std::string& out) {
  // Non-ASCII cells take the detour through UTF-32; for the rest, every character fits the
  // one-byte cast below.
  if (std::any_of(cell.begin(), cell.end(), [](char c) { return c & 0x80; })) {
    out += to_utf8(normalize_space(from_utf8(cell)));
    return;
  }
  white_space::normalize(cell,
                         [&](std::size_t, char32_t c) { out.push_back(static_cast<char>(c)); });
}

void append_spaced_periods(std::string_view name, std::string& out) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    out.push_back(name[i]);
    std::size_t n;
    // "J.Zool." becomes "J. Zool.", with nothing added after the final period.
    if (name[i] == '.' && i + 1 < name.size() && !space_at(name, i + 1, n)) out.push_back(' ');
  }
}

void append_unspaced_periods(std::string_view name, std::string& out) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    out.push_back(name[i]);
    std::size_t n;
    // Skips one white-space character of n bytes, so of two spaces after a period the second
    // stays.
    if (name[i] == '.' && i + 1 < name.size() && space_at(name, i + 1, n)) i += n;
  }
}

}  // namespace bramblet::journal_list

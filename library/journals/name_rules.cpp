#include "journals/name_rules.hpp"

#include <algorithm>

#include "text/text_utils.hpp"
#include "text/unicode.hpp"
#include "text/utf.hpp"

namespace bramblet::journal_list {
namespace {

bool is_ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_pause(char c) { return c == '.' || c == ',' || c == ';' || c == ':'; }

// Whether the valid UTF-8 character that starts at p is white space; n is
// set to its length in bytes.
bool space_at(std::string_view text, std::size_t p, std::size_t& n) {
  const auto lead = static_cast<unsigned char>(text[p]);
  if (lead < 0x80) {
    n = 1;
    return is_ascii_space(static_cast<char>(lead));
  }
  n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  n = std::min(n, text.size() - p);
  const auto c = from_utf8(text.substr(p, n));
  return c.size() == 1 && unicode::is_space(c[0]);
}

}  // namespace

void append_normalized(std::string_view cell, std::string& out) {
  if (std::any_of(cell.begin(), cell.end(), [](char c) { return c & 0x80; })) {
    out += to_utf8(normalize_space(from_utf8(cell)));
    return;
  }
  // ASCII: the only white space is the space and tab to carriage return, and
  // the only one of them removed before a pause is the space.
  for (std::size_t i = 0; i < cell.size();) {
    const std::size_t word = i;
    while (i < cell.size() && !is_ascii_space(cell[i])) ++i;
    out.append(cell.data() + word, i - word);
    if (i == cell.size()) break;
    std::size_t j = i + 1;
    while (j < cell.size() && is_ascii_space(cell[j])) ++j;
    const char kept = j - i >= 2 ? ' ' : cell[i];
    if (!(kept == ' ' && j < cell.size() && is_pause(cell[j]))) out.push_back(kept);
    i = j;
  }
}

void append_spaced_periods(std::string_view name, std::string& out) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    out.push_back(name[i]);
    std::size_t n;
    if (name[i] == '.' && i + 1 < name.size() && !space_at(name, i + 1, n)) out.push_back(' ');
  }
}

void append_unspaced_periods(std::string_view name, std::string& out) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    out.push_back(name[i]);
    std::size_t n;
    if (name[i] == '.' && i + 1 < name.size() && space_at(name, i + 1, n)) i += n;
  }
}

}  // namespace bramblet::journal_list

#include "journals/multi_pattern_matcher.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "text/unicode.hpp"

namespace bramblet {
namespace {

// A pattern while the trie is built. Its first eight bytes, read as a
// big-endian number, order entries like their texts do as far as they reach,
// so that most comparisons of the sort need not look at the texts.
struct Entry {
  std::uint64_t key;
  const char* data;
  std::uint32_t size;
  std::uint32_t pattern;

  std::string_view text() const { return {data, size}; }
};

std::uint64_t leading_bytes(std::string_view text) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i)
    key = key << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  return key;
}

bool text_then_number(const Entry& a, const Entry& b) {
  if (a.key != b.key) return a.key < b.key;
  if (int c = a.text().compare(b.text())) return c < 0;
  return a.pattern < b.pattern;
}

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// One character of valid UTF-8 at p; p moves past it.
char32_t next_char(const char*& p) {
  const auto lead = static_cast<unsigned char>(*p++);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t c = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) c = c << 6 | (static_cast<unsigned char>(*p++) & 0x3F);
  return c;
}

// The bytes of the whole characters that a and b share at their start.
std::uint32_t common_prefix(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = std::mismatch(a.begin(), a.begin() + n, b.begin()).first - a.begin();
  while (i < a.size() && i > 0 && is_continuation(a[i])) --i;
  return static_cast<std::uint32_t>(i);
}

std::uint32_t checked_u32(std::size_t value, const char* what) {
  if (value >= std::numeric_limits<std::uint32_t>::max())
    throw std::length_error(std::string("multi-pattern matcher: too many ") + what);
  return static_cast<std::uint32_t>(value);
}

bool is_word(char32_t c) {
  if (c < 0x80)
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  return unicode::is_word(c);
}

// Whether a match may begin at `start`: not right after a word character when
// its own first character is one.
bool may_begin(std::u32string_view text, std::size_t start) {
  return start == 0 || !is_word(text[start]) || !is_word(text[start - 1]);
}

// Whether a match may end at `end` (exclusive): not right before a word
// character when its own last character is one.
bool may_end(std::u32string_view text, std::size_t end) {
  return end == text.size() || !is_word(text[end]) || !is_word(text[end - 1]);
}

}  // namespace

MultiPatternMatcher::MultiPatternMatcher() : nodes_(2) {
  nodes_[0].first_child = nodes_[1].first_child = 1;
  root_ascii_.fill(kNone);
}

MultiPatternMatcher::MultiPatternMatcher(
    std::size_t count, const std::function<std::string_view(std::size_t)>& pattern) {
  checked_u32(count, "patterns");

  // One entry per distinct text, with the smallest number that holds it, in
  // the order of the texts; common[j] is what entries j - 1 and j share.
  std::vector<Entry> entries;
  entries.reserve(count);
  std::size_t total = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const auto text = pattern(k);
    if (text.empty()) continue;
    entries.push_back({leading_bytes(text), text.data(),
                       checked_u32(text.size(), "bytes in a pattern"),
                       static_cast<std::uint32_t>(k)});
    total += text.size();
  }
  std::sort(entries.begin(), entries.end(), text_then_number);
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) { return a.text() == b.text(); }),
                entries.end());
  std::vector<std::uint32_t> common(entries.size(), 0);
  for (std::size_t j = 1; j < entries.size(); ++j)
    common[j] = common_prefix(entries[j - 1].text(), entries[j].text());

  // Breadth first: the node of entries [lo, hi) holds the prefix they all
  // share; its children are the runs of entries that share one character
  // more. Creating the children when their parent is visited keeps siblings
  // next to each other, in the order of their first characters. Until it is
  // visited, a node's fields hold what building it needs (pattern: lo,
  // first_child: hi, label_begin: the length of the parent's prefix), which
  // spares a second array as long as the trie. A trie over n texts has fewer
  // than 2n nodes, so nothing here grows while it is built.
  nodes_.reserve(2 * entries.size() + 2);
  labels_.reserve(checked_u32(total, "pattern bytes"));
  nodes_.push_back({0, static_cast<std::uint32_t>(entries.size()), 0, 0});
  for (std::size_t k = 0; k < nodes_.size(); ++k) {
    std::uint32_t lo = nodes_[k].pattern, hi = nodes_[k].first_child;
    const std::uint32_t depth = nodes_[k].label_begin;
    std::uint32_t end = 0;  // the length of the node's prefix
    if (k != 0) {
      end = entries[lo].size;
      for (std::uint32_t j = lo + 1; j < hi; ++j) end = std::min(end, common[j]);
      const char* label = entries[lo].data + depth;
      nodes_[k].label_begin = static_cast<std::uint32_t>(labels_.size());
      labels_.append(label, end - depth);
      nodes_[k].first = next_char(label);
    }
    // Entries are distinct and ordered, so only the first can end here.
    nodes_[k].pattern = lo < hi && entries[lo].size == end ? entries[lo++].pattern : kNone;
    nodes_[k].first_child = static_cast<std::uint32_t>(nodes_.size());
    for (std::uint32_t group = lo, j = lo + 1; group < hi; ++j) {
      if (j < hi && common[j] > end) continue;
      nodes_.push_back({end, j, group, 0});
      group = j;
    }
  }
  Node& last = nodes_.emplace_back();
  last.label_begin = static_cast<std::uint32_t>(labels_.size());
  last.first_child = static_cast<std::uint32_t>(nodes_.size() - 1);

  root_ascii_.fill(kNone);
  for (std::uint32_t c = nodes_[0].first_child; c < nodes_[1].first_child; ++c)
    if (nodes_[c].first < 128) root_ascii_[nodes_[c].first] = c;
}

std::size_t MultiPatternMatcher::memory_bytes() const {
  return nodes_.size() * sizeof(Node) + labels_.size() + sizeof(*this);
}

std::uint32_t MultiPatternMatcher::child(std::uint32_t node, char32_t c) const {
  if (node == 0 && c < 128) return root_ascii_[c];
  const Node* first = nodes_.data() + nodes_[node].first_child;
  const Node* last = nodes_.data() + nodes_[node + 1].first_child;
  if (last - first <= 8) {
    for (const Node* p = first; p != last; ++p)
      if (p->first == c) return static_cast<std::uint32_t>(p - nodes_.data());
    return kNone;
  }
  const Node* p =
      std::lower_bound(first, last, c, [](const Node& n, char32_t ch) { return n.first < ch; });
  return p != last && p->first == c ? static_cast<std::uint32_t>(p - nodes_.data()) : kNone;
}

std::optional<MultiPatternMatcher::Found> MultiPatternMatcher::longest_at(std::u32string_view text,
                                                                          std::size_t start) const {
  std::optional<Found> best;
  std::uint32_t node = 0;
  std::size_t pos = start;
  while (pos < text.size()) {
    node = child(node, text[pos]);
    if (node == kNone) break;
    // The first character is known to match.
    const char* label = labels_.data() + nodes_[node].label_begin;
    const char* label_end = labels_.data() + nodes_[node + 1].label_begin;
    next_char(label);
    ++pos;
    while (label != label_end) {
      if (pos == text.size() || next_char(label) != text[pos]) return best;
      ++pos;
    }
    const std::uint32_t found = nodes_[node].pattern;
    if (found != kNone && may_end(text, pos)) best = Found{{start, pos}, found};
  }
  return best;
}

template <typename OnMatch>
void MultiPatternMatcher::scan(std::u32string_view text, OnMatch&& on_match) const {
  for (std::size_t pos = 0; pos < text.size();) {
    if (may_begin(text, pos)) {
      if (auto found = longest_at(text, pos)) {
        on_match(*found);
        pos = found->span.stop;
        continue;
      }
    }
    ++pos;
  }
}

std::vector<MultiPatternMatcher::Found> MultiPatternMatcher::find_all(
    std::u32string_view text) const {
  std::vector<Found> all;
  scan(text, [&](const Found& f) { all.push_back(f); });
  return all;
}

std::optional<MultiPatternMatcher::Found> MultiPatternMatcher::find_last(
    std::u32string_view text) const {
  std::optional<Found> last;
  scan(text, [&](const Found& f) { last = f; });
  return last;
}

}  // namespace bramblet

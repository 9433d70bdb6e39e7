#include "journals/multi_pattern_matcher.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "journals/valid_utf8.hpp"
#include "text/unicode.hpp"

namespace bramblet {
namespace {

using valid_utf8::next_char;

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

// The bytes of the whole characters that a and b share at their start.
std::uint32_t common_prefix(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = static_cast<std::size_t>(
      std::mismatch(a.begin(), a.begin() + n, b.begin()).first - a.begin());
  while (i < a.size() && i > 0 && is_continuation(a[i])) --i;
  return static_cast<std::uint32_t>(i);
}

std::uint32_t checked_u32(std::size_t value, const char* what) {
  if (value >= std::numeric_limits<std::uint32_t>::max())
    throw std::length_error(std::string("multi-pattern matcher: too many ") + what);
  return static_cast<std::uint32_t>(value);
}

constexpr auto kAsciiWord = [] {
  std::array<bool, 128> word{};
  for (std::size_t c = 0; c < 128; ++c)
    word[c] =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  return word;
}();

[[gnu::always_inline]] inline bool is_word(char32_t c) {
  return c < 128 ? kAsciiWord[c] : unicode::is_word(c);
}

// The words of a text hashed for the word filter: the first word alone, or
// the first two, each closed by a mark beyond Unicode.
constexpr std::uint32_t kHashBasis = 2166136261u, kHashPrime = 16777619u;
constexpr char32_t kOneWord = 0x110000, kSecondWord = 0x110001, kTwoWords = 0x110002;

[[gnu::always_inline]] inline std::uint32_t hash_in(std::uint32_t hash, char32_t c) {
  return (hash ^ static_cast<std::uint32_t>(c)) * kHashPrime;
}

// The hashes of a text's first word, and of its first two words; `next`
// gives the text's characters one by one, false when they run out.
template <typename Next>
struct WordHashes {
  std::uint32_t one = 0, two = 0;
  std::size_t words = 0;  // 0, 1 or 2: how many words the text has, at most 2

  explicit WordHashes(Next&& next) {
    char32_t c = 0;
    bool more = next(c);
    for (std::uint32_t hash = kHashBasis; words < 2;) {
      while (more && !is_word(c)) more = next(c);
      if (!more) break;
      while (more && is_word(c)) {
        hash = hash_in(hash, c);
        more = next(c);
      }
      if (++words == 1) {
        one = hash_in(hash, kOneWord);
        hash = hash_in(hash, kSecondWord);
      } else {
        two = hash_in(hash, kTwoWords);
      }
    }
  }
};

// The bit of a hash in the word filter: its 20 highest bits, mixed.
constexpr unsigned kWordSlotBits = 20;
std::size_t word_slot(std::uint32_t hash) { return (hash * 0x9E3779B1u) >> (32 - kWordSlotBits); }

// The bytes of a character in UTF-8.
[[gnu::always_inline]] inline std::size_t utf8_length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Whether a match may begin at `start`: not right after a word character when
// its own first character is one.
[[gnu::always_inline]] inline bool may_begin(std::u32string_view text, std::size_t start) {
  return start == 0 || !is_word(text[start]) || !is_word(text[start - 1]);
}

// Whether a match may end at `end` (exclusive): not right before a word
// character when its own last character is one.
[[gnu::always_inline]] inline bool may_end(std::u32string_view text, std::size_t end) {
  return end == text.size() || !is_word(text[end]) || !is_word(text[end - 1]);
}

}  // namespace

MultiPatternMatcher::MultiPatternMatcher() : nodes_(2) {
  nodes_[0].first_child = nodes_[1].first_child = 1;
  root_ascii_.fill(kNone);
  build_filters();
}

MultiPatternMatcher::MultiPatternMatcher(
    std::size_t count, const std::function<std::string_view(std::size_t)>& pattern) {
  // Node numbers stay below 2 × count, clear of the copy mark.
  if (count >= kCopyOf / 2) throw std::length_error("multi-pattern matcher: too many patterns");
  terminal_.assign(count, 0);

  // One entry per pattern, ordered by text and then by number. A pattern
  // equal to one of the few just before it (the forms of one journal often
  // are) is only noted as a copy; common[j] is what entries j - 1 and j share.
  std::vector<Entry> entries;
  entries.reserve(count);
  word_filter_.assign(kWordFilterBits / 64, 0);
  std::array<std::string_view, kRecent> recent{};
  std::size_t total = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const auto text = pattern(k);
    std::size_t back = 1;
    while (back <= std::min(k, kRecent) && recent[(k - back) % kRecent] != text) ++back;
    recent[k % kRecent] = text;
    if (text.empty()) continue;
    if (back <= std::min(k, kRecent)) {
      terminal_[k] = kCopyOf | static_cast<std::uint32_t>(k - back);
      continue;
    }
    entries.push_back({leading_bytes(text), text.data(),
                       checked_u32(text.size(), "bytes in a pattern"),
                       static_cast<std::uint32_t>(k)});
    note_words(text);
    total += text.size();
  }
  std::sort(entries.begin(), entries.end(), text_then_number);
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
  nodes_.push_back({0, static_cast<std::uint32_t>(entries.size()), 0, 0, 0});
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
    // The entries that end here come first, the smallest number first.
    nodes_[k].pattern = lo < hi && entries[lo].size == end ? entries[lo].pattern : kNone;
    for (; lo < hi && entries[lo].size == end; ++lo)
      terminal_[entries[lo].pattern] = static_cast<std::uint32_t>(k);
    nodes_[k].first_child = static_cast<std::uint32_t>(nodes_.size());
    for (std::uint32_t group = lo, j = lo + 1; group < hi; ++j) {
      if (j < hi && common[j] > end) continue;
      nodes_.push_back({end, j, group, 0, static_cast<std::uint32_t>(k)});
      group = j;
    }
  }
  Node& last = nodes_.emplace_back();
  last.label_begin = static_cast<std::uint32_t>(labels_.size());
  last.first_child = static_cast<std::uint32_t>(nodes_.size() - 1);
  for (auto& node : terminal_)
    if (node & kCopyOf) node = terminal_[node & ~kCopyOf];

  root_ascii_.fill(kNone);
  for (std::uint32_t c = nodes_[0].first_child; c < nodes_[1].first_child; ++c)
    if (nodes_[c].first < 128) root_ascii_[nodes_[c].first] = c;
  build_filters();
}

std::size_t MultiPatternMatcher::pair_slot(char32_t first, char32_t second) {
  return ((static_cast<std::uint32_t>(first) * 0x9E3779B1u) ^
          (static_cast<std::uint32_t>(second) * 0x85EBCA6Bu)) >>
         16;
}

std::size_t MultiPatternMatcher::single_slot(char32_t first) {
  return (static_cast<std::uint32_t>(first) * 0x9E3779B1u) >> 16;
}

void MultiPatternMatcher::build_filters() {
  pair_filter_.assign(kFilterBits / 64, 0);
  single_filter_.assign(kFilterBits / 64, 0);
  auto set = [](std::vector<std::uint64_t>& bits, std::size_t slot) {
    bits[slot / 64] |= std::uint64_t{1} << (slot % 64);
  };
  for (std::uint32_t node = nodes_[0].first_child; node < nodes_[1].first_child; ++node) {
    const char* label = labels_.data() + nodes_[node].label_begin;
    const char* label_end = labels_.data() + nodes_[node + 1].label_begin;
    const char32_t first = next_char(label);
    if (label != label_end) {
      set(pair_filter_, pair_slot(first, next_char(label)));
      continue;
    }
    // A one-character edge: the pattern may end here, or go on in a child.
    if (nodes_[node].pattern != kNone) set(single_filter_, single_slot(first));
    for (std::uint32_t c = nodes_[node].first_child; c < nodes_[node + 1].first_child; ++c)
      set(pair_filter_, pair_slot(first, nodes_[c].first));
  }
}

void MultiPatternMatcher::note_words(std::string_view pattern) {
  static_assert(kWordFilterBits == std::size_t{1} << kWordSlotBits);
  const char* p = pattern.data();
  const char* end = p + pattern.size();
  const WordHashes words([&](char32_t& c) { return p != end && (c = next_char(p), true); });
  auto set = [&](std::uint32_t hash) {
    const std::size_t slot = word_slot(hash);
    word_filter_[slot / 64] |= std::uint64_t{1} << (slot % 64);
  };
  if (words.words == 0) every_pattern_has_a_word_ = false;
  if (words.words == 1) set(words.one);
  if (words.words == 2) set(words.two);
}

bool MultiPatternMatcher::words_may_start_here(std::u32string_view text, std::size_t pos) const {
  if (!every_pattern_has_a_word_ || word_filter_.empty()) return true;
  auto test = [&](std::uint32_t hash) {
    const std::size_t slot = word_slot(hash);
    return (word_filter_[slot / 64] >> (slot % 64)) & 1;
  };
  std::size_t i = pos;
  const WordHashes words([&](char32_t& c) { return i < text.size() && (c = text[i++], true); });
  return (words.words >= 1 && test(words.one)) || (words.words == 2 && test(words.two));
}

bool MultiPatternMatcher::may_start_here(std::u32string_view text, std::size_t pos) const {
  auto test = [](const std::vector<std::uint64_t>& bits, std::size_t slot) {
    return (bits[slot / 64] >> (slot % 64)) & 1;
  };
  const bool pair =
      test(single_filter_, single_slot(text[pos])) ||
      (pos + 1 < text.size() && test(pair_filter_, pair_slot(text[pos], text[pos + 1])));
  return pair && words_may_start_here(text, pos);
}

std::u32string MultiPatternMatcher::pattern(std::size_t number) const {
  // The labels on the way from the root down to the pattern's node; the way
  // is short, so it is gathered on the stack unless it is not.
  std::size_t depth = 0, bytes = 0;
  for (std::uint32_t node = terminal_[number]; node != 0; node = nodes_[node].parent) {
    ++depth;
    bytes += nodes_[node + 1].label_begin - nodes_[node].label_begin;
  }
  std::array<std::uint32_t, 64> near;
  std::vector<std::uint32_t> far(depth > near.size() ? depth : 0);
  std::uint32_t* way = depth > near.size() ? far.data() : near.data();
  std::size_t i = depth;
  for (std::uint32_t node = terminal_[number]; node != 0; node = nodes_[node].parent)
    way[--i] = node;

  std::u32string text(bytes, U'\0');
  std::size_t n = 0;
  for (i = 0; i < depth; ++i) {
    const char* p = labels_.data() + nodes_[way[i]].label_begin;
    const char* end = labels_.data() + nodes_[way[i] + 1].label_begin;
    while (p != end) text[n++] = next_char(p);
  }
  text.resize(n);
  return text;
}

std::size_t MultiPatternMatcher::memory_bytes() const {
  return nodes_.size() * sizeof(Node) + labels_.size() + terminal_.size() * sizeof(std::uint32_t) +
         word_filter_.size() * sizeof(std::uint64_t) + sizeof(*this);
}

[[gnu::always_inline]] inline std::uint32_t MultiPatternMatcher::child(std::uint32_t node,
                                                                       char32_t c) const {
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
    // The first character is known to match; its length comes from the node,
    // so that a label of one character (most labels near the root) needs no
    // look at the labels, which lie far from the nodes in memory.
    const char* label = labels_.data() + nodes_[node].label_begin + utf8_length(nodes_[node].first);
    const char* label_end = labels_.data() + nodes_[node + 1].label_begin;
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
    if (may_begin(text, pos) && may_start_here(text, pos)) {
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

std::optional<MultiPatternMatcher::Found> MultiPatternMatcher::find_at(std::u32string_view text,
                                                                       std::size_t start) const {
  // The filter first: the trie's nodes lie far apart in memory.
  if (start >= text.size() || !may_begin(text, start) || !may_start_here(text, start))
    return std::nullopt;
  return longest_at(text, start);
}

}  // namespace bramblet

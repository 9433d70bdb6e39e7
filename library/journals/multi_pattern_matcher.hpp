// Finds many fixed texts at once in a piece of text.
//
// The scan runs from left to right and finds non-overlapping matches: at each
// position the longest pattern that starts there wins, and the scan goes on
// after its end. Matching is exact and case-sensitive, on code points, and a
// pattern counts only as a whole word: it may not begin right after a word
// character when its own first character is a word character, nor end right
// before a word character when its own last character is a word character
// ("Cell" is not found in "Cellulose", "J." is found in "J.Zool").
//
// The patterns live in a compressed trie: one node per branching point or
// pattern end, nodes in breadth-first order so that the children of a node
// are neighbours sorted by their first character, and the edge labels in one
// block of UTF-8 (UTF-8 sorts like code points, and the labels are cut only
// between characters). The trie is walked from every position where a match
// may begin. The trie also keeps the patterns themselves: each pattern's text
// is the path from the root to the node where it ends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/span.hpp"

namespace bramblet {

class MultiPatternMatcher {
 public:
  struct Found {
    Span span;            // where the pattern was found, in code points
    std::size_t pattern;  // its number
    friend bool operator==(const Found&, const Found&) = default;
  };

  // Matches nothing.
  MultiPatternMatcher();
  // Patterns numbered 0 to count - 1, each given as valid UTF-8 by
  // pattern(number), which is called once for each number in increasing
  // order; the texts must stay valid until the constructor returns. Empty
  // patterns never match. When several numbers hold the same text, the
  // smallest of them is reported.
  MultiPatternMatcher(std::size_t count,
                      const std::function<std::string_view(std::size_t)>& pattern);

  std::size_t pattern_count() const { return terminal_.size(); }
  // The text of a pattern, read back from the trie.
  std::u32string pattern(std::size_t number) const;

  // Every match of the scan, left to right.
  std::vector<Found> find_all(std::u32string_view text) const;
  // The last match of the scan, the one furthest to the right.
  std::optional<Found> find_last(std::u32string_view text) const;
  // The longest whole-word pattern that starts exactly at `start`.
  std::optional<Found> find_at(std::u32string_view text, std::size_t start) const;

  // The number of trie nodes and the bytes they take, for the benchmark.
  std::size_t node_count() const { return nodes_.size() - 1; }
  std::size_t memory_bytes() const;

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  // While the trie is built, terminal_ marks a copy of an earlier pattern.
  static constexpr std::uint32_t kCopyOf = 0x80000000u;
  static constexpr std::size_t kRecent = 3;

  // A node's label runs to the next node's label_begin and its children to
  // the next node's first_child; a last, empty node closes both.
  struct Node {
    std::uint32_t label_begin = 0;  // the edge from the parent, in labels_
    std::uint32_t first_child = 0;
    std::uint32_t pattern = kNone;  // the pattern that ends here
    char32_t first = 0;             // the label's first character, for finding a child
    std::uint32_t parent = 0;
  };

  std::uint32_t child(std::uint32_t node, char32_t c) const;
  // The longest pattern that starts at `start` and may end where it ends.
  std::optional<Found> longest_at(std::u32string_view text, std::size_t start) const;
  template <typename OnMatch>
  void scan(std::u32string_view text, OnMatch&& on_match) const;

  std::vector<Node> nodes_;                    // node 0 is the root
  std::string labels_;                         // every edge label, in node order
  std::vector<std::uint32_t> terminal_;        // the node where each pattern ends
  std::array<std::uint32_t, 128> root_ascii_;  // the root's child for an ASCII character

  // A compact summary of how patterns begin, so that most places of a text
  // are passed over without touching the trie (whose nodes are far apart in
  // memory): bits for the first two characters of every pattern, and for
  // the first character of every one-character pattern. A set bit may be a
  // false alarm; a clear bit is certain.
  static constexpr std::size_t kFilterBits = 1 << 16;
  std::vector<std::uint64_t> pair_filter_;
  std::vector<std::uint64_t> single_filter_;
  static std::size_t pair_slot(char32_t first, char32_t second);
  static std::size_t single_slot(char32_t first);
  void build_filters();
  bool may_start_here(std::u32string_view text, std::size_t pos) const;

  // The same for words (runs of word characters), which the pairs of
  // characters tell apart too seldom: bits for the first word of every
  // pattern of one word, and for the first two words of every other. A
  // pattern found at a place has the words found there. Without a word in
  // every pattern the filter lets everything through.
  static constexpr std::size_t kWordFilterBits = 1 << 20;
  std::vector<std::uint64_t> word_filter_;
  bool every_pattern_has_a_word_ = true;
  void note_words(std::string_view pattern);
  bool words_may_start_here(std::u32string_view text, std::size_t pos) const;
};

}  // namespace bramblet

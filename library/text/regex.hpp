// A small regular-expression layer over PCRE2 (32-bit code units, UTF, UCP,
// JIT). Positions are code-point offsets into the subject.
//
// Matching is leftmost-first with backtracking. Patterns are written in the
// program's own dialect and translated once, at compile time, so that the
// character classes mean what this program defines:
//   \w \W \b    word characters are letters, digits, combining marks,
//               connector punctuation and the join controls
//   \s \S       Unicode White_Space (PCRE2 alone would miss U+0085)
//   [[:lower:]] the Unicode Lowercase property, as \p{Lower}
//   \uXXXX      the code point U+XXXX
// Names may repeat across alternatives ("(?<vol>..)|(?<vol>..)"); a named
// group then gives whichever of them took part in the match.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/span.hpp"

namespace bramblet {

// A pattern that does not compile, or a match that the engine could not
// finish (match limit, depth limit, JIT stack). Never taken as "no match".
class RegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Regex;

class Match {
  // A key that only Regex can name.
  struct Unfilled {};

 public:
  Match() : bounds_{} {}
  // For Regex: the bounds of the `count` groups that the pattern has, from the
  // engine's offsets, of which the match set the first `set`.
  Match(Unfilled, const Regex* regex, std::u32string_view subject, std::size_t count,
        const std::size_t* offsets, std::size_t set);

  static constexpr std::size_t kMaxGroups = 16;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Whether group g (0 is the whole match) took part in the match. Bounds are
  // asked only of groups the pattern has.
  bool has(std::size_t group) const { return group < count_ && bounds_[2 * group] != npos; }
  bool has(std::u32string_view name) const;
  std::size_t start(std::size_t group = 0) const { return bounds_[2 * group]; }
  std::size_t end(std::size_t group = 0) const { return bounds_[2 * group + 1]; }
  Span span(std::size_t group = 0) const { return {start(group), end(group)}; }
  // The text of a group; empty when the group did not take part.
  std::u32string_view str(std::size_t group = 0) const;
  // The number of the first group of that name that took part, if any.
  std::optional<std::size_t> group_number(std::u32string_view name) const;
  std::optional<std::u32string_view> named(std::u32string_view name) const;
  std::size_t group_count() const { return count_; }
  std::u32string_view subject() const { return subject_; }

 private:
  friend class Regex;

  const Regex* regex_ = nullptr;
  std::u32string_view subject_;
  std::size_t count_ = 0;
  std::array<std::size_t, 2 * kMaxGroups> bounds_;
};

class Regex {
 public:
  enum Flags : unsigned { None = 0, IgnoreCase = 1 };

  explicit Regex(std::u32string_view pattern, unsigned flags = None);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // Anchored at pos; the match need not reach the end.
  std::optional<Match> match(std::u32string_view subject, std::size_t pos = 0) const;
  // Anchored at both ends.
  std::optional<Match> fullmatch(std::u32string_view subject) const;
  // Leftmost match at or after pos.
  std::optional<Match> search(std::u32string_view subject, std::size_t pos = 0) const;
  // All non-overlapping matches, left to right; an empty match advances by one.
  std::vector<Match> find_all(std::u32string_view subject) const;

  const std::u32string& pattern() const { return pattern_; }
  // The PCRE2 pattern the program's dialect is translated into.
  static std::u32string translate(std::u32string_view pattern);

 private:
  friend class Match;
  std::optional<Match> run(std::u32string_view subject, std::size_t pos, unsigned options) const;
  std::u32string pattern_;
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

// Whether every code point is a Unicode scalar value (no surrogates, none
// beyond U+10FFFF).
bool is_valid_utf32(std::u32string_view text);

// While one is alive on this thread, every subject is known to be valid UTF-32
// (the caller checked the text it cuts its subjects from), and the engine
// skips its own check of each subject.
class ValidTextScope {
 public:
  ValidTextScope();
  ~ValidTextScope();
  ValidTextScope(const ValidTextScope&) = delete;
  ValidTextScope& operator=(const ValidTextScope&) = delete;
};

// A compiled pattern kept for the life of the program, for callers that hold
// pattern text rather than a Regex.
const Regex& cached_regex(std::u32string_view pattern, unsigned flags = Regex::None);

}  // namespace bramblet

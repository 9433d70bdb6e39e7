// A piece of a line that remembers where it stands in that line. Every cut of
// a piece gives pieces whose positions are still positions of the same line.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/regex.hpp"
#include "text/span.hpp"

namespace bramblet {

// The span of a piece does not have the length of its text.
class ConsistencyError : public std::logic_error {
 public:
  ConsistencyError() : std::logic_error("positioned string: span and text length differ") {}
  using std::logic_error::logic_error;
};

// Range indexing with a step other than 1.
class StrideError : public std::out_of_range {
 public:
  StrideError() : std::out_of_range("stride is not 1") {}
};

// replace_slice with a step other than 1.
class SliceError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A range with optional bounds and step; negative bounds count from the end.
struct Range {
  std::optional<long long> start;
  std::optional<long long> stop;
  std::optional<long long> step;

  Range() = default;
  Range(std::optional<long long> a, std::optional<long long> b,
        std::optional<long long> s = std::nullopt)
      : start(a), stop(b), step(s) {}
  Range(const Span& span)  // NOLINT: a span is a range with explicit bounds
      : start(static_cast<long long>(span.start)), stop(static_cast<long long>(span.stop)) {}

  // Printed as "slice(start, stop, step)" with None for an absent value.
  std::string to_string() const;
};

struct NormalizedRange {
  std::size_t start;
  std::size_t stop;
  long long step;
};

// Absent start is 0, absent stop is n; negatives have n added; then clamp to [0, n].
NormalizedRange normalize_range(const Range& range, std::size_t n);

// The text that pieces cut from one piece share. Its count of holders is not
// atomic: the pieces of one line are made and used on one thread (the program
// has one), and cutting a line costs many copies of a holder.
class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::u32string text) : block_(new Block{std::move(text), 1}) {}
  SharedText(const SharedText& other) : block_(other.block_) {
    if (block_) ++block_->holders;
  }
  SharedText(SharedText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  SharedText& operator=(SharedText other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~SharedText() {
    if (block_ && --block_->holders == 0) delete block_;
  }
  const std::u32string* get() const { return block_ ? &block_->text : nullptr; }

 private:
  struct Block {
    std::u32string text;
    std::size_t holders;
  };
  Block* block_ = nullptr;
};

// Pieces cut from a piece share its text instead of copying it.
class PositionedString {
 public:
  // Builds directly from the three fields, without the consistency test.
  PositionedString(std::u32string content, std::size_t start, std::size_t end)
      : text_(std::move(content)), length_(text_.get()->size()), start_(start), end_(end) {}
  PositionedString() = default;

  // `new`: end defaults to start + length; a given end must agree with it.
  static PositionedString make(std::u32string content, std::size_t start = 0,
                               std::optional<std::size_t> end = std::nullopt);

  std::u32string_view content() const {
    const auto* text = text_.get();
    return text ? std::u32string_view(text->data() + offset_, length_) : std::u32string_view();
  }
  std::size_t start() const { return start_; }
  std::size_t end() const { return end_; }
  std::size_t length() const { return length_; }
  bool is_nonempty() const { return length_ != 0; }
  Span get_slice() const { return {start_, end_}; }

  // Range indexing, in positions within content.
  PositionedString slice(const Range& range) const;
  // Signed bounds count from the end when negative.
  template <std::signed_integral T>
  PositionedString from(T k) const {
    return slice(Range(static_cast<long long>(k), std::nullopt));
  }
  template <std::signed_integral T>
  PositionedString upto(T k) const {
    return slice(Range(std::nullopt, static_cast<long long>(k)));
  }
  template <std::signed_integral T>
  PositionedString slice(T a, T b) const {
    return slice(Range(static_cast<long long>(a), static_cast<long long>(b)));
  }
  // Positions as the text and its matches give them; beyond the end means the end.
  PositionedString from(std::size_t k) const { return slice(k, length_); }
  PositionedString upto(std::size_t k) const { return slice(std::size_t{0}, k); }
  PositionedString slice(std::size_t a, std::size_t b) const;

  PositionedString strip() const;
  PositionedString strip(std::u32string_view chars) const;

  std::optional<Match> match(const Regex& regex) const { return regex.match(content()); }
  std::optional<Match> search(const Regex& regex) const { return regex.search(content()); }
  std::optional<Match> match(std::u32string_view pattern) const;
  std::optional<Match> search(std::u32string_view pattern) const;

  Span match_position(const Match& m, std::size_t group = 0) const {
    return {start_ + m.start(group), start_ + m.end(group)};
  }
  std::optional<PositionedString> group(const std::optional<Match>& m, std::size_t group = 0) const;
  std::optional<std::array<PositionedString, 3>> match_partition(const std::optional<Match>& m,
                                                                 std::size_t group = 0) const;

  std::array<PositionedString, 3> partition(std::u32string_view separator) const;
  std::vector<PositionedString> split(std::u32string_view separator) const;

  friend bool operator==(const PositionedString& a, const PositionedString& b) {
    return a.start_ == b.start_ && a.end_ == b.end_ && a.content() == b.content();
  }

 private:
  PositionedString(SharedText text, std::size_t offset, std::size_t length, std::size_t start,
                   std::size_t end)
      : text_(std::move(text)), offset_(offset), length_(length), start_(start), end_(end) {}

  SharedText text_;
  std::size_t offset_ = 0;  // where the content begins in text_
  std::size_t length_ = 0;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

}  // namespace bramblet

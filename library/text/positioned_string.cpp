/*
 * Cuts a piece of text into smaller pieces that share its characters and know their place in the
 * line. A cut works out two pairs of numbers side by side: offset and length find the characters
 * in the shared text, start and end are positions in the line. Both pairs must move by the same
 * amount, or a piece would report a place where its text does not stand. Slices by Range go
 * through normalize_range first; slices with unsigned bounds, which partition and split use, are
 * only clamped.
 */
#include "text/positioned_string.hpp"

#include <algorithm>

#include "text/unicode.hpp"

namespace bramblet {

std::string Range::to_string() const {
  auto part = [](const std::optional<long long>& v) {
    return v ? std::to_string(*v) : std::string("None");
  };
  return "slice(" + part(start) + ", " + part(stop) + ", " + part(step) + ")";
}

// With n = 5, a start of -2 becomes 3, a start of -9 becomes -4 and is clamped to 0, and a stop of
// 99 becomes 5. The step is passed on untested, and start may still lie after stop, so the caller
// has to check both.
NormalizedRange normalize_range(const Range& range, std::size_t n) {
  const auto length = static_cast<long long>(n);
  auto bound = [&](const std::optional<long long>& v, long long absent) {
    long long x = v ? *v : absent;
    if (x < 0) x += length;
    return static_cast<std::size_t>(std::clamp(x, 0LL, length));
  };
  return {bound(range.start, 0), bound(range.stop, length), range.step.value_or(1)};
}

PositionedString PositionedString::make(std::u32string content, std::size_t start,
                                        std::optional<std::size_t> end) {
  const std::size_t expected = start + content.size();
  if (end && *end != expected) throw ConsistencyError();
  return PositionedString(std::move(content), start, expected);
}

PositionedString PositionedString::slice(const Range& range) const {
  auto r = normalize_range(range, length_);
  if (r.step != 1) throw StrideError();
  // Crossed bounds are an error here, not an empty piece: 4 to 2 throws, while 4 to 4 gives an
  // empty piece.
  if (r.start > r.stop) throw ConsistencyError();
  return PositionedString(text_, offset_ + r.start, r.stop - r.start, start_ + r.start,
                          start_ + r.stop);
}

PositionedString PositionedString::slice(std::size_t a, std::size_t b) const {
  a = std::min(a, length_);
  b = std::min(b, length_);
  if (a > b) throw ConsistencyError();
  return PositionedString(text_, offset_ + a, b - a, start_ + a, start_ + b);
}

// The end is trimmed first, so a piece of nothing but white space shrinks to an empty one at its
// own start.
PositionedString PositionedString::strip() const {
  const auto text = content();
  std::size_t b = 0, e = text.size();
  while (e > 0 && unicode::is_space(text[e - 1])) --e;
  while (b < e && unicode::is_space(text[b])) ++b;
  return PositionedString(text_, offset_ + b, e - b, start_ + b, start_ + e);
}

PositionedString PositionedString::strip(std::u32string_view chars) const {
  auto in = [&](char32_t c) { return chars.find(c) != std::u32string_view::npos; };
  const auto text = content();
  std::size_t b = 0, e = text.size();
  while (e > 0 && in(text[e - 1])) --e;
  while (b < e && in(text[b])) ++b;
  return PositionedString(text_, offset_ + b, e - b, start_ + b, start_ + e);
}

std::optional<Match> PositionedString::match(std::u32string_view pattern) const {
  return cached_regex(pattern).match(content());
}

std::optional<Match> PositionedString::search(std::u32string_view pattern) const {
  return cached_regex(pattern).search(content());
}

// The offsets in m count from the start of this piece's content, so m must come from matching this
// same piece.
std::optional<PositionedString> PositionedString::group(const std::optional<Match>& m,
                                                        std::size_t g) const {
  if (!m) return std::nullopt;
  return slice(m->start(g), m->end(g));
}

std::optional<std::array<PositionedString, 3>> PositionedString::match_partition(
    const std::optional<Match>& m, std::size_t g) const {
  if (!m) return std::nullopt;
  const std::size_t a = m->start(g);
  const std::size_t b = m->end(g);
  return std::array<PositionedString, 3>{upto(a), slice(a, b), from(b)};
}

// For "a=b" starting at 10, the parts cover 10 to 11, 11 to 12 and 12 to 13. Without a hit, the
// two empty parts stand at the end of the piece.
std::array<PositionedString, 3> PositionedString::partition(std::u32string_view separator) const {
  auto at = content().find(separator);
  if (at == std::u32string::npos || separator.empty()) {
    return {*this, slice(length_, length_), slice(length_, length_)};
  }
  const std::size_t a = at;
  const std::size_t b = at + separator.size();
  return {upto(a), slice(a, b), from(b)};
}

std::vector<PositionedString> PositionedString::split(std::u32string_view separator) const {
  std::vector<PositionedString> out;
  // An empty separator would be found at p again and again, and the loop would not end.
  if (separator.empty()) throw std::invalid_argument("empty separator");
  std::size_t p = 0;
  const auto text = content();
  while (true) {
    auto at = text.find(separator, p);
    if (at == std::u32string::npos) {
      out.push_back(slice(p, text.size()));
      return out;
    }
    // Neighbouring separators give empty pieces: "a,,b" becomes "a", "" and "b".
    out.push_back(slice(p, at));
    p = at + separator.size();
  }
}

}  // namespace bramblet

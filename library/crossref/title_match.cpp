#include "crossref/title_match.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text/unicode.hpp"

namespace bramblet {
namespace {

struct Block {
  std::size_t a_start = 0;
  std::size_t b_start = 0;
  std::size_t size = 0;
};

struct Range {
  std::size_t a_lo, a_hi, b_lo, b_hi;
};

// Longest common block of a[a_lo, a_hi) and b[b_lo, b_hi); among equally long
// blocks the one that starts first in a, then first in b. One dynamic
// programming pass over the rectangle; run_length is scratch space of b's size + 1.
Block longest_common_block(std::u32string_view a, std::u32string_view b, const Range& r,
                           std::vector<std::size_t>& run_length) {
  Block best{r.a_lo, r.b_lo, 0};
  // run_length[j + 1] is the length of the common run ending at a[i - 1] and b[j].
  std::fill(run_length.begin() + static_cast<std::ptrdiff_t>(r.b_lo),
            run_length.begin() + static_cast<std::ptrdiff_t>(r.b_hi + 1), 0);
  for (std::size_t i = r.a_lo; i < r.a_hi; ++i) {
    // Walk b from the right so that run_length[j] still holds the previous row.
    for (std::size_t j = r.b_hi; j-- > r.b_lo;) {
      if (a[i] == b[j]) {
        const std::size_t k = run_length[j] + 1;
        run_length[j + 1] = k;
        if (k > best.size ||
            (k == best.size && j + 1 - k < best.b_start && i + 1 - k == best.a_start)) {
          best = {i + 1 - k, j + 1 - k, k};
        }
      } else {
        run_length[j + 1] = 0;
      }
    }
    run_length[r.b_lo] = 0;
  }
  return best;
}

}  // namespace

std::size_t matching_characters(std::u32string_view a, std::u32string_view b) {
  std::vector<std::size_t> run_length(b.size() + 1, 0);
  std::vector<Range> pending{{0, a.size(), 0, b.size()}};
  std::size_t matched = 0;
  // An explicit stack instead of recursion: long texts cannot exhaust the call stack.
  while (!pending.empty()) {
    const Range r = pending.back();
    pending.pop_back();
    if (r.a_lo >= r.a_hi || r.b_lo >= r.b_hi) continue;
    const Block block = longest_common_block(a, b, r, run_length);
    if (block.size == 0) continue;
    matched += block.size;
    pending.push_back({r.a_lo, block.a_start, r.b_lo, block.b_start});
    pending.push_back({block.a_start + block.size, r.a_hi, block.b_start + block.size, r.b_hi});
  }
  return matched;
}

int similarity_score(std::u32string_view a, std::u32string_view b) {
  if (a == b) return 100;
  if (a.empty() || b.empty()) return 0;
  const double m = static_cast<double>(matching_characters(a, b));
  const double t = static_cast<double>(a.size() + b.size());
  // In the default rounding mode, which the program never changes, nearbyint
  // rounds halves to the even neighbour: 96.5 gives 96, 97.5 gives 98.
  return static_cast<int>(std::nearbyint(100.0 * (2.0 * m / t)));
}

bool match_title(std::u32string_view title1, std::u32string_view title2, bool fuzzy,
                 int fuzzy_threshold) {
  if (fuzzy) return similarity_score(title1, title2) >= fuzzy_threshold;
  return unicode::case_fold(title1) == unicode::case_fold(title2);
}

}  // namespace bramblet

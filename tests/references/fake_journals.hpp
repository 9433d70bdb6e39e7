// A journal list test double: finds whole-word names from a short list,
// leftmost-longest, and reports the last one found.
#pragma once

#include <string>
#include <vector>

#include "ports/journal_finder.hpp"
#include "text/unicode.hpp"

namespace bramblet::testing {

class FakeJournals : public JournalFinder {
 public:
  // Each row: full name, with periods, without periods, without spaces.
  explicit FakeJournals(std::vector<JournalNames> rows) : rows_(std::move(rows)) {}
  static FakeJournals single(std::u32string name) {
    return FakeJournals({JournalNames{name, name, name, name}});
  }

  std::optional<JournalHit> extract_journal(std::u32string_view text) const override {
    std::optional<JournalHit> last;
    for (std::size_t p = 0; p < text.size();) {
      std::optional<JournalHit> best;
      for (const auto& row : rows_)
        for (const auto& name : row) {
          if (name.empty() || text.substr(p, name.size()) != name) continue;
          const std::size_t e = p + name.size();
          if (p > 0 && unicode::is_word(text[p - 1]) && unicode::is_word(name.front())) continue;
          if (e < text.size() && unicode::is_word(text[e]) && unicode::is_word(name.back()))
            continue;
          if (!best || name.size() > best->span.length()) best = JournalHit{row, {p, e}};
        }
      if (best) {
        p = best->span.stop;
        last = best;
      } else {
        ++p;
      }
    }
    return last;
  }

 private:
  std::vector<JournalNames> rows_;
};

}  // namespace bramblet::testing

// The one-line account of a finished run that the window shows in place of a
// "Done" box: how many items the result holds, how many were rewritten, how
// many were passed through unrecognised (behind the "*" marker) and how many
// DOIs were added.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runs/run_kind.hpp"

namespace bramblet {

struct ResultCounts {
  std::size_t items = 0;           // lines of a plain-text result, entries of an HTML one
  std::size_t not_recognised = 0;  // those behind the marker
  friend bool operator==(const ResultCounts&, const ResultCounts&) = default;
};

// Counts a plain-text result by its lines ("* " marks an unrecognised one) and
// an HTML result by its list items, or its paragraphs when it has no items
// ("*" right after the opening tag marks an unrecognised one).
ResultCounts count_result(std::string_view result, bool html);

// 4663 -> "4,663".
std::string with_thousands_separators(std::size_t number);

// «4,663 lines: 3,321 rewritten, 1,342 not recognised, 0 DOIs added»; step 1
// says "split into parts" and adds no DOI count; HTML results count entries.
std::string run_summary(RunKind kind, const ResultCounts& counts, bool html,
                        std::optional<std::size_t> dois_added);

}  // namespace bramblet

// Deciding whether the title Crossref returned is the title of the reference.
#pragma once

#include <cstddef>
#include <string_view>

namespace bramblet {

// The number of characters in the matching blocks of the Ratcliff/Obershelp
// procedure: the longest common block of consecutive characters, then the
// same again left of it and right of it, until no common block remains.
// Every character takes part; no character is treated as noise.
std::size_t matching_characters(std::u32string_view a, std::u32string_view b);

// 100 × 2M / (|a| + |b|) rounded to the nearest integer, halves to even;
// 100 for equal strings (two empty ones included), 0 when only one is empty.
int similarity_score(std::u32string_view a, std::u32string_view b);

// title1 is the title the service returned, title2 the reference's. Exact:
// equal after Unicode full case folding, nothing else normalised. Fuzzy: the
// similarity score of the titles as they are reaches the threshold.
bool match_title(std::u32string_view title1, std::u32string_view title2, bool fuzzy,
                 int fuzzy_threshold);

}  // namespace bramblet

// Conversions between UTF-8 (files, Qt, network) and UTF-32 (all text inside).
#pragma once

#include <string>
#include <string_view>

namespace bramblet {

// Invalid bytes become U+FFFD, one per maximal invalid subpart (as browsers do).
std::u32string from_utf8(std::string_view bytes);
// Surrogates and values beyond U+10FFFF become U+FFFD.
std::string to_utf8(std::u32string_view text);

}  // namespace bramblet

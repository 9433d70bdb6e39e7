#include "crossref/doi_text.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <limits>

namespace bramblet {

bool is_usable_doi(std::string_view doi) {
  // A DOI names its directory first ("10.") and its prefix ends at the first "/".
  if (!doi.starts_with("10.") || doi.find('/') == std::string_view::npos) return false;
  if (doi.size() > std::numeric_limits<std::int32_t>::max()) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(doi.data());
  const auto length = static_cast<std::int32_t>(doi.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    // Not printable: controls, format characters (zero-width, direction
    // overrides), unassigned and private use; white space would split the
    // reference it is written into.
    if (c < 0 || !u_isprint(c) || u_isUWhiteSpace(c)) return false;
  }
  return true;
}

}  // namespace bramblet

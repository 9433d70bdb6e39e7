// What the formatter needs from the DOI lookup: "doi:" followed by the DOI of
// the work whose title matches, or nothing. Failures propagate as exceptions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bramblet {

class DoiLookup {
 public:
  virtual ~DoiLookup() = default;
  virtual std::optional<std::u32string> doi_from_title(std::u32string_view title, bool fuzzy) = 0;
};

}  // namespace bramblet

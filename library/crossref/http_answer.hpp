// What the DOI lookup keeps of an HTTP answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bramblet {

struct HttpAnswer {
  long status = 0;
  // In the order received; names as the server spelled them.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first header of that name, compared without regard to letter case.
  std::optional<std::string_view> header(std::string_view name) const;
};

}  // namespace bramblet

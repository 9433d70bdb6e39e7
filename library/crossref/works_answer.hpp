// Reading the first work out of the JSON answer to a title search.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bramblet {

struct FirstWork {
  // The work as JSON text, for the debug log.
  std::string content;
  // The first element of "title"; nothing when "title" is absent or empty.
  std::optional<std::string> title;
  // "DOI"; nothing when absent.
  std::optional<std::string> doi;
};

// The first element of message.items, or nothing when items is empty. Throws
// CrossrefError when the body is not JSON, has no "message" object with an
// "items" array, or the first work's "title" or "DOI" has another shape.
std::optional<FirstWork> first_work(std::string_view body);

}  // namespace bramblet

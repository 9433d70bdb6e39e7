// Reading the first work out of the JSON answer to a title search.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bramblet {

// How many arrays and objects an answer may open inside each other. A works
// answer holds five (answer, message, items, work, title), a full work record
// a few more; anything far deeper is not an answer to a title search.
inline constexpr std::size_t kDeepestAnswer = 32;

struct FirstWork {
  // The work as compact JSON text, for the debug log; empty unless asked for.
  std::string content;
  // The first element of "title"; nothing when "title" is absent or empty.
  std::optional<std::string> title;
  // "DOI"; nothing when absent.
  std::optional<std::string> doi;
};

// The first element of message.items, or nothing when items is empty. The
// answer is read once, as a stream of events, without building it in memory.
// Throws CrossrefError when the body is not JSON, is nested deeper than
// kDeepestAnswer, has no "message" object with an "items" array, or the first
// work's "title" or "DOI" has another shape or its DOI is not usable.
std::optional<FirstWork> first_work(std::string_view body, bool with_debug_text = false);

}  // namespace bramblet

/*
 * Finds a header by scanning in the order received, so the first of repeated ones wins; the
 * returned view points into this answer and must not outlive it.
 */
#include "crossref/http_answer.hpp"

#include <algorithm>

#include "text/ascii.hpp"

namespace bramblet {
namespace {

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii::to_lower(x) == ascii::to_lower(y);
         });
}

}  // namespace

std::optional<std::string_view> HttpAnswer::header(std::string_view name) const {
  for (const auto& [field, value] : headers)
    if (same_name(field, name)) return std::string_view(value);
  return std::nullopt;
}

}  // namespace bramblet

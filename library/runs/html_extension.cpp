/*
 * Cuts the path down to what follows its last slash, then finds the extension by comparing the
 * places of the first non-dot and the last dot.
 */
#include "runs/html_extension.hpp"

namespace bramblet {

bool has_html_extension(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view component =
      slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t first_non_dot = component.find_first_not_of('.');
  const std::size_t last_dot = component.rfind('.');
  // For "..htm" the last dot (1) stands before the first non-dot (2), so there is no extension;
  // for "..a.htm" it is 3 against 2.
  if (first_non_dot == std::string_view::npos || last_dot == std::string_view::npos ||
      last_dot < first_non_dot) {
    return false;
  }
  return component.substr(last_dot).starts_with(".htm");
}

}  // namespace bramblet

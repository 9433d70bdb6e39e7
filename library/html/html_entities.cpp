/*
 * Finds names by binary search, which needs the table sorted by name in the order of string_view's
 * "<"; the prefix search repeats that exact lookup for shorter and shorter prefixes.
 */
#include "html/html_entities.hpp"

#include <algorithm>

namespace bramblet {
const NamedCharacterReference* find_named_character_reference(std::string_view name) {
  const auto table = named_character_references();
  const auto it = std::lower_bound(
      table.begin(), table.end(), name,
      [](const NamedCharacterReference& entry, std::string_view key) { return entry.name < key; });
  if (it == table.end() || it->name != name) return nullptr;
  return &*it;
}

const NamedCharacterReference* longest_named_character_reference(std::string_view text) {
  // The shortest names ("lt", "GT") have two characters.
  for (std::size_t length = std::min(text.size(), kLongestReferenceName); length >= 2; --length) {
    // Trying the longest prefix first lets a longer name win over a shorter one that begins it.
    if (const auto* entry = find_named_character_reference(text.substr(0, length))) return entry;
  }
  return nullptr;
}

}  // namespace bramblet

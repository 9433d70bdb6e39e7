// Finding tags in HTML source without a pattern engine, so that a document can
// be searched as the UTF-8 it was read as (positions in bytes) as well as in
// UTF-32 (positions in code points), with the same answers. A tag is "<",
// optional white space (Unicode White_Space), what is looked for, and the rest
// up to the first ">": as the pattern "<\s*NAME[^>]*>", letter case ignored.
// UTF-8 text must be valid.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace bramblet {

// Where a tag lies: the range [start, end) of the searched text.
struct TagPosition {
  std::size_t start = 0;
  std::size_t end = 0;
  friend bool operator==(const TagPosition&, const TagPosition&) = default;
};

// The first tag at or after `from` whose name begins with `name` (ASCII: lower-case
// letters, and "/" before a closing tag's name; no white space between the
// two).
template <class Char>
std::optional<TagPosition> find_named_tag(std::basic_string_view<Char> text, std::string_view name,
                                          std::size_t from = 0);

// The first tag whose name is one or more word characters ("<\s*(\w+)[^>]*>"),
// with where that name lies.
struct ElementTag {
  TagPosition position;
  std::size_t name_start = 0;
  std::size_t name_end = 0;
};
template <class Char>
std::optional<ElementTag> find_element_tag(std::basic_string_view<Char> text);

// The first opening or closing tag of a list at or after `from`
// ("<\s*(/?)(?:ul|ol)[^>]*>").
struct ListTag {
  TagPosition position;
  bool closing = false;
};
template <class Char>
std::optional<ListTag> find_list_tag(std::basic_string_view<Char> text, std::size_t from);

}  // namespace bramblet

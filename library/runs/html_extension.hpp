// Whether a path names an HTML file by its extension.
#pragma once

#include <string_view>

namespace bramblet {

// The extension is the part of the last path component from its last dot on;
// a component whose dots all stand at its start (".htm") has none. True when
// the extension starts with ".htm", letter case counting (".HTML" is false).
bool has_html_extension(std::string_view path);

}  // namespace bramblet

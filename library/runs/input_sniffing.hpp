// What the first bytes of an input file say about it, before a run reads it:
// whether it is text at all (a word-processor file, a PDF or a picture is
// not), and whether it holds the list or paragraph tags an HTML run needs.
#pragma once

#include <cstddef>
#include <string_view>

namespace bramblet {

// How much of a file the checks below look at.
inline constexpr std::size_t kSniffedBytes = 64 * 1024;

// False for bytes that no reader of reference lists can use: a known binary
// format (ZIP containers such as .docx and .odt, old .doc, PDF, PNG, JPEG,
// GIF), any NUL byte in a file without a UTF-16 byte-order mark, or more than
// a fifth of the bytes that are neither valid UTF-8 nor printable (a Latin-1
// list has a few such bytes per line, a binary file has them everywhere).
// An empty file is text.
bool looks_like_text(std::string_view head);

// Whether the bytes hold a list (<ul>, <ol>) or paragraph (<p>) tag, in any
// letter case: without one an HTML run finds no references.
bool holds_html_list_tags(std::string_view head);

}  // namespace bramblet

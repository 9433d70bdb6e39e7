// Text inside HTML: decoding character references and escaping text so that
// it can stand between tags.
#pragma once

#include <string>
#include <string_view>

namespace bramblet {

// Decodes the character references of text content the way an HTML parser
// does: named references from the standard table (a legacy name may stand
// without its semicolon, and the longest name that fits wins, so "&notit;"
// gives "¬it;"), decimal and hexadecimal references, with the parser's
// replacements for numbers that are not characters. Anything that is not a
// reference, a lone ampersand among them, is kept as it stands.
std::u32string decode_html_references(std::u32string_view text);

// Escapes text in one pass: & < > " ' become &amp; &lt; &gt; &quot; &#x27;,
// nothing else changes.
std::u32string escape_html(std::u32string_view text);
// The same, appended to `out`, for callers that assemble a document.
void append_escaped_html(std::u32string& out, std::u32string_view text);

}  // namespace bramblet

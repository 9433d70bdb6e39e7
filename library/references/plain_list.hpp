// Reading a plain-text reference list: one reference per line, and a DOI that
// stands on a line of its own attached to the reference before it.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "references/journal_finder.hpp"
#include "references/reference.hpp"
#include "text/line_reader.hpp"

namespace bramblet {

// An input line as the parser sees it: a byte-order mark at its first position
// dropped, its end trimmed, its white space normalised. Leading white space
// stays (shortened like any other run).
std::u32string prepare_line(std::u32string_view raw);

// What a prepared line is.
struct NotAReference {};
struct DoiLine {
  std::u32string text;  // the whole prepared line
};
using ParsedLine = std::variant<NotAReference, DoiLine, Reference>;

// A DOI-only line, a reference, or neither.
ParsedLine parse_line(std::u32string_view prepared, const JournalFinder* matcher);

// A line that is not a reference, passed through as prepared.
struct UnrecognisedLine {
  std::u32string text;
};
using ListItem = std::variant<Reference, UnrecognisedLine>;

// The items of a list, produced one at a time as the input is read. The last
// reference read is held back until the next reference, a DOI-only line or the
// end of the input settles it: a DOI-only line is attached to it (across
// blank and unrecognised lines), and unrecognised lines read meanwhile are
// delivered before it. Nothing else is kept between lines.
class ReferenceReader {
 public:
  ReferenceReader(std::istream& input, const JournalFinder* matcher);

  // The next item, or nothing at the end of the list.
  std::optional<ListItem> next();

 private:
  LineReader lines_;
  const JournalFinder* matcher_;
  std::optional<Reference> pending_;
  std::u32string raw_;
};

inline ReferenceReader txt_to_references(std::istream& input, const JournalFinder* matcher) {
  return ReferenceReader(input, matcher);
}

}  // namespace bramblet

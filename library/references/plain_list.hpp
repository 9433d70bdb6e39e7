// Reading a plain-text reference list: one reference per line, and a DOI that
// stands on a line of its own attached to the reference before it.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "ports/journal_finder.hpp"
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

// An item with the 1-based numbers of the input lines it was read from.
struct LocatedItem {
  ListItem item;
  std::size_t line = 0;
  // The DOI-only line attached to a reference; the reference's DOI span then
  // covers a line break and that line's text.
  std::optional<std::size_t> attached_doi_line;
};

// The items of a list, produced one at a time as the input is read, in the
// order of their lines. The last reference read is held back until the next
// line that is not blank settles it: a DOI-only line right after it (blank
// lines between them allowed) is attached to it; any other line delivers it
// as it stands, and that line comes out after it. A DOI-only line that follows
// no reference is an unrecognised line. Nothing else is kept between lines.
class ReferenceReader {
 public:
  ReferenceReader(std::istream& input, const JournalFinder* matcher);

  // The next item, or nothing at the end of the list.
  std::optional<ListItem> next();
  // The same, with the numbers of the lines it came from.
  std::optional<LocatedItem> next_located();

 private:
  LineReader lines_;
  const JournalFinder* matcher_;
  LocatedItem settled_pending();

  std::optional<Reference> pending_;
  // The unrecognised line that settled the reference delivered last.
  std::optional<LocatedItem> held_back_;
  std::size_t pending_line_ = 0;
  std::size_t line_number_ = 0;  // of the last line read
  std::u32string raw_;
};

inline ReferenceReader txt_to_references(std::istream& input, const JournalFinder* matcher) {
  return ReferenceReader(input, matcher);
}

}  // namespace bramblet

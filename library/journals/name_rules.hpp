// How a cell of the journal list becomes a name, on UTF-8 text. Loading the
// list applies these to about 150,000 cells, so they write into a buffer the
// caller keeps, and a cell of plain ASCII (nearly all of them) is handled
// without decoding it.
#pragma once

#include <string>
#include <string_view>

namespace bramblet::journal_list {

// Appends the cell with its white space normalised, exactly as normalize_space
// does: runs of two or more white-space characters become one space, and a
// space, no-break space or narrow no-break space before ".", ",", ";" or ":"
// goes. Invalid UTF-8 becomes U+FFFD.
void append_normalized(std::string_view cell, std::string& out);

// Appends the name with one space after every full stop that is followed by
// anything but white space: "\.(?=\S)" replaced by ". ". Needs valid UTF-8.
void append_spaced_periods(std::string_view name, std::string& out);

// Appends the name with the white-space character after every full stop
// removed: "\.\s" replaced by ".". Needs valid UTF-8.
void append_unspaced_periods(std::string_view name, std::string& out);

}  // namespace bramblet::journal_list

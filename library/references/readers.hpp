// Reading a line as a reference of one of the citation styles that real
// lists use. Each reader cuts the line with the shared steps and checks that
// what it read is plausible; the readers are tried in a fixed order and the
// first plausible reading wins. A line that no reader reads is no reference.
#pragma once

#include <optional>
#include <string_view>

#include "ports/journal_finder.hpp"
#include "references/reference.hpp"

namespace bramblet {

struct Reading {
  Reference reference;
  std::string_view style;  // the name of the style the line was read in
};

std::optional<Reading> read_reference(std::u32string_view line, const JournalFinder* journals);

}  // namespace bramblet

// Cutting a reference line into its parts. Every cut is a PositionedString,
// so every part keeps its positions in the unchanged line.
#pragma once

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "references/author.hpp"
#include "text/positioned_string.hpp"

namespace bramblet {

// The author pieces ran out before an author was complete.
class AuthorsRunOut : public std::out_of_range {
 public:
  AuthorsRunOut() : std::out_of_range("author pieces ran out") {}
};

// The piece before the DOI, and the DOI's span when the line ends with one.
std::pair<PositionedString, std::optional<Span>> parse_doi(const PositionedString& piece);

// The authors in order. Throws AuthorsRunOut.
std::vector<Author> parse_authors(const PositionedString& authors);
// The same, with nothing when the author pieces run out.
std::optional<std::vector<Author>> try_parse_authors(const PositionedString& authors);

// The authors of a line whose year follows them: a plausible list of names,
// or else the name of a body as the sole author («Department of Defense.»),
// or one word alone («ACI (2006).», «Plato 1999.»); `after` is the text that
// follows the authors, the year first. `ran_out`, when given, is set when the
// author pieces ran out.
std::optional<std::vector<Author>> read_names_or_organisation(const PositionedString& authors,
                                                              std::u32string_view after,
                                                              bool* ran_out = nullptr);

// «et», «und»: «and» in another language before the last name, as written;
// empty where the list has «and», «&» or only commas.
std::u32string written_conjunction(std::u32string_view authors);

// Reads authors from the front of the list of pieces, using it up. Throws AuthorsRunOut.
std::vector<Author> extract_author(std::vector<PositionedString>& pieces);

}  // namespace bramblet

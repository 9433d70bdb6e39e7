// What the last answer to a title search means for the lookup, without any
// network or waiting: the client hands over the answer it kept once it stopped
// retrying, and this turns it into a DOI, nothing, or a failure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "crossref/http_answer.hpp"

namespace bramblet {

// "doi:" and the DOI of the first work in the answer when that work's title
// matches `title`; nothing for 404, for no work, for a work without a title
// or with another title. Throws CrossrefError for a status that still asks to
// retry, any other unsuccessful status, a body that cannot be read, and a
// matching work without a DOI.
std::optional<std::u32string> doi_from_answer(const HttpAnswer& answer, std::u32string_view title,
                                              bool fuzzy, int fuzzy_threshold);

}  // namespace bramblet

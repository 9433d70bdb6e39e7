// The request for the works that best match a title, and the identification
// that goes with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "crossref/crossref_settings.hpp"

namespace bramblet {

inline constexpr const char* kDefaultCrossrefUrl = "https://api.crossref.org";
// The version of the Crossref client protocol this program follows.
inline constexpr const char* kCrossrefClientVersion = "1.5.0";

// "Name/version (address; mailto:e-mail) BasedOn: CrossrefAPI/1.5.0", or the
// anonymous form with "undefined" and "anonymous" when there is no etiquette.
std::string user_agent(const std::optional<Etiquette>& etiquette);

// application/x-www-form-urlencoded of UTF-8 text: letters, digits and "_.-~"
// stay, a space becomes "+", every other byte becomes %XX.
std::string form_encode(std::string_view utf8);

// The query string of a title search: query, select, sort, order, cursor and
// rows, in that order.
std::string works_query(std::string_view title_utf8);

// The full address of the request (base address without trailing "/").
std::string works_url(std::string_view base_url, std::string_view title_utf8);

// The address as the debug log shows it: query, select, sort and order in
// alphabetical order of their names, without the paging parameters.
std::string works_log_address(std::string_view base_url, std::string_view title_utf8);

}  // namespace bramblet

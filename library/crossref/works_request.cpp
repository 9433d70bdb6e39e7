/*
 * Builds the texts of a title search: the client identification, the address to request and the
 * address to log. Both addresses go through works_route and form_encode, so they differ only in
 * parameter order and in the paging parameters. Titles must already be UTF-8, because the encoding
 * works byte by byte.
 */
#include "crossref/works_request.hpp"

#include <cstdio>

namespace bramblet {
namespace {

bool stays_unencoded(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-' || c == '~';
}

std::string works_route(std::string_view base_url) {
  while (base_url.ends_with('/')) base_url.remove_suffix(1);
  return std::string(base_url) + "/works";
}

}  // namespace

std::string user_agent(const std::optional<Etiquette>& etiquette) {
  const std::string client = std::string(" BasedOn: CrossrefAPI/") + kCrossrefClientVersion;
  if (!etiquette) return "undefined/undefined (undefined; mailto:anonymous)" + client;
  return etiquette->application_name + "/" + etiquette->application_version + " (" +
         etiquette->application_url + "; mailto:" + etiquette->contact_email + ")" + client;
}

std::string form_encode(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size() * 3);
  for (const char ch : utf8) {
    // A plain char may be negative for bytes above 0x7F, which would make c >> 4 an invalid index
    // into kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (stays_unencoded(c)) {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      // High half first: "é" is the bytes C3 A9 and becomes "%C3%A9".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string works_query(std::string_view title_utf8) {
  // The fixed values are encoded too: the comma becomes "%2C" and the asterisk "%2A".
  return "query=" + form_encode(title_utf8) + "&select=" + form_encode("DOI,title") +
         "&sort=relevance&order=desc&cursor=" + form_encode("*") + "&rows=100";
}

std::string works_url(std::string_view base_url, std::string_view title_utf8) {
  return works_route(base_url) + "?" + works_query(title_utf8);
}

std::string works_log_address(std::string_view base_url, std::string_view title_utf8) {
  return works_route(base_url) + "?order=desc&query=" + form_encode(title_utf8) +
         "&select=" + form_encode("DOI,title") + "&sort=relevance";
}

}  // namespace bramblet

/*
 * These tests pin the exact text sent for a works lookup: form encoding first, then the query and
 * address built from it, then the User-Agent header. Whole strings are compared, so a changed
 * parameter order or escape fails.
 */
#include <gtest/gtest.h>

#include "crossref/works_request.hpp"

namespace bramblet {
namespace {

TEST(WorksRequest, FormEncodingOfUtf8) {
  struct Case {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"a b", "a+b"},
      {"DOI,title", "DOI%2Ctitle"},
      {"*", "%2A"},
      {"AZaz09_.-~", "AZaz09_.-~"},
      {"&=+/?#%", "%26%3D%2B%2F%3F%23%25"},
      {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // "été"
      {"\xE2\x80\x93", "%E2%80%93"},           // en dash
      {"", ""},
  };
  // Space becomes "+", while a literal "+" becomes %2B, so the two stay distinct. Non-ASCII text
  // is escaped byte by byte.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(form_encode(c.text), c.encoded) << c.text;
  }
}

TEST(WorksRequest, ParametersInOrder) {
  EXPECT_EQ(works_query("Frogs, toads & newts"),
            "query=Frogs%2C+toads+%26+newts&select=DOI%2Ctitle&sort=relevance&order=desc"
            "&cursor=%2A&rows=100");
  EXPECT_EQ(works_query(""),
            "query=&select=DOI%2Ctitle&sort=relevance&order=desc&cursor=%2A&rows=100");
  // The base address ends in a slash, yet the result has just one before "works".
  EXPECT_EQ(works_url("https://api.crossref.org/", "x"),
            "https://api.crossref.org/works?query=x&select=DOI%2Ctitle&sort=relevance&order=desc"
            "&cursor=%2A&rows=100");
}

TEST(WorksRequest, LogAddressSortsTheParametersWithoutPaging) {
  // Compared with works_query, cursor and rows are gone and the rest runs alphabetically: order,
  // query, select, sort.
  EXPECT_EQ(works_log_address(kDefaultCrossrefUrl, "Frogs"),
            "https://api.crossref.org/works?order=desc&query=Frogs&select=DOI%2Ctitle"
            "&sort=relevance");
}

TEST(WorksRequest, UserAgentWithAndWithoutEtiquette) {
  EXPECT_EQ(
      user_agent(Etiquette{"Bramblet", "0.1.0", "https://example.org/bramblet", "me@example.org"}),
      "Bramblet/0.1.0 (https://example.org/bramblet; mailto:me@example.org) BasedOn: "
      "CrossrefAPI/1.5.0");
  EXPECT_EQ(user_agent(std::nullopt),
            "undefined/undefined (undefined; mailto:anonymous) BasedOn: CrossrefAPI/1.5.0");
}

}  // namespace
}  // namespace bramblet

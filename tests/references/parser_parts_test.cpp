// The parts of a line one at a time: volumes, authors, DOIs and page ranges.
#include <gtest/gtest.h>

#include "fake_journals.hpp"
#include "references/parser.hpp"
#include "references/reference.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// Tests one part of a reference at a time by varying that part and keeping the rest of the line
// plain. Volumes, DOIs and page ranges go through Reference::parse, and text_of turns the
// resulting spans back into text, so the expectations show which punctuation a part takes in.
// Author lists go straight to parse_authors. Near misses stand beside the accepted forms, to fix
// where each notation ends.
std::u32string text_of(const Reference& r, Span s) {
  return r.unparsed.substr(s.start, s.stop - s.start);
}

TEST(ParserParts, VolumeAndIssue) {
  const auto zootaxa = testing::FakeJournals::single(U"Zootaxa");
  struct Case {
    std::u32string after_journal;
    // All three are empty where no volume is expected; issue may also be empty alone, as for
    // "12:5-9.", which has a volume but no issue.
    std::optional<std::u32string> span_text, volume, issue;
  } cases[] = {
      {U"1234(12): 1-9.", U"1234(12):", U"1234", U"12"},
      {U"12 (34), 1-9.", U"12 (34),", U"12", U"34"},
      {U"1234(1): 1-9.", U"1234(1):", U"1234", U"1"},
      {U"12(1-2): 1-9.", U"12(1-2):", U"12", U"1-2"},
      {U"1234(123) 1-9.", U"1234(123)", U"1234", U"123"},
      {U"12:5-9.", U"12:", U"12", std::nullopt},
      {U"vol. 12 iss. 3, 1-9.", U"vol. 12 iss. 3,", U"12", U"3"},
      {U"vol.12 iss.34 1-9.", U"vol.12 iss.34", U"12", U"34"},
      {U"vol 12 iss 3 1-9.", std::nullopt, std::nullopt, std::nullopt},
      {U"volume 12, issue 3, 1-9.", std::nullopt, std::nullopt, std::nullopt},
      {U", 12: 1-9.", U"12:", U"12", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.after_journal));
    auto line = U"Smith J (2001) A study of frogs. Zootaxa " + c.after_journal;
    auto r = Reference::parse(line, &zootaxa);
    ASSERT_TRUE(r) << to_utf8(line);
    // ASSERT, because the lines below dereference the volume and the expected texts.
    ASSERT_EQ(r->volume.has_value(), c.volume.has_value()) << to_utf8(line);
    EXPECT_EQ(r->volume_separator.has_value(), c.volume.has_value());
    if (!c.volume) continue;
    // The span keeps the closing colon or comma, but not a comma before the number: ", 12: 1-9."
    // gives "12:".
    EXPECT_EQ(text_of(*r, r->volume->span), *c.span_text) << to_utf8(line);
    EXPECT_EQ(r->volume->volume, *c.volume);
    EXPECT_EQ(r->volume->issue, c.issue);
  }
}

TEST(ParserParts, VolumeOfTheWordsAfterTheJournal) {
  // «volume 12, issue 3» is read by the first alternative, with words before it.
  const auto journal = testing::FakeJournals::single(U"Zootaxa");
  auto r = Reference::parse(U"Smith J (2001) A study. Zootaxa 12, issue 3, 1-9.", &journal);
  ASSERT_TRUE(r);
  // The span stops at the comma after 12, so "issue 3" stays outside the volume.
  EXPECT_EQ(text_of(*r, r->volume->span), U"12,");
}

std::vector<Author> authors_of(std::u32string text) {
  // Spans count from the start of the given text, and AuthorsRunOut passes through to the caller.
  return parse_authors(PositionedString::make(std::move(text)));
}

TEST(ParserParts, Authors) {
  using A = std::vector<Author>;
  const Author et_al = Author::et_al();
  EXPECT_EQ(authors_of(U"Smith J, Jones K, et al."),
            (A{Author(Span{0, 5}, U"Smith", U"J"), Author(Span{9, 14}, U"Jones", U"K"), et_al}));
  // The first "and" separates two authors; the second stays inside a surname, so "Jones K and
  // Brown" covers 12 to 29 and only "L" is left as initials.
  EXPECT_EQ(
      authors_of(U"Smith J and Jones K and Brown L"),
      (A{Author(Span{0, 5}, U"Smith", U"J"), Author(Span{12, 29}, U"Jones K and Brown", U"L")}));
  // Initials may come first; their inner space is dropped, giving "J.K.", while the span still
  // points at the surname, 6 to 11.
  EXPECT_EQ(authors_of(U"J. K. Smith"), (A{Author(Span{6, 11}, U"Smith", U"J.K.")}));
  EXPECT_EQ(authors_of(U"van der Berg J"), (A{Author(Span{0, 12}, U"van der Berg", U"J")}));
  EXPECT_EQ(authors_of(U"O'Brien J, D\u2019Arcy K")[1].surname(), U"D\u2019Arcy");
  EXPECT_EQ(authors_of(U"O'Brien J")[0].surname(), U"O'Brien");
  // After "Smith, J" a comma divides surname from initials, so "Jones K" is not split at its
  // space: it becomes a surname with empty initials. The blank between the two commas yields no
  // author.
  EXPECT_EQ(authors_of(U"Smith, J, , Jones K"),
            (A{Author(Span{0, 5}, U"Smith", U"J"), Author(Span{12, 19}, U"Jones K", U"")}));
  // Two-letter surnames.
  EXPECT_EQ(authors_of(U"Li J, Wang K"),
            (A{Author(Span{0, 2}, U"Li", U"J"), Author(Span{6, 10}, U"Wang", U"K")}));
  EXPECT_EQ(authors_of(U"Xu Y & Ng W")[1].surname(), U"Ng");
  // Long words are not initials: their spaces stay.
  EXPECT_EQ(authors_of(U"Aslin, Richard N.")[0].initials(), U"Richard N.");
  EXPECT_EQ(authors_of(U"Berg, F. de")[0].initials(), U"F. de");
  // «et al.» after a name adds the et-al author; it is never part of initials.
  EXPECT_EQ(authors_of(U"Smith J et al."), (A{Author(Span{0, 5}, U"Smith", U"J"), et_al}));
  EXPECT_EQ(authors_of(U"Diaz, R. et al."), (A{Author(Span{0, 4}, U"Diaz", U"R."), et_al}));
  // Semicolons separate authors too.
  EXPECT_EQ(authors_of(U"Miller, D. M.; Turner, P."),
            (A{Author(Span{0, 6}, U"Miller", U"D.M."), Author(Span{15, 21}, U"Turner", U"P.")}));
  // Called directly, the parser throws when names and initials cannot be matched up;
  // Reference::parse turns such a line into an empty result.
  for (std::u32string lost : {U"1) Smith J", U"Smith, J., Jones"})
    EXPECT_THROW(authors_of(lost), AuthorsRunOut) << to_utf8(lost);
}

TEST(ParserParts, LastAuthorSeparators) {
  for (std::u32string sep : {U", and ", U" and ", U" & ", U", "}) {
    auto authors = authors_of(U"Smith J" + sep + U"Jones K");
    // ", and " must count as one separator; a third author here would mean that the comma and the
    // word were read apart.
    ASSERT_EQ(authors.size(), 2u) << to_utf8(sep);
    EXPECT_EQ(authors[1].surname(), U"Jones");
    EXPECT_EQ(authors[1].initials(), U"K");
  }
}

TEST(ParserParts, Doi) {
  struct Case {
    std::u32string line;
    std::optional<std::u32string> doi;
  } cases[] = {
      {U"Smith J (2001) A title of it. doi:10.1/x", U"doi:10.1/x"},
      {U"Smith J (2001) A title of it. doi: 10.1/x", U"doi: 10.1/x"},
      {U"Smith J (2001) A title of it. DOI: 10.1/x", std::nullopt},
      {U"Smith J (2001) A title of it. doi:10.1/x (accessed)", std::nullopt},
      // The DOI is the last token: an address before it is no part of it.
      {U"Smith J (2001) A title. https://x.org/a then doi:10.1/x", U"doi:10.1/x"},
      {U"Smith J (2001) A title of it. https://doi.org/10.1/x seen 2013", std::nullopt},
      {U"Smith J (2001) A title of it. http://dx.doi.org/10.1/x", U"http://dx.doi.org/10.1/x"},
      {U"Smith J (2001) A title of it.xdoi:10.1/x", std::nullopt},
  };
  // The label must be lower case, start at a word boundary and open the last token of the line. So
  // "DOI:", ".xdoi:" and a DOI followed by "(accessed)" give none, while a link ending the line
  // counts when it contains "doi".
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.line));
    auto r = Reference::parse(c.line);
    ASSERT_TRUE(r) << to_utf8(c.line);
    ASSERT_EQ(r->doi.has_value(), c.doi.has_value()) << to_utf8(c.line);
    if (c.doi) {
      EXPECT_EQ(text_of(*r, *r->doi), *c.doi);
    }
  }
}

TEST(ParserParts, PageRange) {
  const auto zool = testing::FakeJournals::single(U"J Zool");
  auto r = Reference::parse(U"Smith J (2001) A study of frogs. J Zool, p. 12-15.", &zool);
  ASSERT_TRUE(r);
  // A single "p." is not part of the span, which begins at the space after it; nor does it make 12
  // a volume.
  EXPECT_EQ(text_of(*r, r->page_range->span), U" 12-15.");
  EXPECT_FALSE(r->volume);
  r = Reference::parse(U"Smith J (2001) A study of frogs. J Zool, 12:1-5", &zool);
  ASSERT_TRUE(r);
  EXPECT_EQ(text_of(*r, r->page_range->span), U"1-5");
  EXPECT_EQ(text_of(*r, r->volume->span), U"12:");
  for (char32_t dash : std::u32string(U"-\u2010\u2011\u2012\u2013\u2014\u2015")) {
    // One space on either side of the dash is allowed, and pages may begin with a letter. The
    // range is e5 to e9; the 12 before it is not taken as the first page.
    auto line = U"Smith J (2001) A study of frogs. 12 e5 " + std::u32string(1, dash) + U" e9";
    auto p = Reference::parse(line);
    ASSERT_TRUE(p && p->page_range) << to_utf8(line);
    EXPECT_EQ(p->page_range->first, U"e5");
    EXPECT_EQ(p->page_range->last, U"e9");
  }
  // A second space after the dash breaks the range, yet the line is still a reference.
  auto two_spaces = Reference::parse(U"Smith J (2001) A study of frogs. 12 5 -  9");
  ASSERT_TRUE(two_spaces);
  EXPECT_FALSE(two_spaces->page_range);
}

}  // namespace
}  // namespace bramblet

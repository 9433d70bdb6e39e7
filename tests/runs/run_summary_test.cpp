// The account of a finished run: counts read from its result, and the line shown.
#include "runs/run_summary.hpp"

#include <gtest/gtest.h>

namespace bramblet {
namespace {

// Checks the counts taken from a finished result and the line built from them. count_result()
// gives a total and, within it, the marked items, going by lines in plain text and by tags in
// HTML; run_summary() subtracts the second from the first, as in 4,663 - 1,342 = 3,321.
TEST(CountResult, PlainLinesAndTheirMarker) {
  EXPECT_EQ(count_result("Smith J (2001)\n* not a reference\nJones K (1999)\n", false),
            (ResultCounts{3, 1}));
  // A last line without a line end counts; a star without the space is text.
  EXPECT_EQ(count_result("*Stars (2001)\n* x", false), (ResultCounts{2, 1}));
  EXPECT_EQ(count_result("", false), (ResultCounts{0, 0}));
}

TEST(CountResult, HtmlItemsOrElseParagraphs) {
  // Tags match in either case and with attributes, and a space before the star still marks an
  // item. The paragraph is ignored because list items exist.
  EXPECT_EQ(
      count_result("<ul><li>Smith</li>\n<LI class=a> *odd</li><li>*x</li></ul><p>*no</p>", true),
      (ResultCounts{3, 2}));
  EXPECT_EQ(count_result("<body><p>*x</p><p>Smith</p><pre>*</pre></body>", true),
            (ResultCounts{2, 1}));
}

TEST(RunSummary, TheLineForEachKindOfRun) {
  struct Case {
    const char* name;
    RunKind kind;
    ResultCounts counts;
    bool html;
    std::optional<std::size_t> dois;
    const char* line;
  };
  for (const Case& c : {
           Case{"format",
                RunKind::Format,
                {4663, 1342},
                false,
                std::nullopt,
                "4,663 lines: 3,321 rewritten, 1,342 not recognised, 0 DOIs added"},
           Case{"one of each",
                RunKind::Step2,
                {1, 0},
                false,
                1,
                "1 line: 1 rewritten, 0 not recognised, 1 DOI added"},
           Case{"step 1",
                RunKind::Step1,
                {1234567, 7},
                false,
                3,
                "1,234,567 lines: 1,234,560 split into parts, 7 not recognised"},
           Case{"html",
                RunKind::Format,
                {12, 2},
                true,
                5,
                "12 entries: 10 rewritten, 2 not recognised, 5 DOIs added"},
       }) {
    SCOPED_TRACE(c.name);
    // A missing DOI count reads as 0, only exactly 1 takes the singular, and step 1 leaves DOIs
    // out even when given 3.
    EXPECT_EQ(run_summary(c.kind, c.counts, c.html, c.dois), c.line);
  }
}

}  // namespace
}  // namespace bramblet

// bramblet-cli --parts: the listing of how each line was read.
#include <gtest/gtest.h>

#include "cli_runner.hpp"

namespace bramblet::testing {
namespace {

std::string fixture(const std::string& name) { return cli_fixture(name).string(); }

TEST(CliParts, ListsEachItemWithItsLineAndParts) {
  // The same reading as the formatting run: the DOI line after the first
  // reference is attached to it, every item comes out in the order of its
  // line, the line the parser cannot read has its trace on standard error.
  const CliResult r =
      run_cli({"--journals=" + fixture("journals.csv"), "--parts", "-"}, cli_fixture("list.txt"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, read_file(cli_fixture("list.parts.jsonl")));
  EXPECT_EQ(r.err, "Unexpected name:\n Smith, J., Jones\n");
}

TEST(CliParts, RefusesOtherRunKindsAndHtml) {
  const std::vector<std::vector<std::string>> cases = {
      {"--parts", "--step1", fixture("list.txt")},
      {"--step2", "--parts", fixture("list.txt")},
      {"--parts", "--html", fixture("list.html")},
      {"--parts", "--set", "HtmlFormat=true", fixture("list.html")},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CliResult r = run_cli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--parts"), std::string::npos) << r.err;
  }
}

TEST(CliParts, IsDescribedInTheHelp) {
  const CliResult r = run_cli({"--help"});
  EXPECT_NE(r.out.find("--parts"), std::string::npos);
  EXPECT_NE(r.out.find("\"attached_doi\""), std::string::npos);
}

}  // namespace
}  // namespace bramblet::testing

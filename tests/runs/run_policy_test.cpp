// What a run decides before it reads its input; both front ends ask these.
#include "runs/run_policy.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "options/options_dict.hpp"
#include "options/value_sets.hpp"
#include "runs/user_texts.hpp"

namespace bramblet {
namespace {

// Holds the decisions about a run to tables of cases: each test sets options on top of
// default_options(), asks the policy functions and compares their answers, with no input opened.
// The kind of run and the options decide together, so the same option can give different answers
// for steps 1 and 2. with_html() prepares the options for the first two tables, and name_of()
// labels the cases of the first when one fails.
std::string name_of(RunKind kind) {
  switch (kind) {
    case RunKind::Format:
      return "Format";
    case RunKind::Step1:
      return "Step1";
    case RunKind::Step2:
      return "Step2";
    case RunKind::Parts:
      return "Parts";
  }
  // Reached only by a value outside the four kinds; without it such a value would run off the end
  // of the function, which is undefined. The switch has no default label, so a compiler can warn
  // when a kind is added and not named here.
  return "?";
}

OptionsDict with_html(bool html) {
  OptionsDict options = default_options();
  options.set_flag(Options::HtmlFormat, html);
  return options;
}

TEST(RunPolicy, OnlyTheBracketedFormAndThePartsListingRefuseHtml) {
  struct Case {
    RunKind kind;
    bool html;
    // Empty when the run may go ahead, otherwise the exact text of the refusal, taken from
    // user_texts so that the wording is kept in one place.
    std::optional<std::string_view> refusal;
  };
  const Case cases[] = {
      {RunKind::Format, true, std::nullopt},
      {RunKind::Step1, true, user_texts::kHtmlTwoStepRefusal},
      {RunKind::Step2, true, std::nullopt},  // step 2 reads its own plain-text form
      {RunKind::Parts, true, user_texts::kHtmlPartsRefusal},
      {RunKind::Format, false, std::nullopt},
      {RunKind::Step1, false, std::nullopt},
      {RunKind::Step2, false, std::nullopt},
      {RunKind::Parts, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.kind) + (c.html ? " with HTML format" : " plain"));
    EXPECT_EQ(refusal(c.kind, with_html(c.html)), c.refusal);
  }
}

TEST(RunPolicy, HtmlExtensionWarningOnlyForPlainRunsOverTheUsersFile) {
  struct Case {
    const char* name;
    RunKind kind;
    bool html;
    const char* path;
    bool warns;
  };
  // A warning needs a lower-case .html or .htm ending, HTML format off and a kind other than step
  // 2. The later rows each break one of these: "page.html" warns for a parts listing but not for
  // step 2, and an empty path stands for standard input.
  const Case cases[] = {
      {"plain run of page.html", RunKind::Format, false, "/in/page.html", true},
      {"step 1 of page.htm", RunKind::Step1, false, "page.htm", true},
      {"parts of page.html", RunKind::Parts, false, "page.html", true},
      {"step 2 reads its own result", RunKind::Step2, false, "page.html", false},
      {"HTML format on", RunKind::Format, true, "page.html", false},
      {"upper-case extension", RunKind::Format, false, "PAGE.HTML", false},
      {"standard input", RunKind::Format, false, "", false},
      {"a text file", RunKind::Format, false, "list.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(warns_of_html_extension(c.kind, with_html(c.html), c.path), c.warns);
  }
}

// DOI lookups are set up only where they can happen; the e-mail warning goes
// with the commands that start from the user's list.
TEST(RunPolicy, DoiSetUpAndEmailWarning) {
  struct Case {
    const char* name;
    RunKind kind;
    CrossrefMatch retrieval;
    bool remove_doi;
    bool looks_up;
    bool warns;  // without a configured e-mail
  };
  // A look-up needs a formatting kind (Format or Step2), a retrieval mode other than NotUsed and
  // DOIs that are kept. The warning follows the kind and the mode but not remove_doi, so "format,
  // DOIs removed" warns although it looks nothing up.
  const Case cases[] = {
      {"format, exact", RunKind::Format, CrossrefMatch::Exact, false, true, true},
      {"format, fuzzy", RunKind::Format, CrossrefMatch::Fuzzy, false, true, true},
      {"format, retrieval off", RunKind::Format, CrossrefMatch::NotUsed, false, false, false},
      {"format, DOIs removed", RunKind::Format, CrossrefMatch::Exact, true, false, true},
      {"step 1 looks up nothing but warns", RunKind::Step1, CrossrefMatch::Exact, false, false,
       true},
      {"step 2 looks up without a second warning", RunKind::Step2, CrossrefMatch::Fuzzy, false,
       true, false},
      {"step 2, DOIs removed", RunKind::Step2, CrossrefMatch::Fuzzy, true, false, false},
      {"parts listing", RunKind::Parts, CrossrefMatch::Exact, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsDict options = default_options();
    options.set(Options::CrossrefAPI, c.retrieval);
    options.set_flag(Options::RemoveDoi, c.remove_doi);
    EXPECT_EQ(looks_up_dois(c.kind, options), c.looks_up);
    EXPECT_EQ(warns_of_missing_email(c.kind, options, /*email_configured=*/false), c.warns);
    // A configured e-mail silences the warning in every row, whatever its `warns` column says.
    EXPECT_FALSE(warns_of_missing_email(c.kind, options, /*email_configured=*/true));
  }
}

// Never finds a journal; only its address is used, to stand for a list already loaded.
class StubList : public JournalFinder {
 public:
  std::optional<JournalHit> extract_journal(std::u32string_view) const override {
    return std::nullopt;
  }
};

TEST(RunPolicy, TheJournalListIsLoadedOnceWhenNamesAreConverted) {
  OptionsDict options = default_options();
  const StubList loaded;
  // Relies on default_options() having ProcessJournalName on.
  EXPECT_TRUE(needs_journal_list(options, nullptr));
  EXPECT_FALSE(needs_journal_list(options, &loaded)) << "a list at hand serves again";
  options.set_flag(Options::ProcessJournalName, false);
  // Asked without a list, so the answer can come only from the option.
  EXPECT_FALSE(needs_journal_list(options, nullptr));
}

}  // namespace
}  // namespace bramblet

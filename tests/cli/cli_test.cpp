// End-to-end runs of bramblet-cli on small fixture files.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cli_runner.hpp"
#include "crossref/crossref_settings.hpp"
#include "crossref_stub.hpp"

namespace bramblet::testing {
namespace {

namespace fs = std::filesystem;

// Runs the program with one set of arguments at a time and compares its status, standard output
// and standard error with fixtures or literal text. Status 0 means success, even with warnings; 1
// means the work failed in whole or part; 2 means the command line could not be carried out.
// run_cli() gives each run a fresh folder and cache, so runs do not affect each other. Files that
// a test writes itself lie outside that folder and are removed by the test. The lookup tests use a
// local stub or an address where nothing answers, so no public service is needed.
std::string fixture(const std::string& name) { return cli_fixture(name).string(); }

// Option and path form one argument here; the usage cases below also give them as two.
const std::string kJournals = "--journals=" + fixture("journals.csv");

TEST(Cli, FormatsAListToStandardOutput) {
  const CliResult r = run_cli({kJournals, fixture("list.txt")});
  EXPECT_EQ(r.status, 0) << r.err;
  // The whole output is compared, so a changed default option or journal entry shows up here as a
  // difference from the fixture.
  EXPECT_EQ(r.out, read_file(cli_fixture("list.formatted.txt")));
  // The parser's diagnostic goes to standard error, never among the result.
  EXPECT_EQ(r.err, "Unexpected name:\n Smith, J., Jones\n");
}

TEST(Cli, ReadsStandardInputAndWritesToAFile) {
  const fs::path output = fs::path(::testing::TempDir()) / "cli_output.txt";
  // The old text must be gone afterwards: a result added behind it would not equal the fixture.
  std::ofstream(output) << "an older result that is replaced\n";
  // The "-" makes the program read standard input, which run_cli() connects to the given fixture.
  const CliResult r = run_cli({kJournals, "-o", output.string(), "-"}, cli_fixture("list.txt"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(read_file(output), read_file(cli_fixture("list.formatted.txt")));
  fs::remove(output);
}

TEST(Cli, AppliesOptionsGivenWithSet) {
  // Mixes the two spellings, "--set NAME=VALUE" and "--set=NAME=VALUE", and sets both switches and
  // lists, so one comparison covers them together.
  const CliResult r =
      run_cli({kJournals, "--set", "YearFormat=Period", "--set", "InitialsBefore=true",
               "--set=KeepNumbering=true", "--set", "JournalNameForm=Abbrev", "--set",
               "RemoveDoi=true", fixture("list.txt")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, read_file(cli_fixture("list.options.txt")));
}

TEST(Cli, TwoStepsGiveTheOneStepResult) {
  const CliResult step1 = run_cli({kJournals, "--step1", fixture("list.txt")});
  EXPECT_EQ(step1.status, 0) << step1.err;
  EXPECT_EQ(step1.out, read_file(cli_fixture("list.step1.txt")));
  // Step 2 reads the stored step-1 file, not the output of the run above. The comparison before it
  // showed that the two are equal, so the steps still join up.
  const CliResult step2 = run_cli({kJournals, "--step2", fixture("list.step1.txt")});
  EXPECT_EQ(step2.status, 0) << step2.err;
  EXPECT_EQ(step2.out, read_file(cli_fixture("list.formatted.txt")));
}

TEST(Cli, StepTwoOnAFormattedListFailsNamingTheLine) {
  const CliResult r = run_cli({kJournals, "--step2", fixture("list.formatted.txt")});
  // The very first line is refused, so nothing has been written and the output is empty.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Error: line 1 "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Perhaps you didn't run step 1 before step 2"), std::string::npos);
}

TEST(Cli, FormatsAnHtmlList) {
  const std::string expected = read_file(cli_fixture("list.html.formatted.html"));
  // The short option and the general one set the same switch, so both have to give the same bytes.
  for (const char* html : {"--html", "--set=HtmlFormat=true"}) {
    const CliResult r = run_cli({kJournals, html, "--set", "JournalStyle=Italics", "--set",
                                 "VolumeStyle=Bold", fixture("list.html")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected) << html;
  }
}

TEST(Cli, StepOneRefusesHtml) {
  const CliResult r = run_cli({"--step1", "--html", fixture("list.txt")});
  // Each option is valid by itself and the pair is refused with 1, whereas --step1 with --step2 is
  // a usage error and gives 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Two step transformation isnot yet supported for HTML format\n");
}

TEST(Cli, UsageErrorsExitWithTwo) {
  // Where the mistake lies in an option, the input is a good one, so the status can come only from
  // that option. The list covers missing, doubled and unreadable inputs, options that exclude each
  // other, an option without its value, an output folder that does not exist and job counts that
  // are not usable numbers.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--no-such-option", fixture("list.txt")},
      {fixture("list.txt"), fixture("list.txt")},
      {fixture("no-such-file.txt")},
      {fixture("")},  // a folder
      {"--step1", "--step2", fixture("list.txt")},
      {"--journals", fixture("no-such-list.csv"), fixture("list.txt")},
      {"--journals", fixture("journals.csv"), "--no-journals", fixture("list.txt")},
      {"--set", "YearFormat", fixture("list.txt")},
      {fixture("list.txt"), "--set"},
      {"-o", "/no/such/folder/result.txt", fixture("list.txt")},
      {"--jobs", "two", fixture("list.txt")},
      {"--jobs=-1", fixture("list.txt")},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CliResult r = run_cli(args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
    // Usage errors begin with the program's name, while failures during the work begin with
    // "Error: ".
    EXPECT_NE(r.err.find("bramblet-cli: "), std::string::npos) << r.err;
  }
  // The loop checks only the prefix; this run checks that the message also names the file and the
  // reason.
  EXPECT_NE(run_cli({fixture("no-such-file.txt")}).err.find("no-such-file.txt cannot be opened"),
            std::string::npos);
}

TEST(Cli, UnknownOptionNamesAndValuesListTheValidOnes) {
  CliResult r = run_cli({"--set", "YearFormats=Period", fixture("list.txt")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("YearFormats"), std::string::npos) << r.err;
  // The first two names in their order are enough to show that the list of valid names was
  // printed.
  EXPECT_NE(r.err.find("ProcessAuthorsAndYear, InitialsBefore"), std::string::npos) << r.err;
  r = run_cli({"--set", "YearFormat=Periods", fixture("list.txt")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("ParenColon, ParenPeriod, Paren, Period, Colon, Comma"), std::string::npos)
      << r.err;
  // A switch takes only the words false and true; "yes" is refused and not read as true.
  r = run_cli({"--set", "HtmlFormat=yes", fixture("list.txt")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("false, true"), std::string::npos) << r.err;
}

TEST(Cli, InformationOptions) {
  CliResult r = run_cli({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: bramblet-cli [options] INPUT"), std::string::npos);
  r = run_cli({"--version"});
  EXPECT_EQ(r.status, 0);
  // rfind() with position 0 looks only at the start of the text, so this asks whether the output
  // begins with the name.
  EXPECT_EQ(r.out.rfind("bramblet-cli ", 0), 0u) << r.out;
  r = run_cli({"--list-options"});
  EXPECT_EQ(r.status, 0);
  // The listing has 20 lines. Adding or removing an option, or an entry that breaks over two
  // lines, changes the count.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 20);
  EXPECT_NE(r.out.find("YearFormat: \"Format year as:\" (YearFormat: ParenColon, ParenPeriod, "
                       "Paren, Period, Colon, Comma; default ParenColon)\n"),
            std::string::npos)
      << r.out;
}

TEST(Cli, WarnsAboutAnInputThatLooksLikeHtml) {
  const fs::path page = fs::path(::testing::TempDir()) / "list.html";
  // The content has no markup, so the warning can come only from the file's name.
  std::ofstream(page) << "Notes\n";
  const CliResult r = run_cli({"--no-journals", page.string()});
  EXPECT_EQ(r.status, 0);
  // The warning changes neither the status nor the result; a line that is not a reference is
  // passed on behind an asterisk.
  EXPECT_EQ(r.out, "* Notes\n");
  EXPECT_EQ(r.err,
            "Warning: Input might be html file. Consider enabling \"HTML format\" option.\n");
  fs::remove(page);
}

TEST(Cli, LooksUpMissingDoisAtTheGivenAddress) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 absent";
  // The stub knows this one DOI and title. It is a local variable and so stays up until the run
  // below has ended.
  CrossrefStub stub("10.5555/lizards", "A study of lizards");
  ASSERT_TRUE(stub.running());
  const fs::path list = fs::path(::testing::TempDir()) / "lookup.txt";
  // The service knows one work: only the reference with its title gets a DOI,
  // and a reference that has a DOI keeps it.
  std::ofstream(list) << "Smith, J.K. & Jones, A.B. (1998) A study of lizards. Zootaxa 12: 1-5\n"
                      << "Brown, C. (2000) A study of toads. Zootaxa 14: 1-2\n"
                      << "Green, D. (2001) A study of lizards. Zootaxa 15: 3-4. doi:10.1/own\n";
  const CliResult r = run_cli(
      {kJournals, "--set", "CrossrefAPI=Exact", "--crossref-url", stub.url(), list.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // The first and third references have the same title, yet only the first gets the stub's DOI.
  // The toads line, whose title the service does not know, is formatted without one and the status
  // stays 0.
  EXPECT_EQ(r.out,
            "Smith, J.K., Jones, A.B. (1998): A study of lizards. Zootaxa 12:1-5 "
            "doi:10.5555/lizards\n"
            "Brown, C. (2000): A study of toads. Zootaxa 14:1-2\n"
            "Green, D. (2001): A study of lizards. Zootaxa 15:3-4 doi:10.1/own\n");
  fs::remove(list);
}

TEST(Cli, AFailedLookupLeavesEveryLineFormattedAndExitsWithOne) {
  // Nothing listens on the discard port: the lookup of the second reference
  // fails, and the run goes on without lookups.
  const fs::path list = fs::path(::testing::TempDir()) / "failing_lookup.txt";
  // The four lines differ in what they need: "Notes" is no reference, Smith already has a DOI,
  // Jones makes the lookup that fails, and Brown would have made the next one. That gives the one
  // failed and the one later lookup in the messages.
  std::ofstream(list) << "Notes\n"
                      << "Smith, J.K. (1998) A study of lizards. Zootaxa 12: 1-5. doi:10.1/x\n"
                      << "Jones, A.B. (1999) A study of frogs. Zootaxa 13: 6-9\n"
                      << "Brown, C. (2000) A study of toads. Zootaxa 14: 1-2\n";
  const CliResult r = run_cli({kJournals, "--set", "CrossrefAPI=Fuzzy", "--crossref-url",
                               "http://127.0.0.1:9", list.string()});
  // The failed lookup alone sets the status; the output is as complete as without lookups.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "* Notes\nSmith, J.K. (1998): A study of lizards. Zootaxa 12:1-5 doi:10.1/x\n"
            "Jones, A.B. (1999): A study of frogs. Zootaxa 13:6-9\n"
            "Brown, C. (2000): A study of toads. Zootaxa 14:1-2\n");
  EXPECT_NE(r.err.find("Error: 1 DOI lookup failed: cannot connect to the service"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("(the title \"A study of frogs\"); the 1 later lookups were not made"),
            std::string::npos)
      << r.err;
  // The count of 4 includes the "Notes" line, and the lookup that was never made is not among the
  // failed.
  EXPECT_NE(r.err.find("4 references, 0 DOIs added, 0 not found, 1 lookups failed\n"),
            std::string::npos)
      << r.err;
  fs::remove(list);
}

// The warning goes with the commands that start from the user's list, as in
// the desktop program: step 1 warns ahead of the lookups of step 2, step 2
// does not warn again, and removing DOIs does not silence it. No row looks
// anything up: the list holds no reference.
TEST(Cli, MissingEmailWarningGoesWithFormatAndStepOne) {
  // A stored address would silence the warning in every row, so the rows that expect it could not
  // pass on such a machine.
  if (load_etiquette_email()) GTEST_SKIP() << "a contact e-mail is configured";
  // The program inherits this process's environment, so removing the variable here removes it for
  // the runs below as well.
  unsetenv("BRAMBLET_EMAIL");
  const fs::path notes = fs::path(::testing::TempDir()) / "email_warning_notes.txt";
  std::ofstream(notes) << "Notes\n";
  const fs::path step1 = fs::path(::testing::TempDir()) / "email_warning_step1.txt";
  // This is the form that step 1 gives to a line that is no reference, so step 2 accepts it.
  std::ofstream(step1) << "* Notes\n";
  const std::string warning =
      "Warning: CrossRef API asks polite users to provide their email.\n\nPlease give it with "
      "--email ADDRESS or in the environment variable BRAMBLET_EMAIL.";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool warns;
  };
  const Case cases[] = {
      {"format", {notes.string()}, true},
      {"format, DOIs removed", {"--set", "RemoveDoi=true", notes.string()}, true},
      {"step 1", {"--step1", notes.string()}, true},
      {"step 2", {"--step2", step1.string()}, false},
      {"parts", {"--parts", notes.string()}, false},
      {"format, --email given", {"--email", "me@example.org", notes.string()}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lookups are switched on, as the warning depends on them, but at an address where nothing
    // answers. A lookup made by mistake would end with status 1, so the status 0 below shows that
    // none was made.
    std::vector<std::string> args = {"--no-journals", "--set", "CrossrefAPI=Exact",
                                     "--crossref-url", "http://127.0.0.1:9"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = run_cli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // Comparing the search result with the flag checks both ways: a missing warning and an
    // unwanted one each fail.
    EXPECT_EQ(r.err.find(warning) != std::string::npos, c.warns) << r.err;
  }
  // All rows share the two files, so they are removed only after the loop.
  fs::remove(notes);
  fs::remove(step1);
}

}  // namespace
}  // namespace bramblet::testing

// Files a user can hand the program by mistake: each has a clear outcome, and
// what was written before a failure stays written.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cli_runner.hpp"
#include "text/utf.hpp"

namespace bramblet::testing {
namespace {

namespace fs = std::filesystem;

// Writes damaged, misnamed or malformed files, runs the built program on them and checks exit
// status, output and message together. Input that can still be read as text gives status 0 and a
// result, while input whose structure is wrong gives status 1 and a message saying where or why.
// Every test goes through write_input() and run_cli(). Tests with several cases use the same file
// names again in each pass, so a pass depends on its files being written anew or removed.
const std::string kJournals = "--journals=" + cli_fixture("journals.csv").string();

// A file of the given bytes in the test's temporary folder.
fs::path write_input(const std::string& name, const std::string& bytes) {
  const fs::path path = fs::path(::testing::TempDir()) / ("bad_input_" + name);
  // Binary mode keeps line ends and zero bytes as given. The stream is a temporary that closes at
  // the end of the statement, so the bytes are in the file before the program starts.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

const std::string kList =
    "Smith, J.K. (1998) A study of lizards in the desert. J. Biol. Chem. 12: 100-110.\n"
    "Jones, A.B. (2001) Frogs of the forest floor. Zootaxa 3: 1-5.\n";
// Shows what the default options do: a colon after the year, the abbreviated journal name written
// out from the journal list, no space after the volume's colon and no final period.
const std::string kListFormatted =
    "Smith, J.K. (1998): A study of lizards in the desert. Journal of Biological Chemistry "
    "12:100-110\n"
    "Jones, A.B. (2001): Frogs of the forest floor. Zootaxa 3:1-5\n";

// Puts the byte order mark first and then pairs each character with a zero byte: "S" becomes 53 00
// in little-endian order and 00 53 in big-endian. That is right for ASCII only.
std::string utf16(const std::string& ascii, bool little_endian) {
  std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  // The braces build a string of exactly two characters; a plain C string would end at the zero
  // byte and lose it.
  for (char c : ascii) bytes += little_endian ? std::string{c, '\0'} : std::string{'\0', c};
  return bytes;
}

TEST(BadInput, TextInputsThatAreNotQuiteTextStillGiveAResult) {
  // In the invalid case C3 opens a two-byte sequence, but a space follows. Only C3 is replaced and
  // the space stays, so the expected text has one replacement character there and one for FF.
  struct Case {
    const char* name;
    std::string bytes;
    std::string out;
  } cases[] = {
      {"empty", "", ""},
      // Undecodable bytes become U+FFFD; the line is still read as a reference.
      {"invalid UTF-8", "Jones, A.B. (2001) Frogs \xC3 of the \xFF forest. Zootaxa 3: 1-5.\n",
       "Jones, A.B. (2001): Frogs \xEF\xBF\xBD of the \xEF\xBF\xBD forest. Zootaxa 3:1-5\n"},
      // Windows' "Unicode" files are read as what they are.
      {"UTF-16 LE", utf16(kList, true), kListFormatted},
      {"UTF-16 BE with CRLF",
       utf16("Jones, A.B. (2001) Frogs of the forest floor. Zootaxa 3: 1-5.\r\n", false),
       "Jones, A.B. (2001): Frogs of the forest floor. Zootaxa 3:1-5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path input = write_input("text", c.bytes);
    const CliResult r = run_cli({kJournals, input.string()});
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

TEST(BadInput, ABinaryFileIsReadAsTextWithItsUndecodableBytesReplaced) {
  std::string bytes;
  // 37 is odd, so the products run through all 256 byte values before repeating, 16 times in 4096
  // bytes. The file thus holds line breaks and zero bytes as well as bytes that are not valid
  // UTF-8.
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 37) % 256));
  const fs::path input = write_input("binary", bytes);
  const CliResult r = run_cli({kJournals, input.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // Whatever its lines turned into, the result is valid UTF-8 text.
  ASSERT_FALSE(r.out.empty());
  // Decoding replaces what is not UTF-8, so text that comes back unchanged had nothing to replace.
  EXPECT_EQ(to_utf8(from_utf8(r.out)), r.out);
  EXPECT_NE(r.out.find("\xEF\xBF\xBD"), std::string::npos);
  // The asterisk marks a line that was not taken for a reference, and at least one line after the
  // first must have it.
  EXPECT_NE(r.out.find("\n* "), std::string::npos);
}

TEST(BadInput, AnHtmlDocumentWithoutAListFailsWithItsMessage) {
  // The reference itself is well formed; it is the lack of a list around it that makes the run
  // fail.
  const fs::path input = write_input("nolist.html",
                                     "<html><body><div>Smith, J. (1998) A study of lizards. "
                                     "Zootaxa 3: 1-5.</div></body></html>\n");
  const CliResult r = run_cli({kJournals, "--html", input.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Can't detect the structure of the reference list"), std::string::npos)
      << r.err;
}

TEST(BadInput, AHandWrittenStepTwoLineStopsTheRunAfterTheLinesBeforeIt) {
  const std::string good =
      "{Smith, J.K.} {(1998)} {A study of lizards}{. }{Zootaxa} {}{12:}{ 1-5}0111111110m\n";
  struct Case {
    const char* name;
    std::string line;
  } cases[] = {
      {"an extra opening brace",
       "{{Jones, A.B.} {(2001)} {Frogs}{. }{Zootaxa} {}{3:}{ 1-5}0111111110m\n"},
      {"a missing opening brace",
       "{Jones, A.B.} (2001)} {Frogs}{. }{Zootaxa} {}{3:}{ 1-5}0111111110m\n"},
      {"an unclosed part", "{Jones, A.B.} {(2001)} {Frogs}{. }{Zootaxa} {}{3:}{ 1-5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path input = write_input("step2", good + c.line + good);
    const fs::path output = fs::path(::testing::TempDir()) / "bad_input_step2.out";
    const CliResult r = run_cli({kJournals, "--step2", "-o", output.string(), input.string()});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(read_file(output), "Smith, J.K. (1998): A study of lizards. Zootaxa 12:1-5\n")
        << c.name;
    EXPECT_NE(r.err.find("line 2 "), std::string::npos) << c.name << ": " << r.err;
    fs::remove(output);
  }
}

TEST(BadInput, AFaultyJournalListStopsBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    std::string list;
    std::string message;
  } cases[] = {
      {"no header", "Journal of Zoology\tJ. Zool.\tJ Zool\n",
       "no column headed \"Full name accepted\""},
      {"a row without full name",
       "Full name accepted\tAbbreviation with periods accepted\tAbbreviation without periods "
       "accepted\nJournal of Zoology\tJ. Zool.\tJ Zool\n\tBiol. Trop.\tBiol Trop\n",
       "line 3: the cell in column \"Full name accepted\" is missing"},
  };
  const fs::path input = write_input("list.txt", kList);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path list = write_input("journals.tsv", c.list);
    const fs::path output = fs::path(::testing::TempDir()) / "bad_input_list.out";
    // An earlier result is put there first, because a program that opened its output before
    // reading the journal list would leave this file empty.
    std::ofstream(output) << "an earlier result\n";
    const CliResult r =
        run_cli({"--journals", list.string(), "-o", output.string(), input.string()});
    // A list that opens but has wrong content gives 1; a list that cannot be opened counts as a
    // usage error and gives 2.
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(read_file(output), "an earlier result\n") << c.name;
    fs::remove(output);
  }
}

}  // namespace
}  // namespace bramblet::testing

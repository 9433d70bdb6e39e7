// The HTML driver: entries read, formatted and written one at a time, text
// escaped exactly once, and documents exported by word processors.
#include "references/html_driver.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_data.hpp"
#include "fake_journals.hpp"
#include "html/html_list.hpp"
#include "journals/journal_matcher.hpp"
#include "references/drivers.hpp"
#include "text/line_reader.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using testing::FakeJournals;

const FakeJournals& journals() {
  static const FakeJournals j({
      {U"Journal of Biological Chemistry", U"J. Biol. Chem.", U"J Biol Chem", U"J.Biol.Chem."},
      {U"Journal of Herpetology", U"J. Herpetol.", U"J Herpetol", U"J.Herpetol."},
      {U"Zootaxa", U"Zootaxa", U"Zootaxa", U"Zootaxa"},
  });
  return j;
}

// The options of a run with "HTML format" on and every other option at its
// default: surnames and journal names keep the markup they had.
OptionsDict html_options() {
  OptionsDict options = default_options();
  options.set_flag(Options::HtmlFormat, true);
  return options;
}

std::string run(const std::string& document, const OptionsDict& options = html_options(),
                const JournalFinder* matcher = &journals()) {
  std::istringstream input(document);
  std::ostringstream output;
  process_reference_html(input, OutputTarget{output}, options, matcher, nullptr);
  return output.str();
}

// The entries of an output document, read back as the driver reads them.
std::vector<std::string> entries_of(const std::string& output) {
  std::vector<std::string> entries;
  HTMLList list(from_utf8(output));
  for (const auto& entry : list) entries.push_back(to_utf8(entry.to_str()));
  return entries;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "bramblet-html-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The element faults (elements left open, closing tags that close nothing)
// that `rewritten` has and `source` did not have, as Python's html.parser
// reads them; "" when there are none.
std::string new_balance_faults(const std::filesystem::path& source,
                               const std::filesystem::path& rewritten) {
  const auto script = bramblet::testing::source_dir() / "tests" / "html" / "html_balance.py";
  const std::string command =
      "python3 '" + script.string() + "' '" + source.string() + "' '" + rewritten.string() + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "could not run " + command;
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  const int status = pclose(pipe.release());
  if (status != 0 && out.empty()) return "html_balance.py failed: " + command;
  return out;
}

const char* kExample =
    "<html>\n"
    "<head><title>Refs</title></head>\n"
    "<body>\n"
    "<h2>References</h2>\n"
    "<ol>\n"
    "<li>Smith, J. 2000. Frogs. <i>Zootaxa</i> 12: 1-9.</li>\n"
    "<li>See also the appendix.</li>\n"
    "</ol>\n"
    "<p>Footer</p>\n"
    "</body>\n"
    "</html>\n";

TEST(HtmlDriver, ExampleDocumentKeepsAllButTheEntries) {
  EXPECT_EQ(run(kExample),
            "<html>\n<head><title>Refs</title></head>\n<body>\n"
            "<h2>References</h2>\n"
            "<ol>\n"
            "<li>Smith, J. (2000): Frogs. <i>Zootaxa</i> 12:1-9</li>\n"
            "<li>*See also the appendix.</li>\n"
            "</ol>\n"
            "<p>Footer</p>\n"
            "</body>\n"
            "</html>\n");
}

// A whole manuscript: the output is the input with the content of each
// entry of the reference list replaced, and nothing else changed.
TEST(HtmlDriver, WholeDocumentChangesOnlyInsideTheEntries) {
  struct Entry {
    std::string in;
    std::string out;
  };
  const std::vector<std::string> kept = {
      "<!DOCTYPE html>\r\n<html lang=en>\r\n<head>\r\n  <meta charset=\"utf-8\">\r\n"
      "  <title>Frogs of the hills</title>\r\n</head>\r\n<body class=paper>\r\n"
      "<h1>Frogs of the hills</h1>\r\n<div class=intro>\r\n  We counted frogs (Smith 2000)."
      "\r\n</div>\r\n<h2 id=refs>References</h2>\r\n<ol class=\"refs\" start=\"3\">\r\n"
      "  <li id=\"r1\" class=ref>",
      "</li>\r\n  <!-- checked against the library, 2024 -->\r\n  <li>",
      "</li>\n\t<li value=9>",
      "</li>\r\n</ol>\r\n<p>Thanks to <b>everyone</b>.</p>\r\n<p>Appendix follows.</p>\r\n"
      "<ul>\r\n  <li>An unrelated bullet</li>\r\n  <li>Jones, A. 2001. Toads. Zootaxa 3: 4-5.</li>"
      "\r\n</ul>\r\n<footer>&copy; 2024 <i>the authors</i></footer>\r\n</body>\r\n</html>\r\n",
  };
  const std::vector<Entry> entries = {
      {"Smith, J. &amp;\r\n    Brown, K. 2000. Frogs. <i>Zootaxa</i> <b>12</b>: 1-9.",
       "Smith, J., Brown, K. (2000): Frogs. <i>Zootaxa</i> <b>12:</b>1-9"},
      {"See also the appendix.", "*See also the appendix."},
      {"<p class=x>Lee, H. 2015. Newts. Zootaxa 3999: 1-20.</p>",
       "<p class=x>Lee, H. (2015): Newts. Zootaxa 3999:1-20</p>"},
  };
  std::string input = kept[0];
  std::string expected = kept[0];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    input += entries[i].in + kept[i + 1];
    expected += entries[i].out + kept[i + 1];
  }
  EXPECT_EQ(run(input), expected);
}

// A lookup abandoned under way (Cancel, or "Stop" after a failed lookup)
// leaves its entry and everything after it as read: the document stays whole.
class AbandoningLookup : public DoiLookup {
 public:
  std::optional<std::u32string> doi_from_title(std::u32string_view, bool) override {
    if (++calls_ > 1) throw RunAbandoned();
    return U"doi:10.9/found";
  }

 private:
  int calls_ = 0;
};

TEST(HtmlDriver, AnEntryAbandonedHalfWayLeavesTheDocumentWhole) {
  const std::string entry = "<li>Smith, J. 2000. Frogs. <i>Zootaxa</i> 12: 1-9.</li>\n";
  const std::string document =
      "<html><body>\n<ol>\n" + entry + entry + entry + "</ol>\n<p>Footer</p>\n</body></html>\n";
  OptionsDict options = html_options();
  options.set(Options::CrossrefAPI, CrossrefMatch::Exact);
  AbandoningLookup doi;
  RunControl control;
  std::istringstream input(document);
  std::ostringstream output;
  process_reference_html(input, OutputTarget{output}, options, &journals(), &doi, &control);
  EXPECT_EQ(output.str(),
            "<html><body>\n<ol>\n"
            "<li>Smith, J. (2000): Frogs. <i>Zootaxa</i> 12:1-9 doi:10.9/found</li>\n" +
                entry + entry + "</ol>\n<p>Footer</p>\n</body></html>\n");
  EXPECT_TRUE(control.stopped());
}

TEST(HtmlDriver, EntriesKeepTheirDecorationAndNonReferencesTheirMarkup) {
  EXPECT_EQ(run("<BODY><P CLASS=ref>Smith, J. 2000. Frogs. <i>Zootaxa</i> 12: 1-9.</P>\r\n"
                "<p>See <i>also</i> &amp; <b>this</b></p>\r\n<p>Jones, A.\r\n2001. Toads. "
                "Zootaxa 3: 4-5.</BODY>"),
            // A paragraph left open is closed; line ends stay as written.
            "<BODY><P CLASS=ref>Smith, J. (2000): Frogs. <i>Zootaxa</i> 12:1-9</P>\r\n"
            "<p>*See <i>also</i> &amp; <b>this</b></p>\r\n"
            "<p>Jones, A. (2001): Toads. Zootaxa 3:4-5</p></BODY>");
}

// «<li><b>Smith</b>, J.»: an entry opened by a tag that closes inside it is
// not a reference wrapped in that tag; passed through, it gets no second
// closing tag.
TEST(HtmlDriver, ATagClosedInsideAnEntryIsNotClosedAgain) {
  EXPECT_EQ(run("<ol><li><b>Smith</b>, J. 2000. Frogs. Oxford: Press.</li>\n"
                "<li><i>Business Week,</i> \"The boom,\" November 26.</li></ol>"),
            "<ol><li><b>Smith, J. (2000): Frogs. Oxford: Press.</b></li>\n"
            "<li><i>*Business Week,</i> \"The boom,\" November 26.</li></ol>");
}

TEST(HtmlDriver, EntryTextIsEscapedExactlyOnce) {
  // Character references in the user's text must come out as they came in:
  // never decoded into live markup, never escaped twice.
  const std::string output =
      run("<body><ul>"
          "<li>Smith, J. 2000. Frogs a &lt;b&gt; c &lt;script&gt;x&lt;/script&gt; &amp;copy; "
          "O&#39;Neil&quot;s. <i>Zootaxa</i> 12: 1-9.</li>"
          "<li>O&apos;Brien, K. &amp; Lee, M. 2001. <i>Rana</i> &lt;i&gt; &amp;amp;. "
          "<i>Zootaxa</i> 3: 4-5.</li>"
          "<li>Not a reference: a &lt;b&gt; c &lt;script&gt; &amp;copy; <i>x</i></li>"
          "</ul></body>");
  const auto entries = entries_of(output);
  ASSERT_EQ(entries.size(), 3u) << output;
  EXPECT_EQ(entries[0],
            "Smith, J. (2000): Frogs a &lt;b&gt; c &lt;script&gt;x&lt;/script&gt; &amp;copy; "
            "O&#x27;Neil&quot;s. <i>Zootaxa</i> 12:1-9");
  EXPECT_EQ(entries[1],
            "O&#x27;Brien, K., Lee, M. (2001): <i>Rana</i> &lt;i&gt; &amp;amp;. <i>Zootaxa</i> "
            "3:4-5");
  EXPECT_EQ(entries[2], "*Not a reference: a &lt;b&gt; c &lt;script&gt; &amp;copy; <i>x</i>");
  for (const char* live : {"<b>", "<script>", "\u00A9", "<i> "}) {
    EXPECT_EQ(output.find(live), std::string::npos) << live << " in\n" << output;
  }
}

TEST(HtmlDriver, WritesOutputInTheDirectory) {
  TempDir dir;
  const auto output = dir.path() / "output";
  {
    std::ofstream old(output);
    old << "an earlier run's output, longer than this run's\n";
  }
  std::istringstream input(kExample);
  process_reference_html(input, dir.path(), html_options(), &journals(), nullptr);
  EXPECT_EQ(read_file(output), run(kExample));
}

TEST(HtmlDriver, NoListLeavesAnEmptyOutputAndFails) {
  TempDir dir;
  const auto output = dir.path() / "output";
  {
    std::ofstream old(output);
    old << "an earlier run's output\n";
  }
  std::istringstream input("<html><body><div>Smith, J. 2000. Frogs.</div></body></html>");
  EXPECT_THROW(process_reference_html(input, dir.path(), html_options(), &journals(), nullptr),
               ListStructureError);
  ASSERT_TRUE(std::filesystem::exists(output));
  EXPECT_EQ(read_file(output), "");
}

TEST(HtmlDriver, WithoutBodyTagNothingIsAdded) {
  EXPECT_EQ(run("<ul><li>See also.</li></ul>"), "<ul><li>*See also.</li></ul>");
}

TEST(HtmlDriver, LineBreaksInsideAnEntry) {
  // Wrapped source lines are spaces to the parser, so the reference is
  // recognised and comes out on one line; an entry kept as read keeps its
  // line end.
  EXPECT_EQ(entries_of(run("<body><ul><li>Smith, J. &amp;\r\nJones,\tK. 2000. Frogs.\n<i>Zoo"
                           "taxa</i> 12:\n1-9.</li><li>See\nalso.</li></ul>")),
            (std::vector<std::string>{"Smith, J., Jones, K. (2000): Frogs. <i>Zootaxa</i> 12:1-9",
                                      "*See\nalso."}));
}

TEST(HtmlDriver, StreamsEntriesOneAtATime) {
  // A journal finder that records each text it is asked about, so that the
  // order of reading and writing shows.
  struct Recording : JournalFinder {
    std::ostringstream* output = nullptr;
    mutable std::vector<std::size_t> written_before;
    std::optional<JournalHit> extract_journal(std::u32string_view) const override {
      written_before.push_back(output->str().size());
      return std::nullopt;
    }
  };
  std::ostringstream output;
  Recording finder;
  finder.output = &output;
  std::istringstream input(
      "<body><ul><li>Smith, J. 2000. Frogs. Zootaxa 12: 1-9.</li>"
      "<li>Jones, A. 2001. Toads. Zootaxa 3: 4-5.</li></ul></body>");
  process_reference_html(input, OutputTarget{output}, html_options(), &finder, nullptr);
  ASSERT_GE(finder.written_before.size(), 2u);
  // The second entry is parsed only after the first one was written.
  EXPECT_GT(finder.written_before.back(), output.str().find("Smith"));
}

struct Fixture {
  const char* file;
  std::size_t references;
  std::size_t unparsed;
  // Parts of the output that show each entry formatted with its markup.
  std::vector<std::string> shown;
};

class WordProcessorExport : public ::testing::TestWithParam<Fixture> {};

TEST_P(WordProcessorExport, GivesASensibleWellFormedDocument) {
  const auto source =
      bramblet::testing::source_dir() / "tests" / "html" / "fixtures" / GetParam().file;
  const std::string document = read_file(source);
  ASSERT_FALSE(document.empty()) << source;

  TempDir dir;
  std::istringstream input(document);
  process_reference_html(input, dir.path(), html_options(), &journals(), nullptr);
  const std::string output = read_file(dir.path() / "output");

  std::size_t unparsed = 0;
  std::size_t references = 0;
  for (const auto& entry : entries_of(output)) {
    // A decoration (the paragraph's tag) stands before the marker.
    const std::size_t content = entry.rfind("<p", 0) == 0 ? entry.find('>') + 1 : 0;
    entry.compare(content, 1, "*") == 0 ? ++unparsed : ++references;
  }
  EXPECT_EQ(references, GetParam().references) << output;
  EXPECT_EQ(unparsed, GetParam().unparsed) << output;
  for (const auto& part : GetParam().shown) {
    EXPECT_EQ(count(output, part), 1u) << part << " not once in\n" << output;
  }
  // The user's text is escaped exactly once; character references are never
  // turned into markup.
  EXPECT_EQ(output.find("<in>"), std::string::npos);
  EXPECT_EQ(output.find("&amp;lt;"), std::string::npos);

  EXPECT_EQ(new_balance_faults(source, dir.path() / "output"), "") << output;
}

// Journal names come out in their full form and keep their italics, volumes
// their bold; the numbering that the word processor wrote is gone. Everything
// around the entries (headings, the second list after the references, the
// word processor's markup around each entry) is kept as it was.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, WordProcessorExport,
    ::testing::Values(
        Fixture{
            "libreoffice-export.html",
            3,
            0,
            {"<h2 class=\"western\">Articles</h2>\n<ol>\n\t<li><p style=\"line-height: 100%; "
             "margin-bottom: 0in\">Smith, J.K., Jones, A.B., Brown, C. (1998): A study of lizards "
             "in the desert. <i>Journal of Biological Chemistry</i> 12:100-110</p>\n",
             "Müller, K., O’Brien, P. (2003): Frogs &amp; toads of the <i>Rana</i> group. "
             "<i>Zootaxa</i> <b>245:</b>1-15</p>\n",
             "Garcia, L. (2010): Salamanders &lt;in&gt; caves, &amp;copy; and &quot;quotes&quot;. "
             "<i>Journal of Herpetology</i> 44:200-210</p>\n</ol>\n",
             // A later list is not part of the reference list: kept as read.
             "<h2 class=\"western\">Books and other sources</h2>\n<ul>\n\t<li><p "
             "style=\"line-height: 100%; margin-bottom: 0in\">Lee, H. (2015)\n\tNewts of the "
             "northern hills. <i>Zootaxa</i> 3999: 1-20.</p>\n"}},
        Fixture{
            "word-export.html",
            4,
            4,
            {"<span lang=EN-GB>Smith, J.K., Jones, A.B., Brown, C. (1998): A study of lizards in "
             "the desert. <i>Journal of Biological Chemistry</i> 12:100-110</span></p>\r\n",
             "<span lang=EN-GB>Müller, K., O’Brien, P. (2003): Frogs &amp; toads of the "
             "<i>Rana</i> group. <i>Zootaxa</i><span\nstyle='mso-spacerun:yes'> </span> "
             "<b>245:</b>1-15</span></p>\r\n",
             "Salamanders &lt;in&gt; caves, &amp;copy; and \u201Cquotes\u201D. "
             "<i>Journal of Herpetology</i> 44:200-210</span></p>\r\n",
             "<span\nlang=EN-GB>Lee, H. (2015): Newts of the northern hills. <i>Zootaxa</i> "
             "3999:1-20</span></p>\r\n",
             "<p class=MsoNormal>*<b><span lang=EN-GB style='font-size:14.0pt'>Literature\ncited"
             "<o:p></o:p></span></b></p>\r\n",
             "<div class=WordSection1>\r\n\r\n<p class=MsoNormal>*"}}),
    [](const auto& param_info) { return std::string(param_info.param.file).substr(0, 4); });

// An entry holding markup that a browser never reads as markup (a comment, a
// CDATA section, the content of a raw-text element), followed by an ordinary
// entry. What was inert stays inert: the unit comes out whole or its text
// escaped, the next entry is still an entry of its own, and the document
// stays balanced.
struct InertCase {
  const char* name;
  std::string entry;
  std::string expected;
};

// Named in test output instead of dumped as bytes.
void PrintTo(const InertCase& c, std::ostream* os) { *os << c.name; }

class InertMarkupInAnEntry : public ::testing::TestWithParam<InertCase> {};

TEST_P(InertMarkupInAnEntry, StaysInert) {
  const std::string document = "<html><body><ol><li>" + GetParam().entry +
                               "</li><li>Jones, A. 2001. Toads. Zootaxa 3: 4-5.</li></ol></body>"
                               "</html>";
  TempDir dir;
  const auto source = dir.path() / "source.html";
  std::ofstream(source, std::ios::binary) << document;
  std::istringstream input(document);
  process_reference_html(input, dir.path(), html_options(), &journals(), nullptr);
  const std::string output = read_file(dir.path() / "output");

  EXPECT_EQ(
      entries_of(output),
      (std::vector<std::string>{GetParam().expected, "Jones, A. (2001): Toads. Zootaxa 3:4-5"}));
  EXPECT_EQ(new_balance_faults(source, dir.path() / "output"), "") << output;
}

const std::string kInTitle = "Smith, J. 2000. Frogs ";
const std::string kAfterTitle = " of the hills. <i>Zootaxa</i> 12: 1-9.";
const std::string kFormatted = "Smith, J. (2000): Frogs ";
const std::string kFormattedEnd = " of the hills. <i>Zootaxa</i> 12:1-9";

std::vector<InertCase> inert_cases() {
  std::vector<InertCase> cases = {
      {"comment_holding_a_greater_than_sign", kInTitle + "<!-- check: n>1 -->" + kAfterTitle,
       kFormatted + "<!-- check: n>1 -->" + kFormattedEnd},
      {"comment_holding_markup", kInTitle + "<!-- <img src=x onerror=alert(1)> -->" + kAfterTitle,
       kFormatted + "<!-- <img src=x onerror=alert(1)> -->" + kFormattedEnd},
      {"comment_holding_list_tags", kInTitle + "<!-- </li><li> -->" + kAfterTitle,
       kFormatted + "<!-- </li><li> -->" + kFormattedEnd},
      {"comment_after_a_stray_sign", kInTitle + "1 < 2 <!-- a > b -->" + kAfterTitle,
       kFormatted + "1 &lt; 2 <!-- a > b -->" + kFormattedEnd},
      // The closing tag inside the comment closes nothing.
      {"comment_holding_a_closing_tag_inside_italics",
       kInTitle + "<i>big <!-- a > </i> --> ones</i>" + kAfterTitle,
       kFormatted + "<i>big <!-- a > </i> --> ones</i>" + kFormattedEnd},
      {"cdata_holding_markup", kInTitle + "<![CDATA[ a > <b> ]]>" + kAfterTitle,
       kFormatted + "<![CDATA[ a > <b> ]]>" + kFormattedEnd},
  };
  // The element opens before the title and closes at its end: only the
  // title's text is kept, escaped.
  for (const char* element : {"script", "style", "textarea", "title", "xmp", "iframe", "noembed",
                              "noframes", "noscript"}) {
    const std::string name = element;
    cases.push_back({element,
                     "Smith, J. 2000.<" + name +
                         "> Frogs <img src=x onerror=alert(1)> & of the "
                         "hills.</" +
                         name + "> <i>Zootaxa</i> 12: 1-9.",
                     kFormatted + "&lt;img src=x onerror=alert(1)&gt; &amp;" + kFormattedEnd});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Units, InertMarkupInAnEntry, ::testing::ValuesIn(inert_cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Tags nested thousands deep around a long author list: each surname is
// wrapped in a bounded number of them, so the output stays about as long as
// the input, and balanced.
TEST(HtmlDriver, DeeplyNestedTagsAroundManyAuthorsKeepTheOutputLinear) {
  std::string authors;
  for (char a = 'a'; a < 'a' + 10; ++a) {
    for (char b = 'a'; b < 'a' + 10; ++b) authors += std::string("B") + a + b + "ton, A., ";
  }
  authors.resize(authors.size() - 2);
  std::string opening, closing;
  for (int i = 0; i < 2000; ++i) opening += "<b>", closing += "</b>";
  const std::string document = "<html><body><ul><li>" + opening + authors +
                               " 2000. Frogs of the hills. Zootaxa 12: 1-9." + closing +
                               "</li></ul></body></html>";
  TempDir dir;
  const auto source = dir.path() / "source.html";
  std::ofstream(source, std::ios::binary) << document;
  std::istringstream input(document);
  process_reference_html(input, dir.path(), html_options(), &journals(), nullptr);
  const std::string output = read_file(dir.path() / "output");

  const auto entries = entries_of(output);
  ASSERT_EQ(entries.size(), 1u);
  // The bold elements around the whole entry stay around it, once each.
  ASSERT_EQ(entries[0].rfind(opening + "Baaton, A.", 0), 0u) << entries[0].substr(0, 200);
  EXPECT_EQ(count(output, "<b>"), 2000u);
  EXPECT_LT(output.size(), 2 * document.size());
  EXPECT_EQ(new_balance_faults(source, dir.path() / "output"), "");
}

TEST(HtmlDriver, RealListRunsToTheEnd) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  const auto source = data / "references" / "gold.html";
  const JournalMatcher matcher(data / "journals" / "Journal_abbreviations.csv");
  TempDir dir;
  std::ifstream input(source, std::ios::binary);
  process_reference_html(input, dir.path(), html_options(), &matcher, nullptr);
  const std::string output = read_file(dir.path() / "output");

  std::ifstream again(source, std::ios::binary);
  HTMLList list(read_all_text(again));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : list) ++entries;
  EXPECT_EQ(entries, 1669u);
  EXPECT_EQ(entries_of(output).size(), entries);
  // Everything around the list is kept: its heading, the list's own tags.
  EXPECT_EQ(count(output, "<li>"), entries);
  EXPECT_NE(output.find("<body>\n<h2>References</h2>\n<ol>\n<li>"), std::string::npos);
  EXPECT_TRUE(output.ends_with("\n</ol>\n</body>\n</html>\n"));
}

}  // namespace
}  // namespace bramblet

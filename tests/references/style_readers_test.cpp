// The styles real lists use, each read into the same record, and the checks
// that keep a misread line from being rewritten.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fake_journals.hpp"
#include "options/options_dict.hpp"
#include "references/formatter.hpp"
#include "references/readers.hpp"
#include "references/two_step.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using testing::FakeJournals;

// One set of journals serves every test below, passed by address to read_reference and, in the
// round trip, to deserialize. The lines and this list belong together: Nature Frogs and Formes,
// for instance, are absent here, and the cases that hold them expect no journal. A new entry
// therefore calls for another look at the lines that contain any of its spellings.
const FakeJournals& journals() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // pointers taken from it stay valid. Several entries collide with other text in the lines:
  // Developmental Psychology is the tail of a longer entry, Risk is also the first word of a
  // title, Sage also stands in a publisher's place. The first string of an entry is the one
  // printed under the default options, so «J Zool» in a line comes out as «Journal of Zoology»;
  // the others are shorter spellings of the same journal that a line may use.
  static const FakeJournals j({
      {U"Journal of Zoology", U"J. Zool.", U"J Zool", U"J.Zool."},
      {U"Cell", U"Cell", U"Cell", U"Cell"},
      {U"Accounts of Chemical Research", U"Acc. Chem. Res.", U"Acc Chem Res", U"Acc.Chem.Res."},
      {U"Analytical Biochemistry", U"Anal. Biochem.", U"Anal Biochem", U"Anal.Biochem."},
      {U"Risk", U"Risk", U"Risk", U"Risk"},
      {U"Sage", U"Sage", U"Sage", U"Sage"},
      {U"British Journal of Developmental Psychology", U"Br. J. Dev. Psychol.", U"Br J Dev Psychol",
       U"Br.J.Dev.Psychol."},
      {U"Developmental Psychology", U"Dev. Psychol.", U"Dev Psychol", U"Dev.Psychol."},
      {U"American Mathematical Society", U"Bull. Amer. Math. Soc.", U"Bull Amer Math Soc",
       U"Bull.Amer.Math.Soc."},
      // A label that some lists carry as a journal's name.
      {U"ISSN:", U"ISSN:", U"ESSN:", U"ESSN:"},
  });
  // The caller gets a reference to the shared object and no copy; it is const, so one test cannot
  // change through it what a later one reads.
  return j;
}

// Turns a span of the record back into the characters it covers, so that expectations can be
// written as text and not as offsets. Spans are half open: in «Smith J. A study», the span {0, 8}
// covers «Smith J.», and the space at offset 8 stays outside.
std::string text_of(const Reference& r, std::optional<Span> s) {
  // A missing part and an empty one are told apart. No span gives «(none)», while a span whose
  // start equals its stop goes on to the slice below and gives an empty string. The case Acs, a
  // reference without a title, expects that empty string for its article.
  if (!s) return "(none)";
  // The offsets count code points of the UTF-32 text, so the slice is taken first and converted
  // afterwards; the same numbers applied to UTF-8 bytes would drift after the first «é» or «“».
  // substr takes a length as its second argument, hence the difference. A start beyond the end of
  // the text throws std::out_of_range, which fails the test that asked for it.
  return to_utf8(r.unparsed.substr(s->start, s->stop - s->start));
}

// What a reading found, part by part, as the text of each span.
struct Parts {
  // The members are filled by position, so the braces of each case must keep this order. All seven
  // are strings, and two swapped values would still compile. Authors, article and journal are
  // slices of the line; style, year, volume and pages are values that the reading stores, which is
  // why they can differ in detail from what the line shows.
  std::string style, authors, year, article, journal, volume, pages;
};

// Flattens a reading into strings, which lets a case state everything it expects in one pair of
// braces. A missing journal, volume or page range becomes «(none)» here and is not dereferenced,
// so a reader that loses such a part causes an ordinary mismatch with both texts printed, and the
// remaining checks still run.
Parts parts_of(const Reading& reading) {
  // The spans are offsets into the text that this same record carries, so both have to come from
  // one object. The strings returned are copies and do not depend on the reading afterwards.
  const Reference& r = reading.reference;
  // The page range is joined with a plain hyphen whatever dash the line has: «12–23.e1», written
  // with an en dash, is compared as «12-23.e1». Both ends are taken as stored, so «1611-21» stays
  // a shortened range and is not expected as 1611-1621. The journal, by contrast, is the text
  // under its span: «J Zool» is compared as written, not by the full name it stands for.
  return Parts{std::string(reading.style),
               text_of(r, r.authors.span),
               to_utf8(r.year.text),
               text_of(r, r.article),
               r.journal ? text_of(r, r.journal->span) : "(none)",
               r.volume ? to_utf8(r.volume->volume) : "(none)",
               r.page_range ? to_utf8(r.page_range->first + U"-" + r.page_range->last) : "(none)"};
}

// One line to read and the parts it must give. The pointers refer to string literals, which last
// as long as the program, so gtest can copy and keep a case freely; a pointer into a temporary
// string would dangle by the time the test runs.
struct StyleCase {
  // Becomes the last part of the test's name through the lambda that closes the table. gtest
  // accepts only ASCII letters, digits and underscores there, and the name must be unique within
  // its table.
  const char* name;
  // One code point per element, the same unit in which the spans count: an accented letter written
  // as one code point, a dash or a quotation mark takes one place.
  const char32_t* line;
  // «(none)» stands for a part the reading must not have, an empty string for a part that is there
  // but covers nothing, such as the title of a reference that gives only its journal.
  Parts expected;
};

// Adds no state and no set-up; the class ties the suite to its case type, and the table further
// down supplies the cases. The plain tests near the end of the file use the same suite name, but
// TEST derives from testing::Test and not from this class, so GetParam() is not available in them.
class StyleReaders : public ::testing::TestWithParam<StyleCase> {};

// Each line goes through read_reference, then parts_of, then one check for each part, and last
// into the bracketed form and back. The parts are checked one by one without stopping, so a single
// run shows related damage together: for instance a title that has swallowed the journal, and
// beside it the journal missing from its own place.
TEST_P(StyleReaders, ReadEveryPartWhereItStands) {
  // GetParam() refers to the case that gtest holds for this run, so the reference stays valid to
  // the end of the test.
  const StyleCase& c = GetParam();
  // The result can be empty: a line whose reading is not plausible gives no reading at all, not
  // one with blank parts. The tests of the plausibility rules further down rest on the same
  // distinction.
  auto reading = read_reference(c.line, &journals());
  // ASSERT leaves the test at once, which is needed because the next line dereferences the
  // reading. The line is printed as UTF-8 text, since the name of the case alone does not show
  // what could not be read.
  ASSERT_TRUE(reading) << to_utf8(c.line);
  const Parts got = parts_of(*reading);
  // Two styles may cut a line in the same places. Without this check a line could pass from one
  // style to another unnoticed for as long as its parts happened to stay the same.
  EXPECT_EQ(got.style, c.expected.style);
  // Whether the closing mark belongs to the span differs from case to case and is part of what is
  // checked. «Smith J.» keeps its full stop and «H.E. Longino,» its comma. Among the full names,
  // «Cray, Graham,» keeps the comma too, but «Neville, Leonora» ends before the full stop.
  EXPECT_EQ(got.authors, c.expected.authors);
  // Only the year is compared; month, day and brackets are left out, so «2010 Mar 18» gives «2010»
  // and «(November 2015)» gives «2015». Where a line holds more than one year, the expected one is
  // that of the work in hand: 2004 and not 2008, the year of the reprint; 2011 and not 1830, the
  // year of first publication.
  EXPECT_EQ(got.year, c.expected.year);
  // This part can hold more than the title. When no journal is found in the line, place and
  // publisher stay here, as in «Macunaíma. New York: Random House», so that no text of the
  // reference is lost between the parts. The point or comma before the next part is usually left
  // outside, as after «Title of it».
  EXPECT_EQ(got.article, c.expected.article);
  // Checks where the name stands in the line, not which entry of the list it was matched to: «J.
  // Zool.» and «J Zool» are each expected just as written.
  EXPECT_EQ(got.journal, c.expected.journal);
  // The label is no part of the value: «vol. 116, no 11» gives «116», the volume taking precedence
  // over the number. Where the number stands alone, «n°59» gives «59» and «no 6» gives «6».
  EXPECT_EQ(got.volume, c.expected.volume);
  // A single page is not a range and is expected as «(none)» although the line has it: «11 (1997)
  // 119» and «p. 107» are both such cases. The page is not lost by that; the test of the formatted
  // lines at the end of the file expects to find it in the output.
  EXPECT_EQ(got.pages, c.expected.pages);
  // Every reading comes back equal from its bracketed form.
  const auto& r = reading->reference;
  // Comparing whole records goes beyond Parts, which leaves out the numbering, the separators and
  // the DOI. From the first reading deserialize gets only the bracketed text, so whatever is to
  // come back equal must be contained in that text or follow from it. It is handed the same
  // journals as the reader; with another set the journal could come back different.
  EXPECT_EQ(deserialize(serialize(r), U"{}", &journals()), r);
}

// Some cases are best read in pairs. «———. Watt. Paris: Olympia Press, 1953.» and «---. 2007.
// Archaeology is a brand.» both open with a rule in place of names, but the year at the end gives
// the style repeated-authors, and the year straight after the rule gives author-year. «Smith, J.
// A.; Jones, K. J. Zool. 2019» has no title, so «J. Zool.» has to become the journal and neither a
// third set of initials nor the article, which is expected empty. A new case can go anywhere in
// the list, as its order carries no meaning.
INSTANTIATE_TEST_SUITE_P(
    Styles, StyleReaders,
    ::testing::Values(
        StyleCase{"Vancouver",
                  U"Smith J, Jones KL, van der Berg A. Title of it. J Zool. 2001;12(3):1-5.",
                  {"vancouver", "Smith J, Jones KL, van der Berg A.", "2001", "Title of it",
                   "J Zool", "12", "1-5"}},
        StyleCase{"VancouverSpacedWithEtAl",
                  U"Smith J, Jones K, et al. A study of frogs. J Zool 2001; 12: 100-105.",
                  {"vancouver", "Smith J, Jones K, et al.", "2001", "A study of frogs", "J Zool",
                   "12", "100-105"}},
        StyleCase{
            "VancouverNumberedWithADash",
            U"10- Gore PA, Maan H. Oxygen therapy. J Zool 2015; 22: 1-5.",
            {"vancouver", "Gore PA, Maan H.", "2015", "Oxygen therapy", "J Zool", "22", "1-5"}},
        StyleCase{
            "VancouverNumberedWithADashGluedToTheName",
            U"26-Vellin J-F, Achim V. Oxygen therapy. J Zool 2015; 22: 1-5.",
            {"vancouver", "Vellin J-F, Achim V.", "2015", "Oxygen therapy", "J Zool", "22", "1-5"}},
        StyleCase{"VancouverWithMonthAndDoi",
                  U"Smith J. A study of frogs. J Zool. 2010 Mar 18;29(11):1611-21. doi:10.1/x",
                  {"vancouver", "Smith J.", "2010", "A study of frogs", "J Zool", "29", "1611-21"}},
        StyleCase{"VancouverWithElectronicPages",
                  U"Katz EB, Pines JM. Comparative effectiveness. J Zool. 2012 Jul : 60(1): "
                  U"12–23.e1.",
                  {"vancouver", "Katz EB, Pines JM.", "2012", "Comparative effectiveness", "J Zool",
                   "60", "12-23.e1"}},
        StyleCase{"VancouverWithSpacedSemicolons",
                  U"Eigueur A. Migration et faux self. J Zool 2007 ; 83 ; 737-43",
                  {"vancouver", "Eigueur A.", "2007", "Migration et faux self", "J Zool", "83",
                   "737-43"}},
        StyleCase{"VancouverWithTheVolumeAndNumberWrittenOut",
                  U"Hager K M., Striepen B, Tilney L G., et al. The nuclear envelope. Journal of "
                  U"Zoology, 2003, vol. 116, no 11, p. 2311-2320.",
                  {"vancouver", "Hager K M., Striepen B, Tilney L G., et al.", "2003",
                   "The nuclear envelope", "Journal of Zoology", "116", "2311-2320"}},
        StyleCase{"FactsClosedByPointsAfterADoubleSlash",
                  U"Karlsson R. and Gustafsson F. A study of frogs // Cell. 2006. Vol. 54. No 3. "
                  U"P. 4204–4213.",
                  {"vancouver", "Karlsson R. and Gustafsson F.", "2006", "A study of frogs", "Cell",
                   "54", "4204-4213"}},
        // A journal without volumes: the number takes the volume's place.
        StyleCase{"IssueNumberAloneAfterAMonthAndTheYear",
                  U"WEILL, Alain. La fréquence des affections. Cell, juin 2007, n°59. p. 18-29.",
                  {"full-names", "WEILL, Alain", "2007", "La fréquence des affections", "Cell",
                   "59", "18-29"}},
        StyleCase{"IssueNumberAloneWithItsLabelWrittenOut",
                  U"J.-F. Césaro, « Un nouveau droit ? », Cell, 2008, no 6, pp. 654-659.",
                  {"initials-first", "J.-F. Césaro,", "2008", "« Un nouveau droit ? »", "Cell", "6",
                   "654-659"}},
        StyleCase{"NamesGivenFirstClosedByACommaBeforeAJournalAndItsVolume",
                  U"Maria-Cruz Valiente, Elena Garcia-Barriocanal, Applying an ontology, "
                  U"Cell, 28, p.76-87, April, 2012",
                  {"given-names-first", "Maria-Cruz Valiente, Elena Garcia-Barriocanal,", "2012",
                   "Applying an ontology", "Cell", "28", "(none)"}},
        StyleCase{"FirstNameInvertedAndTheLastClosedAfterItsSurname",
                  U"Walde, K., et B.M. Hillberry. «Initiation of cracking.» Cell 29, no. 7 "
                  U"(2007): 269-1281.",
                  {"acs", "Walde, K., et B.M. Hillberry.", "2007", "«Initiation of cracking.»",
                   "Cell", "29", "269-1281"}},
        StyleCase{"AcsJournalAbbreviationWithItsPointBeforeTheYear",
                  U"Smith, J.A.; Jones, K.L. The ecology of ponds. J. Zool. 2019, 308, 101-110.",
                  {"acs", "Smith, J.A.; Jones, K.L.", "2019", "The ecology of ponds", "J. Zool.",
                   "308", "101-110"}},
        StyleCase{"ListMarkAndNamesWithoutAndBeforeAQuotedTitle",
                  U"• Schubert, Peter, Julie Cumming. “Another Lesson.” Cell 43, no. 4 (November "
                  U"2015): 577–86.",
                  {"full-names", "Schubert, Peter, Julie Cumming", "2015", "“Another Lesson.”",
                   "Cell", "43", "577-86"}},
        StyleCase{"GivenNameAfterAnInitialClosedByAFullStop",
                  U"Ansoff, H. Igor. Corporate Strategy. New York: McGraw-Hill, 1965.",
                  {"full-names", "Ansoff, H. Igor", "1965",
                   "Corporate Strategy. New York: McGraw-Hill", "(none)", "(none)", "(none)"}},
        StyleCase{"ParticleClosingTheGivenNames",
                  U"Andrade, Mário de. Macunaíma. New York: Random House, 1984.",
                  {"full-names", "Andrade, Mário de", "1984", "Macunaíma. New York: Random House",
                   "(none)", "(none)", "(none)"}},
        StyleCase{"InitialsInBracketsAfterTheSurname",
                  U"Blancquaert (G.), Deschodt (L.). Le site de Dourges. Cell, 17, décembre 2005, "
                  U"p. 6-21.",
                  {"bracketed-initials", "Blancquaert (G.), Deschodt (L.).", "2005",
                   "Le site de Dourges", "Cell", "17", "6-21"}},
        StyleCase{"SurnamesInCapitalsThenGivenNames",
                  U"MARREC Anael, NAEGEL Paul et LE MÉE René, « Un usage citoyen », Cell, 44, "
                  U"1986, pp. 137-174.",
                  {"surname-in-capitals", "MARREC Anael, NAEGEL Paul et LE MÉE René,", "1986",
                   "« Un usage citoyen »", "Cell", "44", "137-174"}},
        StyleCase{"SurnameInCapitalsClosedByAFullStop",
                  U"DELOYE Yves. Sociologie historique du politique. Paris : La Découverte, "
                  U"1997.",
                  {"surname-in-capitals", "DELOYE Yves.", "1997",
                   "Sociologie historique du politique. Paris : La Découverte", "(none)", "(none)",
                   "(none)"}},
        StyleCase{"OnePageWithItsLabelAfterTheYear",
                  U"BAZIN, Germain, « Bibliographie », Formes, n°20, décembre 1931, p. 107.",
                  {"full-names", "BAZIN, Germain,", "1931", "« Bibliographie », Formes, n°20,",
                   "(none)", "(none)", "(none)"}},
        StyleCase{"YearOfTheWorkBeforeANoteOnAReprint",
                  U"Neville, Leonora. Authority in Byzantine Society. Cambridge: Cambridge "
                  U"University Press, 2004. Reprint, Cambridge: Cambridge University Press, 2008.",
                  {"full-names", "Neville, Leonora", "2004",
                   "Authority in Byzantine Society. Cambridge: Cambridge University Press",
                   "(none)", "(none)", "(none)"}},
        StyleCase{"YearOfTheWorkBeforeTheFirstEdition",
                  U"Rose, Gillian. The Melancholy Science. London: Verso, 2014 (first published "
                  U"1978).",
                  {"full-names", "Rose, Gillian", "2014", "The Melancholy Science. London: Verso",
                   "(none)", "(none)", "(none)"}},
        StyleCase{"AddressOfTheWorkAfterTheYear",
                  U"Johnson, Kirk. \"Health Care.\" New York Times, May 28, 2013. "
                  U"http://www.nytimes.com/2013/05/29/us/health.html.",
                  {"full-names", "Johnson, Kirk", "2013", "\"Health Care.\" New York Times, May 28",
                   "(none)", "(none)", "(none)"}},
        StyleCase{"DayOfReadingAfterTheDatabase",
                  U"Bernstein, Basil. \"Language and Social Class.\" Cell 11.3 (1960): 271-76. "
                  U"JSTOR. Web. 10 Apr. 2017.",
                  {"full-names", "Bernstein, Basil", "1960",
                   "\"Language and Social Class.\" Cell 11.3", "(none)", "(none)", "271-76"}},
        StyleCase{"AcsWithoutTitleTheJournalAfterTheInitials",
                  U"Smith, J. A.; Jones, K. J. Zool. 2019, 308, 101-110.",
                  {"acs", "Smith, J. A.; Jones, K.", "2019", "", "J. Zool.", "308", "101-110"}},
        StyleCase{"RepeatedAuthorsWithTheYearLast",
                  U"———. Watt. Paris: Olympia Press, 1953.",
                  {"repeated-authors", "———.", "1953", "Watt. Paris: Olympia Press", "(none)",
                   "(none)", "(none)"}},
        StyleCase{
            "RepeatedAuthorsWithTheYearFirst",
            U"---. 2007. Archaeology is a brand. Walnut Creek: Left Coast.",
            {"author-year", "---.", "2007", "Archaeology is a brand. Walnut Creek: Left Coast.",
             "(none)", "(none)", "(none)"}},
        StyleCase{"FullNamesSurnameFirstWithTheYearLast",
                  U"Worthen, Samuel Copp, and Mary Jones. ‘Poe and the Cigar Girl’. Cell 20, "
                  U"no. 3 (1948): 305-312.",
                  {"full-names", "Worthen, Samuel Copp, and Mary Jones", "1948",
                   "‘Poe and the Cigar Girl’", "Cell", "20", "305-312"}},
        StyleCase{"YearsInATitleAreNoVolume",
                  U"Wordsworth, William. The Prelude (1798, 1799, 1805, 1850). London: Penguin, "
                  U"1995.",
                  {"full-names", "Wordsworth, William", "1995",
                   "The Prelude (1798, 1799, 1805, 1850). London: Penguin", "(none)", "(none)",
                   "(none)"}},
        StyleCase{
            "FullNamesSurnameFirstBeforeABook",
            U"Del Rey, Lester. The Eleventh Commandment. Evanston, Ill.: Regency, 1962.",
            {"full-names", "Del Rey, Lester", "1962",
             "The Eleventh Commandment. Evanston, Ill.: Regency", "(none)", "(none)", "(none)"}},
        StyleCase{"Acs",
                  U"Miller, D. M.; Turner, P.; Nienhuis, A. W. Cell 1978, 14, 511-521.",
                  {"acs", "Miller, D. M.; Turner, P.; Nienhuis, A. W.", "1978", "", "Cell", "14",
                   "511-521"}},
        StyleCase{
            "NumberedInitialsFirst",
            U"[1] H.E. Longino, Journal of Zoology 11 (1997) 119-125.",
            {"initials-first", "H.E. Longino,", "1997", "", "Journal of Zoology", "11", "119-125"}},
        StyleCase{
            "NumberedOnePageAfterTheYear",
            U"[1] H.E. Longino, Journal of Zoology 11 (1997) 119.",
            {"initials-first", "H.E. Longino,", "1997", "", "Journal of Zoology", "11", "(none)"}},
        StyleCase{"NumberedWithTheVolumeLabelled",
                  U"[1] J. Smith and K. Jones, \"A study of frogs,\" Cell, vol. 12, no. 3, pp. "
                  U"100-105, 2001.",
                  {"initials-first", "J. Smith and K. Jones,", "2001", "\"A study of frogs,\"",
                   "Cell", "12", "100-105"}},
        StyleCase{"NumberedWithADoiAfterAComma",
                  U"[6] A. Smith, K. Jones, A study of frogs, Cell 12 (2001) 100–105, "
                  U"https://doi.org/10.1016/j.cell.2001.01.001.",
                  {"initials-first", "A. Smith, K. Jones,", "2001", "A study of frogs", "Cell",
                   "12", "100-105"}},
        StyleCase{"NumberedYearLast",
                  U"1. J. P. Collman, J. I. Brauman. Acc. Chem. Res. 10, 265-270 (1977).",
                  {"initials-first", "J. P. Collman, J. I. Brauman.", "1977", "", "Acc. Chem. Res.",
                   "10", "265-270"}},
        StyleCase{"GivenNamesFirst",
                  U"[27] Laurent Hyafil and Ronald L Rivest. Trees are hard. Cell, 5(1):15-17, "
                  U"1976.",
                  {"given-names-first", "Laurent Hyafil and Ronald L Rivest.", "1976",
                   "Trees are hard", "Cell", "5", "15-17"}},
        StyleCase{"NoteInBracketsAfterTheYear",
                  U"J. Demmel and H. Ren. On bisection. Cell, 3:116-149, 1995. (See also "
                  U"Working Note 70).",
                  {"initials-first", "J. Demmel and H. Ren.", "1995", "On bisection", "Cell", "3",
                   "116-149"}},
        StyleCase{"YearOfFirstPublicationInBracketsBefore",
                  U"Balzac, H. ([1830], 2011). Le nègre. Paris: L'harmattan.",
                  {"author-year", "Balzac, H.", "2011", "Le nègre. Paris: L'harmattan.", "(none)",
                   "(none)", "(none)"}},
        StyleCase{"YearOfFirstPublicationBeforeWithoutBrackets",
                  U"Hume, David. [1752] 1955. Writings on Economics. London: Nelson.",
                  {"author-year", "Hume, David.", "1955", "Writings on Economics. London: Nelson.",
                   "(none)", "(none)", "(none)"}},
        StyleCase{"ApaWithAmpersandAndIssue",
                  U"Suresh, M. R., & Milstein, C. (1985). Title of it. Analytical Biochemistry, "
                  U"151(1), 192-195.",
                  {"author-year", "Suresh, M. R., & Milstein, C.", "1985", "Title of it",
                   "Analytical Biochemistry", "151", "192-195"}},
        StyleCase{"FullNameClosedByAComma",
                  U"Cray, Graham, Discerning Leadership: Cooperating with the Go-Between God, "
                  U"Cambridge: Grove, 2010.",
                  {"full-names", "Cray, Graham,", "2010",
                   "Discerning Leadership: Cooperating with the Go-Between God, Cambridge: Grove",
                   "(none)", "(none)", "(none)"}},
        StyleCase{"BookWithItsExtentAfterTheYear",
                  U"ABBADI, Kamel. FUMERON, Véronique. Biologie fondamentale. Vanves : FOUCHER, "
                  U"2010. 139 p. (Sup’ Foucher).",
                  {"full-names", "ABBADI, Kamel. FUMERON, Véronique", "2010",
                   "Biologie fondamentale. Vanves : FOUCHER", "(none)", "(none)", "(none)"}},
        StyleCase{
            "ChicagoGivenNamesAfterTheFirst",
            U"Deleuze, Gilles, and Félix Guattari. 1977. Anti-Oedipus and other things. "
            U"New York: Viking.",
            {"author-year", "Deleuze, Gilles, and Félix Guattari.", "1977",
             "Anti-Oedipus and other things. New York: Viking.", "(none)", "(none)", "(none)"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Authors read in every form, as «surname,initials|» for each name
// («surname,initials+suffix|» with a suffix) and «{name}|» for a body named
// as the author.
struct NamesCase {
  // Ends up in the test's name, so it keeps to letters, digits and underscores and occurs once in
  // this table.
  const char* name;
  // A reference with its year or title and not just the names, since the reader takes a line as a
  // whole and has to find the end of the list by itself.
  const char32_t* line;
  // Each name closes with a bar, the last one too, so a name missing at the end cannot go
  // unnoticed. An ellipsis or a foreign «and others» is kept as a surname without initials and
  // therefore shows an empty second half: «…,|», «u.a.,|». «et al.» has a form of its own, «et
  // al|», without the comma. «(not read)» means that the line must be refused.
  const char* names;
};

// These cases look inside the list of names. The cases of StyleReaders compare the names as one
// stretch of text and would not notice a surname taken for a given name, as long as the stretch
// began and ended in the right places.
class AuthorForms : public ::testing::TestWithParam<NamesCase> {};

// Builds one string from the list of authors and compares it whole. A wrong cut or a name turned
// round then shows as text: if «Y. LI» were taken surname first, «Y.,LI|» would stand where
// «LI,Y.|» is expected.
TEST_P(AuthorForms, AreReadNameByName) {
  // No ASSERT follows, because a refused line is a valid outcome here: «Berbari, N. F., OConnor,
  // A. K.» expects exactly that. The empty result is turned into text and compared like any other.
  auto reading = read_reference(GetParam().line, &journals());
  std::string out;
  // For a refused line this is the whole output, since the loop below then runs over an empty
  // vector and adds nothing.
  if (!reading) out = "(not read)";
  // Choosing between the list and an empty vector yields a temporary copy, which the range-based
  // for keeps alive for the whole loop; without the choice a refused line would be dereferenced.
  // «et al.» is asked about first, as it has no surname to print, and a body next, as its surname
  // field holds its entire name. The suffix is added only when there is one: «M. Y. Pease Jr.»
  // gives «Pease,M.Y.+Jr.|», while «R. J. Fahey» gives «Fahey,R.J.|».
  for (const Author& a : reading ? reading->reference.authors.list : std::vector<Author>{})
    out += a.is_et_al()          ? std::string("et al|")
           : a.is_organisation() ? "{" + to_utf8(a.surname()) + "}|"
                                 : to_utf8(a.surname()) + "," + to_utf8(a.initials()) +
                                       (a.suffix().empty() ? "" : "+" + to_utf8(a.suffix())) + "|";
  // One comparison covers the number of the names, their order, initials and suffixes. On a
  // mismatch gtest prints both lists, and the line is added so that the wrong cut can be found in
  // it.
  EXPECT_EQ(out, GetParam().names) << to_utf8(GetParam().line);
}

// The last point of a list is the detail most easily broken. «Jones KL.» gives «KL» without it,
// because after two capitals written without points the stop closes the list, but «van der Berg
// A.» gives «A.», because after one capital the point stays. Closed by a colon, «Rubin D:» gives
// «D». Spaces go between initials, «D. M.» becoming «D.M.», but not beside a given name, so
// «William A.» keeps its space. Surnames written in capitals stay in capitals, whether the line
// puts them before the initials or after.
INSTANTIATE_TEST_SUITE_P(
    Forms, AuthorForms,
    ::testing::Values(
        NamesCase{"AmpersandGluedToTheLastName",
                  U"Kot, S., Lee, K., &Tyndall-Lind, A. (2005). Intensive play therapy. Cell, 3, "
                  U"1-5.",
                  "Kot,S.|Lee,K.|Tyndall-Lind,A.|"},
        NamesCase{"ShortSurnamesInCapitalsAfterInitials",
                  U"FRIDMAN, J. S., Y. LI, J. LI, S. M. FRIEDMAN a K. VADDI, 2010. Selective "
                  U"inhibition. Cell 12: 1-5.",
                  "FRIDMAN,J.S.|LI,Y.|LI,J.|FRIEDMAN,S.M.|VADDI,K.|"},
        NamesCase{"SuffixAfterANameGivenFirst",
                  U"Foley, William A., and Robert D. Van Valin, Jr. 1984. Functional syntax. "
                  U"Cambridge: Cambridge University Press.",
                  "Foley,William A.|Van Valin,Robert D.+Jr.|"},
        NamesCase{"ElidedParticleGluedToTheSurname",
                  U"[22] C. Caini, A. d’Amico and M. Rodolfi, “DTNperf_3,” Cell, vol. 12, pp. "
                  U"1-8, 2012.",
                  "Caini,C.|d’Amico,A.|Rodolfi,M.|"},
        NamesCase{"OthersInGermanGluedToTheLastName",
                  U"Prengel, Annedore; Zapf, Antje u.a. (2012): Methodenmanual. Berlin: Verlag.",
                  "Prengel,Annedore|Zapf,Antje|u.a.,|"},
        NamesCase{"OthersInRussianAfterVancouverNames",
                  U"Иванов И.И., Петров П.П. и др. Исследование лягушек // Cell. 2001. Т. 12. С. "
                  U"100–105.",
                  "Иванов,И.И.|Петров,П.П.|и др.,|"},
        NamesCase{"CommaGluedToAnd",
                  U"Meng, Y., Shi, P. ,and Jeager, C. C. 2015. The impact of disasters. Cell, 15, "
                  U"2273–2281.",
                  "Meng,Y.|Shi,P.|Jeager,C.C.|"},
        NamesCase{"AndGluedToTheLastInitial",
                  U"Frohman, M. A.and Cockcroft, S. 2010. Reversible bleb formation. Cell, 425, "
                  U"179-193.",
                  "Frohman,M.A.|Cockcroft,S.|"},
        NamesCase{"AccentsCopiedBesideTheirLetters",
                  U"[4] P. Arbel´aez and B. Sch¨olkopf, “From contours to regions,” CVPR, 2009.",
                  "Arbel´aez,P.|Sch¨olkopf,B.|"},
        NamesCase{"AccentBesideTheFirstLetterOfAVancouverName",
                  U"Kaya A, Uysal IÖ, I˙çagˇasıogˇlu FD, Cevit Ö. 2011. Treatment failure. Med "
                  U"Sci Monit 17: CR376–CR380.",
                  "Kaya,A|Uysal,IÖ|I˙çagˇasıogˇlu,FD|Cevit,Ö.|"},
        NamesCase{"VancouverList",
                  U"Smith J, Jones KL, van der Berg A. Title of it. J Zool. 2001;12(3):1-5.",
                  "Smith,J|Jones,KL|van der Berg,A.|"},
        NamesCase{"AcsList", U"Miller, D. M.; Turner, P.; Nienhuis, A. W. Cell 1978, 14, 511-521.",
                  "Miller,D.M.|Turner,P.|Nienhuis,A.W.|"},
        NamesCase{"FullNameThenGivenNamesFirst",
                  U"Deleuze, Gilles, and Félix Guattari. 1977. Anti-Oedipus and other things.",
                  "Deleuze,Gilles|Guattari,Félix|"},
        // Vancouver initials hyphenated or spaced, and a stray comma after a later surname.
        NamesCase{"VancouverInitialsHyphenatedAndSpaced",
                  U"Huang T-T, Looger, LL, & Gu F X. Falls. J Zool. 2015; 18(2): 210-8.",
                  "Huang,T-T|Looger,LL|Gu,FX|"},
        NamesCase{"InitialsWithoutPointsAfterAGivenName",
                  U"[14] Rudi Cilibrasi and Paul MB Vitányi. Clustering. Cell, 51(4):15-45, 2005.",
                  "Cilibrasi,Rudi|Vitányi,Paul MB|"},
        // Full names with surnames in capitals, parted by a point.
        NamesCase{"FullNamesInCapitalsPartedByAPoint",
                  U"ABBADI, Kamel. FUMERON, Véronique. Biologie. Vanves : FOUCHER, 2010. 139 p.",
                  "ABBADI,Kamel|FUMERON,Véronique|"},
        // A given name after the initial, before the name that «and» brings.
        NamesCase{"GivenNameAfterAnInitialBeforeAnd",
                  U"Lind, E. Allen, and Tom R. Tyler (1988), The Social Psychology of Justice.",
                  "Lind,E. Allen|Tyler,Tom R.|"},
        // A space inside the year's bracket.
        NamesCase{"ASpaceInsideTheYearBracket",
                  U"Amato, P. R. ( 2001): Children of divorce in the 1990s. Journal of Things.",
                  "Amato,P.R.|"},
        // Names parted by white space alone.
        NamesCase{"VancouverNamesPartedBySpaces",
                  U"Liu SM Zhong J Zhao XJ. Analysis on screening. Chin J Zool. 2012; 30: 673–676.",
                  "Liu,SM|Zhong,J|Zhao,XJ|"},
        // Surnames in capitals keep them.
        NamesCase{"SurnamesInCapitalsKept",
                  U"LARATTE S., CANCES B. & D’SOUZA M., (2013) Analyse des sols.",
                  "LARATTE,S.|CANCES,B.|D’SOUZA,M.|"},
        // A particle of two capitals belongs to the surname in capitals after it.
        NamesCase{"AParticleOfTwoCapitals",
                  U"CASTLES, S., DE HAAS, H., & MILLER, M.J., 2014. The Age of Migration. Paris.",
                  "CASTLES,S.|DE HAAS,H.|MILLER,M.J.|"},
        // A surname in capitals before a comma is no initials, nor the initials after it a surname.
        NamesCase{"CapitalsSurnameBeforeAGivenName",
                  U"BARIL, Jean (2013). Droit d’accès à l’information.", "BARIL,Jean|"},
        NamesCase{"CapitalsSurnamesWithInitials",
                  U"ASSMANN J., CZAPLICKA J., “Collective Memory”, Cell, 65, 1995, pp. 125-133.",
                  "ASSMANN,J.|CZAPLICKA,J.|"},
        NamesCase{"VancouverSurnameOfTwoWords",
                  U"Van Buuren S, Groothuis-Oudshoorn CGM, Rubin D. Frogs. J Zool 2006; 12: 1-5.",
                  "Van Buuren,S|Groothuis-Oudshoorn,CGM|Rubin,D.|"},
        // Names left out of a long list stand as an ellipsis.
        NamesCase{
            "EllipsisBeforeTheAmpersand",
            U"Nelson, G. C., Palazzo, A., ... & Msangi, S. (2010). Food security and climate.",
            "Nelson,G.C.|Palazzo,A.|...,|Msangi,S.|"},
        NamesCase{"EllipsisBeforeTheLastName",
                  U"Reinke, C., … Elgin, S. C. R. (2014). A course-based research experience.",
                  "Reinke,C.|…,|Elgin,S.C.R.|"},
        // Names parted by a point.
        NamesCase{"NamesPartedByAPoint",
                  U"Keri, S. Kiss, I. Kelemen, O. (2009). Sharing secrets in frogs.",
                  "Keri,S.|Kiss,I.|Kelemen,O.|"},
        // «OConnor» is not cut into «O» and «Connor»: the «O» would be lost.
        NamesCase{"GluedCapitalIsNotCutOff",
                  U"Berbari, N. F., OConnor, A. K. (2009). The primary cilium as a centre.",
                  "(not read)"},
        // «and» in other languages joins the last name; a one-letter one only after a comma or a
        // point, since it also stands inside surnames.
        NamesCase{"FrenchEt", U"Colangelo, N. et Davis, G. (2002). Handbook of gifted education.",
                  "Colangelo,N.|Davis,G.|"},
        NamesCase{"SpanishYAfterAComma",
                  U"Ader, R., Felten, D. L., y Cohen, N. (1991). Psychoneuroimmunology.",
                  "Ader,R.|Felten,D.L.|Cohen,N.|"},
        NamesCase{"YInsideASurname", U"Ortega y Gasset, J. (1930). La rebelión de las masas.",
                  "Ortega y Gasset,J.|"},
        // Given names first and surnames in capitals, joined by «a»; two capitals after a given
        // name are a surname.
        NamesCase{"Iso690CapitalsJoinedByA",
                  U"PARK, Heon, Zhaoxia LI, Xuexian O YANG a Chen DONG, 2005. A lineage of cells.",
                  "PARK,Heon|LI,Zhaoxia|YANG,Xuexian O|DONG,Chen|"},
        NamesCase{"GermanUndBeforeFullNames",
                  U"Schmitter, Philippe C., und Karl Terry Lynn. 1991. What Democracy Is.",
                  "Schmitter,Philippe C.|Lynn,Karl Terry|"},
        // Read as one person's name, the list would lose its «et»; it is a body's name.
        NamesCase{"ConjunctionNeverLost",
                  U"Association Mémoire Traumatique et Victimologie. (2015). Impact des violences.",
                  "{Association Mémoire Traumatique et Victimologie}|"},
        // Bodies as authors: closed by a point, by their abbreviation, or by the
        // year in brackets; capitalised or in sentence case.
        NamesCase{"BodyWithItsAbbreviation",
                  U"Department of the Navy (DON). 2006. Draft Addendum to Action Memorandums.",
                  "{Department of the Navy (DON)}|"},
        NamesCase{"BodyBeforeTheYearInBrackets",
                  U"Ministère des ressources naturelles (1996). L’énergie au service du Québec.",
                  "{Ministère des ressources naturelles}|"},
        // Particles and a capitalised word open a name, not the title.
        NamesCase{"ParticlesBeforeAYearAtTheEnd",
                  U"Kim, H., van der Straten, O. & Park, D. G. Robust diffusion barriers for "
                  U"copper. J Zool 12: 1-5 (2009).",
                  "Kim,H.|van der Straten,O.|Park,D.G.|"},
        // Letters written with combining marks (U+0308).
        NamesCase{"GivenNamesFirstWithCombiningMarks",
                  U"[28] Juhani Ka\u0308ha\u0308ra\u0308 and Harri La\u0308hdesma\u0308ki. "
                  U"Evaluating a linear model. Bioinformatics, 14(2):1-5, 2013.",
                  "Ka\u0308ha\u0308ra\u0308,Juhani|La\u0308hdesma\u0308ki,Harri|"},
        // Marks of co-first or corresponding authors stay with their names.
        NamesCase{"MarkedNames",
                  U"Zhou H*, Huang H*, Shi J. Prognostic value of interleukin 2. J Zool. "
                  U"2010;59(12):1699-708.",
                  "Zhou,H*|Huang,H*|Shi,J.|"},
        NamesCase{"MarkedNamesWithPoints",
                  U"Schneider, B.*, Wallace, J.*, & Pea, R. (2013). Preparing for future learning.",
                  "Schneider,B.*|Wallace,J.*|Pea,R.|"},
        // In a list of initials, three words written out are a title.
        NamesCase{"TitleAfterAnInitialsFirstName",
                  U"[59] J. A. Sethian, Level Set Methods and Fast Marching Methods. Cambridge "
                  U"University Press, 1999.",
                  "Sethian,J.A.|"},
        // A given name and initials after the first name: that name is a surname of two words.
        NamesCase{"SurnameOfTwoWordsFirst",
                  U"Gutiérrez Posse, Hortensia D. Guía para el conocimiento del derecho. Buenos "
                  U"Aires: La Ley, 2003.",
                  "Gutiérrez Posse,Hortensia D.|"},
        // Particles alone are no given name: «De la Guerre» is a title.
        NamesCase{"ParticlesAreNoGivenName",
                  U"C. CLAUSEWITZ, De la Guerre (1832), trad. L.Murawiec, édition Librairie "
                  U"Académique Perrin, 1999.",
                  "CLAUSEWITZ,C.|"},
        // A colon closes the list and is no part of the last initials.
        NamesCase{
            "ColonClosesTheList",
            U"Van Buuren S, Brand L, Rubin D: Fully conditional imputation of data. J Zool 2006, "
            U"12: 1049-1064.",
            "Van Buuren,S|Brand,L|Rubin,D|"},
        NamesCase{"AndWithACapital",
                  U"Jacobs, Michelle R. And Tiffany Taylor. 2011. Challenges to multiracial "
                  U"activism.",
                  "Jacobs,Michelle R.|Taylor,Tiffany|"},
        NamesCase{"ParticleAfterTheGivenNames",
                  U"Staveren, Irene van. 2001. Values of Economics. New York: Routledge.",
                  "Staveren,Irene van.|"},
        NamesCase{"BodyInPartsBeforeItsAbbreviation",
                  U"Environmental Protection Agency, United States (EPA). 1989. Interim final "
                  U"guidance.",
                  "{Environmental Protection Agency, United States (EPA)}|"},
        // Read as a name given first, the body would become «Association,
        // American Psychiatric»; a word that names a body decides.
        NamesCase{"BodyThatReadsAsANameGivenFirst",
                  U"American Psychiatric Association. (2013). Diagnostic and statistical manual.",
                  "{American Psychiatric Association}|"},
        NamesCase{"NameGivenFirstThatCouldBeABody",
                  U"Mary Ann Smith. (2013). Diagnostic and statistical manual.", "Smith,Mary Ann|"},
        NamesCase{"BodyOfOneWord", U"Hydro-Québec (2005). Cadre de référence relatif aux parcs.",
                  "{Hydro-Québec}|"},
        // Names that open with a particle, a letter beyond ASCII or an initial, and surnames with
        // apostrophes, in the forms read from the start of the line.
        NamesCase{"ParticleFirst", U"van der Berg, A.; Smith, J. Cell 1978, 14, 511-521.",
                  "van der Berg,A.|Smith,J.|"},
        NamesCase{"LettersBeyondAscii",
                  U"Ólafsson, Árni. Saga studies. Journal of Zoology 20, no. 3 (1948) 305–312.",
                  "Ólafsson,Árni|"},
        NamesCase{"InitialBeforeAGivenName",
                  U"J. David Powell and Anne Lee. Title of it. Cell, 51(4):15-45, 2005.",
                  "Powell,J. David|Lee,Anne|"},
        NamesCase{"Apostrophes", U"O'Neal JA, D’Arcy B. Falls. J Zool. 2015;18(2):210-8.",
                  "O'Neal,JA|D’Arcy,B.|"},
        NamesCase{"ParticleInsideGivenNamesFirst",
                  U"[3] Ludwig van Beethoven, Clara Schumann. Letters. Cell, 5(1):15–17, 1976.",
                  "van Beethoven,Ludwig|Schumann,Clara|"},
        // «et al.» is never glued to the initials before it.
        NamesCase{"EtAlNotGluedToInitials",
                  U"Diaz, R. et al. (2005). Thoracic epidural anesthesia in practice.",
                  "Diaz,R.|et al|"},
        // «Jr.», «Sr», «II», «III» belong to the name they stand by, wherever
        // the style puts them; they are never a name of their own.
        NamesCase{"SuffixAsAPieceOfItsOwn",
                  U"Smith, J. R., Jr., & Jones, K. (2001). Title of it. Journal of Things, 12, "
                  U"1-10.",
                  "Smith,J.R.+Jr.|Jones,K.|"},
        NamesCase{"SuffixBetweenSurnameAndInitials",
                  U"Accordino, M. P. & Guerney, Jr., B. G. (2001). Title of it. Journal of "
                  U"Things, 12, 1-10.",
                  "Accordino,M.P.|Guerney,B.G.+Jr.|"},
        NamesCase{"SuffixGluedToTheSurname",
                  U"Blyth Jr., C., Recktenwald, S., & Wang, J. (1990). Title of it. American "
                  U"Speech, 65(3), 215-227.",
                  "Blyth,C.+Jr.|Recktenwald,S.|Wang,J.|"},
        NamesCase{"SuffixAfterVancouverInitials",
                  U"Horlocker TT, Abel MD, Messick JM Jr, Schroeder DR. Title of it. Anesth Analg. "
                  U"2003;97(5):1274-80.",
                  "Horlocker,TT|Abel,MD|Messick,JM+Jr|Schroeder,DR|"},
        NamesCase{"SuffixBeforeVancouverInitialsAndAfterAComma",
                  U"Clow GD, McKay CP, Simmons Jr. GM, and Wharton RA, Jr. 1988. Title of it. "
                  U"Antarctic Journal 23: 715-728.",
                  "Clow,GD|McKay,CP|Simmons,GM+Jr.|Wharton,RA+Jr.|"},
        NamesCase{"SuffixAfterAnInitialsFirstName",
                  U"Alvord, D. C., M. Y. Pease Jr., and R. J. Fahey 1976 Title of it. Geological "
                  U"Survey Bulletin 1368.",
                  "Alvord,D.C.|Pease,M.Y.+Jr.|Fahey,R.J.|"},
        NamesCase{"RomanNumeralAfterInitialsWithPoints",
                  U"Barker, F.G. II, Jannetta, P.J., Bissonette, D.J. et al. Title of it. N Engl "
                  U"J Med. 1996; 334: 1077–1083",
                  "Barker,F.G.+II|Jannetta,P.J.|Bissonette,D.J.|et al|"},
        // The point after initials without points closes the list.
        NamesCase{"ClosingPointAfterInitialsWithoutPoints",
                  U"Smith JA, Jones KL. Title of it. J Zool. 2019;308:101-10.",
                  "Smith,JA|Jones,KL|"},
        NamesCase{"ClosingPointAfterAGivenNameAndInitials",
                  U"Tootell, Geoffrey MB. 1996. Title of it. Cell 62: 191-204.",
                  "Tootell,Geoffrey MB|"},
        NamesCase{"InitialsInBrackets",
                  U"Richard (H.), Gauthier (J.-P.), Paysages et forêts, in Chabin 2005, p. 23-32.",
                  "Richard,H.|Gauthier,J.-P.|"},
        NamesCase{"DoubledPointAfterTheLastInitials",
                  U"Wolf, Eric R.. 1982. Europe and the People without History. Cell 12: 1-5.",
                  "Wolf,Eric R.|"},
        NamesCase{"PointAfterOneCapitalStays",
                  U"Smith J, Jones K. Title of it. J Zool. 2019;308:101-10.", "Smith,J|Jones,K.|"},
        NamesCase{"RomanNumeralAsVancouverInitials",
                  U"Saheb H, Ahmed II. Title of it. Curr Opin Ophthalmol. 2012;23(2):96-104.",
                  "Saheb,H|Ahmed,II|"},
        NamesCase{"AcsSurnameWithSuffix",
                  U"(6) Koshland Jr., D. E. \"Title of it.\" J. Theoret. Biol. 1962, 2, 75–86.",
                  "Koshland,D.E.+Jr.|"},
        NamesCase{"FullNameWithSuffixBeforeTheGivenNames",
                  U"Kaiser, Jr., Walter C. Preaching and Teaching the Last Things. Grand Rapids: "
                  U"Baker Academic, 2011.",
                  "Kaiser,Walter C.+Jr.|"},
        // One word alone before the year, a body's abbreviation or a name
        // that stands alone, is written as it stands.
        NamesCase{"OneWordBeforeTheYearInBrackets",
                  U"ACI (2006). Building Code Requirements for Structural Concrete. Farmington "
                  U"Hills, MI.",
                  "{ACI}|"},
        NamesCase{"OneWordBeforeABareYear", U"Plato 1999. The Symposium. London: Penguin.",
                  "{Plato}|"},
        // The first name surname first, the others given first with their
        // surnames in capitals, «a» before the last; «and others» closes a
        // long list as written.
        NamesCase{"CapitalsSurnamesAfterGivenNames",
                  U"DYMOCK, Brian W a Cheng Shang SEE, 2013. Inhibitors of JAK2 and JAK3. Expert "
                  U"Opinion on Therapeutic Patents. 23(4), 449–501.",
                  "DYMOCK,Brian W|SEE,Cheng Shang|"},
        NamesCase{"LongGivenNamesBeforeParticlesInCapitals",
                  U"NIELEN, Markus M. J., Irene E. VAN DER HORST-BRUINSMA, Margret H. M. T. DE "
                  U"KONING a Ben A. C. DIJKMANS, 2004. Specific autoantibodies. Arthritis and "
                  U"Rheumatism. 50(2), 380–386.",
                  "NIELEN,Markus M. J.|VAN DER HORST-BRUINSMA,Irene E.|DE KONING,Margret H. M. "
                  "T.|DIJKMANS,Ben A. C.|"},
        NamesCase{"HyphenatedSurnameInCapitals",
                  U"EL-BEHI, Mohamed, Bogoljub CIRIC a Hong DAI, 2011. The encephalitogenicity of "
                  U"TH17 cells. Nature Immunology. 12(6), 568–575.",
                  "EL-BEHI,Mohamed|CIRIC,Bogoljub|DAI,Hong|"},
        NamesCase{"OthersCloseALongList",
                  U"LIPSKY, Peter E., Marc FELDMANN a OTHERS, 2000. Infliximab and methotrexate. "
                  U"New England Journal of Medicine. 343(22), 1594–1602.",
                  "LIPSKY,Peter E.|FELDMANN,Marc|OTHERS,|"},
        NamesCase{"AndBeforeEtAl",
                  U"PUTTE, L, R RAU a et al., 2003. Efficacy and safety. Annals of the Rheumatic "
                  U"Diseases. 62(12), 1168–1177.",
                  "PUTTE,L|RAU,R|et al|"},
        // A number in square brackets opens a numbered list of any style.
        NamesCase{"AuthorYearBehindASquareBracketNumber",
                  U"[18] Park, Y. L., & Wood, R. J. (2010). Hyperelastic pressure sensing. Journal "
                  U"of Micromechanics, 20, 125029.",
                  "Park,Y.L.|Wood,R.J.|"},
        NamesCase{"ShortLineBehindASquareBracketNumber", U"[1] Smith J (2001) Title", "Smith,J|"},
        // Copied without the punctuation that a page's layout stood for: the
        // last surname is one word, with its particles.
        NamesCase{"InitialsFirstListWithoutPunctuation",
                  U"A. Janvier, J. Lantos Ethics and etiquette in neonatal intensive care JAMA "
                  U"Pediatr, 168 (2014), pp. 857-858",
                  "Janvier,A.|Lantos,J.|"},
        NamesCase{"InitialsFirstListWithoutPunctuationEndingWithAParticle",
                  U"S. Schockaert, M. De Cock Fuzzifying temporal relations IEEE Trans Fuzzy "
                  U"Syst, 16 (2008), pp. 517-533",
                  "Schockaert,S.|De Cock,M.|"},
        // Particles alone are no surname: the name goes on after them.
        NamesCase{"ParticleBeforeTheLastSurname",
                  U"[123] B. Bennett, R. A. Soref, and J. del Alamo, “Carrier-induced change in "
                  U"refractive index,” IEEE Journal of Quantum Electronics 26, 113–122 (1990).",
                  "Bennett,B.|Soref,R.A.|del Alamo,J.|"},
        // Read the other way, «Frédéric» would become the surname.
        NamesCase{"SurnamesInCapitalsBeforeGivenNames",
                  U"LORDON Frédéric et KLAPISCH-ZUBER Christiane, 2009, La crise de trop, Paris.",
                  "LORDON,Frédéric|KLAPISCH-ZUBER,Christiane|"},
        NamesCase{"CapitalsWithoutVowelAreInitials",
                  U"JRR Tolkien, BD Halbrook (2001) A novel approach. Cell 12: 1-5.",
                  "Tolkien,JRR|Halbrook,BD|"},
        // Read given names first, «Mary F. Southeast Asia» would be a name.
        NamesCase{"SurnameOfTwoWordsBeforeATitle",
                  U"Somers Heidhues, Mary F. Southeast Asia. Hawthorn: Longman, 1974.",
                  "Somers Heidhues,Mary F.|"},
        // Read without it, the list would leave «Jr.» to the title.
        NamesCase{"FullNameWithSuffixAfterTheGivenNames",
                  U"Hershey, Robert, Jr., Prime Rate Concept, The New York Times, 1969.",
                  "Hershey,Robert+Jr.|"},
        NamesCase{"VancouverSuffixAfterAComma",
                  U"Mayo CW, Bickford RG, Faulconer A, Jr. Title of it. J Am Med Assoc. "
                  U"1950;144(13):1081-5.",
                  "Mayo,CW|Bickford,RG|Faulconer,A+Jr.|"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Lines that a reader could cut, but whose reading is not plausible; each
// beside a near miss that must still be read.
struct Plausibility {
  // Names the misreading that the first line invites: in MonthBeforeTheYear, for example, «July»
  // could pass for an author. It also goes into the test's name, so the same limits on its
  // characters apply as in the other tables.
  const char* name;
  // Must be refused outright. A reading with doubtful parts left blank would not pass, since the
  // test asks only whether there is a reading.
  const char32_t* rejected;
  // Must be read, by whatever style; how its parts are cut is not checked here. It stays close to
  // the first line so that the detail that matters stands out: «A.J.D.A., n° 1987» is refused and
  // «A.J.D.A., 1987» is read, and the label in front of the number is the only difference.
  const char32_t* kept;
};

// A rule can go wrong in two directions. Too loose, it lets the first line of a pair in; too
// strict, it drops the second. Whoever changes a rule has to satisfy both halves, and whoever adds
// a rule needs a pair here, since a refused line alone would not show how far the refusal reaches.
class PlausibilityRules : public ::testing::TestWithParam<Plausibility> {};

// The two lines of a pair are read independently of each other and with the same journals, so
// their order in the test does not matter.
TEST_P(PlausibilityRules, RejectTheMisreadingKeepTheNearMiss) {
  // An EXPECT, so that the near miss is still tried when this half fails. The two results together
  // tell a rule that no longer takes hold, where this line fails, from one that refuses too much,
  // where the next line fails.
  EXPECT_FALSE(read_reference(GetParam().rejected, &journals())) << to_utf8(GetParam().rejected);
  // Ties the refusal above to the detail in which the lines differ: a reader that refused
  // everything would satisfy the first check for each pair and be caught only here.
  EXPECT_TRUE(read_reference(GetParam().kept, &journals())) << to_utf8(GetParam().kept);
}

// To find the rule behind a pair, look for the smallest difference. In NoWorkPrintedBefore1400
// only the last number changes: 1227 is too early for a year and leaves the line without one,
// while 1527 is accepted. In OnePageWithoutLabelOrVolume «1986, 137» is refused and «1986, p. 137»
// read, so the label is what makes 137 a page. In NamesGoOnAfterAComma the small «a» of «Kimura a»
// is enough for a refusal. Some kept lines depend on Cell being in the list of journals, such as
// the one about selling rights, so the two have to change together.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlausibilityRules,
    ::testing::Values(
        Plausibility{
            "TitleOrBodyInCapitalsIsNoName",
            U"CIA World Factbook. Washington, DC: Central Intelligence Agency, 2009.",
            U"DELOYE Yves. Sociologie. Washington, DC: Central Intelligence Agency, 2009."},
        Plausibility{"BodyAfterCapitalsIsNoName",
                     U"CONVEX Computer Corporation, \"Exemplar Programming Guide,\" Richardson, "
                     U"TX, 1993.",
                     U"CONVEX Computer, \"Exemplar Programming Guide,\" Richardson, TX, 1993."},
        Plausibility{"PlaceAfterCapitalsIsNoName",
                     U"ARS Nord-Pas-de-Calais, DRJSCS Nord-Pas-de-Calais. L'accompagnement. Lille: "
                     U"ARS, 2013.",
                     U"DUPONT Jean-Pierre, MARTIN Marie-Claire. L'accompagnement. Lille: ARS, "
                     U"2013."},
        Plausibility{"InitialLeftAfterTheNames",
                     U"Smithson, A., P., The rebirth of Japanese architecture, Architectural "
                     U"Design, febbraio 1961, p. 55.",
                     U"Smithson, A., The rebirth of Japanese architecture, Architectural Design, "
                     U"febbraio 1961, p. 55."},
        Plausibility{"OnePageWithoutLabelOrVolume",
                     U"Dupont, Pierre, « Une affaire », Foo Bar, 1986, 137.",
                     U"Dupont, Pierre, « Une affaire », Foo Bar, 1986, p. 137."},
        Plausibility{"DayOfReadingIsNoYear",
                     U"Battaglia, Andy. Review of Women. The A.V. Club. Web. 1 January 2013.",
                     U"Battaglia, Andy. Review of Women. The A.V. Club. 17 April 2002. Web. 1 "
                     U"January 2013."},
        Plausibility{"TitleBeforeTheDateOfAnIssueIsNoBody",
                     U"End of an era. (1998, August/September). Window on Wake Forest, p. 7",
                     U"Ministère des ressources naturelles. (1995, March). Rapport annuel. "
                     U"Québec."},
        Plausibility{"VolumeNumberIsNoSurname",
                     U"ROBERT Louis, Hellenica, VII, Paris, 1949, pp. 152-160.",
                     U"ROBERT Louis, 1949, Hellenica, VII, Paris, pp. 152-160."},
        Plausibility{"NoWorkPrintedBefore1400",
                     U"KAHAN Marcel et ROCK Edward, “The hanging chads”, Law Journal, Vol. 96, "
                     U"1227.",
                     U"KAHAN Marcel et ROCK Edward, “The hanging chads”, Law Journal, Vol. 96, "
                     U"1527."},
        Plausibility{"TitleWordsAreNoNames",
                     U"Smith J, Jones KL. Title of it. J Zool 2001 is a year and 12 more.",
                     U"Smith J, Jones KL (2001) Title of it. J Zool 12: 1-5."},
        Plausibility{"ColonAfterTitleWordsClosesNoNames",
                     U"Haines, P. W., Impact Cratering and Distal Ejecta: The Australian Record. "
                     U"Cell 52, 481-507, 2005.",
                     U"Haines, P. W., and Myhre, G.: The Australian Record. Cell 52, 481-507, "
                     U"2005."},
        Plausibility{
            "InitialInsideASurname",
            U"ZHANG F., YE W.M., CHEN B. CUI Y.J. 2016. Influences of salt. Cell 12: 1-5.",
            U"ZHANG F., YE W.M., CHEN B., CUI Y.J. 2016. Influences of salt. Cell 12: 1-5."},
        Plausibility{"ConjunctionOpeningASurname",
                     U"Preuss, T.M. and and Robert, J.S., 2014, “Animal Models of the Brain.”",
                     U"Preuss, T.M. and Robert, J.S., 2014, “Animal Models of the Brain.”"},
        Plausibility{"NamesGoOnAfterAComma",
                     U"Niimi H, Harada H, Kyo T, Kimura a: Hyperactivation of the RAS pathway. "
                     U"Leukemia 2006, 20: 635–644.",
                     U"Niimi H, Harada H, Kyo T, Kimura A: Hyperactivation of the RAS pathway. "
                     U"Leukemia 2006, 20: 635–644."},
        // Names given first and closed by a comma need a journal of the list
        // and its volume after the title; one name alone is never enough.
        Plausibility{"NamesGivenFirstClosedByACommaWithoutJournal",
                     U"Lynette Owen, Selling Rights, 5th edition, Routledge, 2006.",
                     U"Lynette Owen, Selling Rights, 5th edition, Cell, 12, 2006, 1-5."},
        Plausibility{"LoneGivenNameClosedByAComma",
                     U"Pierre Bonnassie, La monnaie et les échanges, Cell, 12, 1978, 275-289.",
                     U"Pierre A. Bonnassie, La monnaie et les échanges, Cell, 12, 1978, 275-289."},
        Plausibility{"NamesGoOnInAnotherFormAfterTheComma",
                     U"Adorno, T., Benjamin W., Bloch E. Aesthetics of Politics. Verso, 1980.",
                     U"Adorno, T., Benjamin, W., Bloch, E. Aesthetics of Politics. Verso, 1980."},
        Plausibility{"WordAfterInitialsBeforeACommaIsNoGivenName",
                     U"Ayer, A. J. Language, Truth, and Logic. New York: Dover, 1952.",
                     U"Ayer, A. J. 1952. Language, Truth, and Logic. New York: Dover."},
        Plausibility{"NameWithBracketedInitialsOfAnotherFormAfterTheComma",
                     U"Serneels (V.), Folletete (Chr.), Aperçu du district, Minaria, 24b, 2004, p. "
                     U"7-20.",
                     U"Serneels (V.), Folletete (C.), Aperçu du district, Minaria, 24b, 2004, p. "
                     U"7-20."},
        Plausibility{"LabelledNumberIsNoYear",
                     U"- J.-M. PONTIER, « Le droit administratif », A.J.D.A., n° 1987",
                     U"- J.-M. PONTIER, « Le droit administratif », A.J.D.A., 1987"},
        Plausibility{"NumberThatIsNoYear", U"Smith, J. 12th ed. Frogs of the world.",
                     U"Smith, J. 2012. Frogs of the world."},
        Plausibility{"DigitsGluedToLetters", U"Smith, J. E1A binding of frogs in ponds.",
                     U"Smith, J. (1991) A binding of frogs in ponds."},
        Plausibility{"YearWithoutTitleAfterIt",
                     U"Atay, Falih Rifki, Zeytindagi, Istanbul, Pozitif Yayinlari, 2004.",
                     U"Atay, Falih Rifki. 2004. Zeytindagi. Istanbul."},
        Plausibility{"JournalReadAsAName",
                     U"Nienhuis, A. W. Cell 1978 shows how to read it, 14 ways.",
                     U"Nienhuis, A. W. 1978. Cell counts. Cell 14: 511-521."},
        Plausibility{"TitleBeforeAColonReadAsNames",
                     U"Randall Packard, White Plague, Black Labour: Tuberculosis in South "
                     U"Africa (1989).",
                     U"Randall Packard and Shula Marks: Tuberculosis in South Africa (1989)."},
        Plausibility{"YearInsideATitleBeforeASentence",
                     U"J. C. Butcher. The crisis of 1929. Economics of depression.",
                     U"J. C. Butcher. Linear methods. Technical report, University of Auckland, "
                     U"1993. Submitted for publication."},
        // A name of several words in capitals is no body's name; one word
        // alone is written as it stands.
        Plausibility{"OrganisationInCapitals",
                     U"AMERICAN CONCRETE INSTITUTE (2006). Building code requirements.",
                     U"ACI (2006). Building code requirements."},
        Plausibility{"CapitalsSurnameWithInitials",
                     U"AMERICAN CONCRETE INSTITUTE (2006). Building code requirements.",
                     U"BEDDI, H. (2008). Building code requirements."},
        Plausibility{"BodyNotClosedBeforeAPlainYear",
                     U"Department of Defense 2004. Unified Facilities Criteria for wash racks.",
                     U"Department of Defense. 2004. Unified Facilities Criteria for wash racks."},
        Plausibility{"TitleInTheBodysPlace",
                     U"The Competitiveness of the European Book Publishing Industries. (2000) "
                     U"Prepared by Media Group.",
                     U"European Book Publishing Council. (2000) Prepared by Media Group."},
        Plausibility{"SentencesInTheBodysPlace",
                     U"Andrew Ng. Stanford Machine Learning Course. Bias and Variance. (2011). "
                     U"Lecture notes.",
                     U"Stanford Machine Learning Group. (2011). Lecture notes."},
        Plausibility{"RoleIsNoAbbreviation",
                     U"FITNE (Producer). (2005). Nurse theorists and their portraits.",
                     U"Fitness Institute (FITNE). (2005). Nurse theorists and their portraits."},
        Plausibility{"EditorIsNoBody",
                     U"Snyder, C. R. (Ed.). (1999). Coping: the psychology of what works.",
                     U"Snyder Research, Inc. (SRI). (1999). Coping: the psychology of what works."},
        // Cut there, the list would leave its last names in the title.
        Plausibility{"ConnectiveOpensTheTitle",
                     U"Hart, B. I. and the Von Neumann group. \"Tabulation of the "
                     U"probabilities,\" Annals of Statistics, Vol. 13 (1942).",
                     U"Hart, B. I. and J. Von Neumann. \"Tabulation of the probabilities,\" "
                     U"Annals of Statistics, Vol. 13 (1942)."},
        Plausibility{"NameWithoutPointsOpensTheTitle",
                     U"Stöffler, D., Maerz, U and Reimold, W U., Scandinavian impact structures. "
                     U"Meteoritics, v. 14, p. 540. 1979.",
                     U"Stöffler, D., Maerz, U. and Reimold, W. U., Scandinavian impact structures. "
                     U"Meteoritics, v. 14, p. 540. 1979."},
        Plausibility{"SurnameAndInitialsOpenTheTitle",
                     U"Kiselev, N. P., Korotushenko, Yu G., The Bigatch astrobleme in eastern "
                     U"Kazakhstan. Meteoritika, v. 45, pp. 119-121. 1986.",
                     U"Kiselev, N. P., The Bigatch astrobleme in eastern Kazakhstan. Meteoritika, "
                     U"v. 45, pp. 119-121. 1986."},
        Plausibility{"SurnameWithoutInitialsOpensTheTitle",
                     U"Chavez, R.E., Urrutia-Fucugauchi, Connors, M., Camara-Zi, A., Imaging the "
                     U"buried crater. Meteoritics, v. 30, pp. 519. 1995.",
                     U"Chavez, R.E., Urrutia-Fucugauchi, L., Connors, M., Camara-Zi, A., Imaging "
                     U"the buried crater. Meteoritics, v. 30, pp. 519. 1995."},
        Plausibility{"GivenNameAndInitialsOpenTheTitle",
                     U"Cray, Graham, Tati R Mengko, Discerning Leadership: Wisdom for the church. "
                     U"Cambridge: Grove, 2003.",
                     U"Cray, Graham, Discerning Leadership: Wisdom for the church. Cambridge: "
                     U"Grove, 2003."},
        Plausibility{"NameWithoutGivenNames",
                     U"Tajfel, Henri and John. C. Turner. 1986. The social identity theory of "
                     U"intergroup behaviour.",
                     U"Tajfel, Henri and John C. Turner. 1986. The social identity theory of "
                     U"intergroup behaviour."},
        Plausibility{
            "BodyGivenFirstAfterInitials",
            U"Godmaire, H., Reed, M.G., Potvin, D. & Canadian Biosphere Reserves. (2013). "
            U"Learning from each other.",
            U"Godmaire, H., Reed, M.G., Potvin, D. & Canadian, B. R. (2013). Learning from "
            U"each other."},
        Plausibility{"ArticleIsNoName",
                     U"Pryor JP. The 2001 World Trade Center disaster and its summary.",
                     U"Pryor JP. 2001. The World Trade Center disaster and its summary."},
        // Cut as a list number, the year would be lost.
        Plausibility{"YearFirstIsNoListNumber",
                     U"1996 Annual report of the board (1994). Anatolica 22: 159-179.",
                     U"12 Annual report of the board (1994). Anatolica 22: 159-179."},
        Plausibility{"BracketThatTheYearLeavesOpen",
                     U"Smith, J. (1993 and two studies of the frogs in the ponds of the Loire "
                     U"valley. Nature, 12, 1-5.",
                     U"Smith, J. (1993 [1971]). Two studies of frogs. Nature, 12, 1-5."},
        Plausibility{"EtAlOnlyLast", U"Smith J, et al., Jones K (2001) Title of it here.",
                     U"Smith J, Jones K, et al. (2001) Title of it here."},
        Plausibility{"SurnameAfterTheInitialsReadAsTitle",
                     U"Kenneth H. F. Dyson, The State Tradition in Western Europe (Oxford: "
                     U"Martin Robertson, 1980).",
                     U"Hunt, E. B. Concept Learning: An Information Processing Problem. New York: "
                     U"John Wiley and Sons, 1962."},
        Plausibility{
            "TitleReadAsAFullNameBeforeAComma",
            U"Italo Calvino, Invisible Cities, Harcourt Brace Jovanovich, 1978.",
            U"Calvino, Italo, Invisible Cities. New York: Harcourt Brace Jovanovich, 1978."},
        // A year closed by a colon after one word labels the reference that
        // follows; a month's name before a year is a date.
        Plausibility{"OneWordLabelBeforeAColon",
                     U"Blume 1957: Friedrich Blume, Die Musik in Geschichte, Kassel, 1957.",
                     U"Blume, 1957. Die Musik in Geschichte und Gegenwart. Kassel."},
        Plausibility{"MonthBeforeTheYear", U"July 2008. Journal of Democracy 19 (3): 128-142.",
                     U"Jolly 2008. Journal of Democracy 19 (3): 128-142."},
        // One name without punctuation after it could be any two words.
        Plausibility{"OneInitialsFirstNameWithoutPunctuation",
                     U"J. Lantos Ethics and etiquette in neonatal intensive care JAMA Pediatr, 168 "
                     U"(2014), pp. 857-858",
                     U"A. Janvier, J. Lantos Ethics and etiquette in neonatal intensive care JAMA "
                     U"Pediatr, 168 (2014), pp. 857-858"},
        // After a name with its initials first, a last name written out with
        // no «and» before it is a title.
        Plausibility{
            "TitleAfterAnInitialsFirstName",
            U"[102] J. D. Jackson, Classical Electrodynamics (Wiley, 1998), 3rd ed.",
            U"[102] J. D. Jackson and Mary Smith (1998). Classical electrodynamics. Wiley."},
        Plausibility{
            "EditorsClosedByAComma",
            U"Stumm, Gerhard, Hrsg. Psychotherapie: Schulen und Methoden. Wien: Falter, 2011.",
            U"Stumm, Gerhard, Psychotherapie: Schulen und Methoden. Wien: Falter, 2011."},
        Plausibility{
            "FullNamesGoingOnAfterAnd",
            U"Eldar, Eran, and Ori Ganor, Roee Admon, and Talma Hendler, “Feeling the Real "
            U"World,” Cerebral Cortex, 17 (2007), pp. 2828–40.",
            U"Eldar, Eran, and Ori Ganor, “Feeling the Real World,” Cerebral Cortex, 17 "
            U"(2007), pp. 2828–40."},
        Plausibility{"YearOpeningARange",
                     U"Glorieux, P. 1925–1935. La Littérature quodlibétique. Paris: Vrin.",
                     U"Glorieux, P. 1925. La Littérature quodlibétique, 1260–1320. Paris: Vrin."},
        Plausibility{"ListReadShortBeforeAConjunction",
                     U"Soroka, S., Stecula, D. dan Wlezien, C., Frogs in ponds. Cell, 59(2), 2015.",
                     U"Soroka, S., Stecula, D., Wlezien, C., Frogs in ponds. Cell, 59(2), 2015."},
        Plausibility{"ListReadShortBeforeAMarkedName",
                     U"Sarver, E., *Cook, N., Bacterial water. Cell, v. 12, pp. 1-5. 2010.",
                     U"Sarver, E., Cook, N., Bacterial water. Cell, v. 12, pp. 1-5. 2010."},
        Plausibility{"ListReadShortBeforeInitialsAndASurname",
                     U"F. FUCHS, P. CAPMAS, MV. SENAT, H. FERNANDEZ. Techniques du cerclage. "
                     U"Paris, 2016.",
                     U"F. Fuchs, P. Capmas, M. Senat, H. Fernandez. Techniques du cerclage. "
                     U"Paris, 2016."},
        Plausibility{"EditorsInFrench",
                     U"CABANES, C. (dir.), Corpus des inscriptions. Paris, 1995.",
                     U"CABANES, C., Corpus des inscriptions. Paris, 1995."},
        Plausibility{"OneNameWithInitialsWithoutPoints",
                     U"A Survey: frogs in the ponds of the world. Cell 12: 1-5, 2002.",
                     U"A Survey, B Jones: frogs in the ponds of the world. Cell 12: 1-5, 2002."},
        Plausibility{"YearOfAnAccessDate",
                     U"Durkheim, Émile. De la division du travail. Paris: PUF. classiques.uqac.ca "
                     U"(accessed June 7, 2015).",
                     U"Durkheim, Émile. De la division du travail. Paris: PUF, 1967."},
        Plausibility{"YearAndMonthReadAsYearAndVolume",
                     U"Chung, Jin-il. Sutra from Nalanda. Cell 27(1), 2017.6, 107-136.",
                     U"Chung, Jin-il. Sutra from Nalanda. Cell. 2017;6: 107-136."},
        Plausibility{"SentenceInsideGivenNames",
                     U"Hendrick, Harry. Child Welfare: England 1872-1989.",
                     U"Hendrick, Harry. 1994. Child Welfare: England. London: Routledge."}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Where a list of names ends when what follows also looks like names.
struct ListEnd {
  // Says where the list must end, or which form its last name has, and completes the test's name
  // under the limits that gtest sets.
  const char* name;
  // What follows the real names can itself be taken for names: «Morgan Park» opens a title here,
  // and «Capitalism, Socialism and Democracy» has the commas and the «and» of a list.
  const char32_t* line;
  // The exact characters of the span in UTF-8, closing mark included: a comma, a colon or even the
  // doubled point of «Otsu Y, Charpak S..» belongs to it. A number before the names, such as
  // «[38]» or «26.», does not.
  const char* authors;
};

// Checks the extent of the list and nothing else: where the first name begins and which mark
// closes the last. How the stretch divides into single names is the business of AuthorForms, so a
// line that gives trouble in both respects needs a case in each table.
class AuthorListEnds : public ::testing::TestWithParam<ListEnd> {};

// An end set too late takes the first words of the title for an author; one set too early leaves
// an author in the title. Either way the error shows in the finished reference, since the
// formatter puts the year between the authors and the title and would write it in the middle of
// one of them.
TEST_P(AuthorListEnds, AtTheLastRealName) {
  // The journals matter even for the names: «J. Zool.» after «G. Chen,» has the form of initials
  // and a surname, and it is an entry of the list.
  auto reading = read_reference(GetParam().line, &journals());
  // Unlike in AuthorForms, no line here may be refused, and the span is taken from inside the
  // reading, so an empty result has to end the test.
  ASSERT_TRUE(reading) << to_utf8(GetParam().line);
  // Compares text and not offsets, so a failure shows directly which word was taken too many or
  // left out.
  EXPECT_EQ(text_of(reading->reference, reading->reference.authors.span), GetParam().authors);
}

// Where names end depends on their form as well as on punctuation. After a name with its initials
// first, one written out is not taken: «A. Alanen, Morgan Park: Frogs» ends at «A. Alanen,». «B.
// B. Clyde Edgar, Frank Czopek,» does go on to its second name, which stands directly before a
// quoted title. «K. Chandy and J. Misra, Parallel Program Design» ends with the name that «and»
// brings. A comma may stand where a full stop is usual, as after «Koppenhaver S», and the title
// must still begin behind it.
INSTANTIATE_TEST_SUITE_P(
    Lists, AuthorListEnds,
    ::testing::Values(
        ListEnd{"AtTheMiddleInitialOfAFullName",
                U"Goldberger, Arthur S. Topics in Regression Analysis. New York: Macmillan, 1968.",
                "Goldberger, Arthur S."},
        ListEnd{"AtAGivenNameFirstBeforeAQuotedTitle",
                U"[38] B. B. Clyde Edgar, Frank Czopek, “A co-operative anomaly resolution,” in "
                U"Proceedings of the 12th Meeting, September 1999.",
                "B. B. Clyde Edgar, Frank Czopek,"},
        ListEnd{
            "AtACommaWhereThePointBelongs",
            U"McGowen J, Su J, Koppenhaver S, Fracture of the Radial Head. J Zool. 2014; 44(5): "
            U"377-380.",
            "McGowen J, Su J, Koppenhaver S,"},
        ListEnd{"AtADoubledPointAfterVancouverInitials",
                U"Otsu Y, Charpak S.. Calcium dynamics. J Zool. 2015; 18(2): 210-8.",
                "Otsu Y, Charpak S.."},
        ListEnd{"AtAColonAfterTheLastInitial",
                U"Boucher, O., Myhre, G., and Myhre, A.: Direct human influence of irrigation, "
                U"Cell, 22, 597-603, 2004.",
                "Boucher, O., Myhre, G., and Myhre, A.:"},
        ListEnd{"BeforeTitleWordsThatReadAsNamesGivenFirst",
                U"Sakai K. Task Set and Prefrontal Cortex. Cell, 2008, Vol. 31. P. 219-245.",
                "Sakai K."},
        ListEnd{"AfterTheNameThatFollowsAnd",
                U"K. Chandy and J. Misra, Parallel Program Design: A Foundation, Addison-Wesley, "
                U"1988.",
                "K. Chandy and J. Misra,"},
        ListEnd{"BeforeAGivenNameAfterInitialsFirstNames",
                U"A. Alanen, Morgan Park: Frogs and toads in ponds, Cell 12, 1-5, 1988.",
                "A. Alanen,"},
        ListEnd{"BeforeAJournalThatLooksLikeAName",
                U"S. E. Han, G. Chen, J. Zool. 10, 1012-1015 (2010).", "S. E. Han, G. Chen,"},
        ListEnd{"BeforeATitleOpenedByAnArticle",
                U"Card, S. K., Robertson, G. G., The Information Visualizer, Cell 12, 181-188, "
                U"1991.",
                "Card, S. K., Robertson, G. G.,"},
        ListEnd{"GivenNamesFirstUpToTheNameAfterAnd",
                U"Laurent Hyafil and Ronald L Rivest: Trees are hard. Cell, 5(1):15-17, 1976.",
                "Laurent Hyafil and Ronald L Rivest:"},
        ListEnd{"GivenNameAfterAnInitial",
                U"[5] Carrie G. Bobier and J. Christian Gerdes. Envelope control. Cell, "
                U"5(1):15-17, 2012.",
                "Carrie G. Bobier and J. Christian Gerdes."},
        ListEnd{"BeforeATitleWhoseFirstWordPrecedesAnd",
                U"26. Mabbutt, L. W., and Kokich, V. G. Calvarial and sutural growth. J. Zool. "
                U"129: 413, 1979.",
                "Mabbutt, L. W., and Kokich, V. G."},
        ListEnd{"OneGivenNameFirstWithAMiddleInitialBeforeAComma",
                U"Joseph A. Schumpeter, Capitalism, Socialism and Democracy (London: Routledge, "
                U"1992).",
                "Joseph A. Schumpeter,"},
        ListEnd{"BeforeATitleThatOpensLikeAName",
                U"Paul F. Bradshaw, Ordination Rites of the Churches (New York: Pueblo, 1990).",
                "Paul F. Bradshaw,"},
        ListEnd{"SurnameFirstWithSpacedInitials",
                U"Nazarov, M. A., Karpenko, S F. and Barsukova, L D., The Kara structure. Cell, "
                U"v. 12, pp. 1-5. 1986.",
                "Nazarov, M. A., Karpenko, S F. and Barsukova, L D.,"},
        ListEnd{"ParticleAfterTheInitials",
                U"Engelhardt, W. v., Stoffler, D., Stages of shock. Cell, v. 12, pp. 159-168. "
                U"1968.",
                "Engelhardt, W. v., Stoffler, D.,"},
        ListEnd{"TransliteratedInitials",
                U"Jessberger, E. K., Staudacher, Th., On the ejecta. Cell, v. 14, pp. 432-433. "
                U"1979.",
                "Jessberger, E. K., Staudacher, Th.,"},
        ListEnd{"BeforeGivenNamesFirstAfterASurnameFirstName",
                U"Svensson, N. B., Lake Mien, southern Sweden. Cell, v. 91, pp. 101-110. 1969.",
                "Svensson, N. B.,"},
        ListEnd{"SurnameInCapitalsBeforeInitialsWithPoints",
                U"GUILMOTO C. Z., BARNES T. D., “The Tamil Migration Cycle”, Cell, 28, 1993, pp. "
                U"111-120.",
                "GUILMOTO C. Z., BARNES T. D.,"},
        ListEnd{"InitialsWithoutPointsFirst",
                U"AM Trinkoff, JA Lipscomb and BA Brady: Perceived demands. Cell 12: 1-5, 2002.",
                "AM Trinkoff, JA Lipscomb and BA Brady:"},
        ListEnd{"GivenNamesFirstWithoutAndClosedByAFullStop",
                U"Irda Fidrianny, Dian Ayu, Rika Hartati. Frogs in ponds. Cell, 5(1):15-17, "
                U"1976.",
                "Irda Fidrianny, Dian Ayu, Rika Hartati."}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Tells a name that really is the journal of the reference from the same words inside a title,
// inside a longer name or in a publisher's place. Each case gives one line and the single name
// that may be found in it.
struct JournalPlace {
  // Describes the place of the name in the line, which is what decides, and serves as the test's
  // name like the others above.
  const char* name;
  // Holds at least one name from the list of journals; without one, a result of no journal would
  // show nothing about its place.
  const char32_t* line;
  const char* journal;  // "(none)" when no journal may be found
};

// Style, authors and title are not compared, so a case here keeps its meaning when another part of
// the line comes to be read differently.
class JournalPlacement : public ::testing::TestWithParam<JournalPlace> {};

TEST_P(JournalPlacement, AJournalStandsLastAfterTheTitle) {
  auto reading = read_reference(GetParam().line, &journals());
  // A case that expects no journal needs a reading just as much: a refused line has no journal
  // either, and without this check it would fail on the dereference below or, if guarded, pass for
  // the wrong reason.
  ASSERT_TRUE(reading) << to_utf8(GetParam().line);
  const Reference& r = reading->reference;
  // Only the span is looked at, so the result is the name as the line writes it. For
  // TailOfALongerName this matters: both «British Journal of Developmental Psychology» and its
  // tail «Developmental Psychology» are entries of the list, and the text shows which of the two
  // was taken.
  EXPECT_EQ(r.journal ? text_of(r, r.journal->span) : "(none)", GetParam().journal);
}

// The same word gives opposite answers in different places. «Risk in ponds. Nature Frogs 12» has
// no journal, because Risk opens the title and Nature Frogs is not in the list; «Risk in ponds.
// Risk 12» has one, the second Risk. After a comma a name needs its numbers: «ponds, Cell.» gives
// none, «ponds, Cell, 12(3).» gives Cell, while after a full stop «ponds. Cell.» is enough.
// Editors before the name rule it out in each of the forms tried, «eds.», «(Eds.)», «Hrsg.» and
// «editors», but «Edsel» and «Hrsgx» only contain such letters and do not.
INSTANTIATE_TEST_SUITE_P(
    Places, JournalPlacement,
    ::testing::Values(
        JournalPlace{"InsideTheTitle", U"Smith, J. (2001). Risk in ponds. Nature Frogs 12: 1-5.",
                     "(none)"},
        JournalPlace{"LastAfterTheTitle", U"Smith, J. (2001). Risk in ponds. Risk 12: 1-5.",
                     "Risk"},
        JournalPlace{"TailOfALongerName",
                     U"Smith, J. (2001). Frogs. British Journal of Developmental Psychology, 20, "
                     U"1-5.",
                     "British Journal of Developmental Psychology"},
        JournalPlace{"PlaceOfAPublisherAfterEditors",
                     U"Smith, J. (2001). Frogs. In: Brown, A., eds., Ponds, Cell, pp. 1-5.",
                     "(none)"},
        JournalPlace{"BeforeTheRestOfATitle",
                     U"Sparke, M. 2007: Risk 2: Acknowledging responsibility. Nature Frogs 31, "
                     U"395-403.",
                     "(none)"},
        JournalPlace{"AfterEditorsInBrackets",
                     U"Smith, J. (2001). Frogs. In Brown, A. (Eds.), Ponds. Cell, pp. 1-5.",
                     "(none)"},
        JournalPlace{"AfterAnEditorInGerman",
                     U"Smith, J. (2001). Frogs. In Brown, A. Hrsg. Teiche. Cell, S. 1-5.",
                     "(none)"},
        JournalPlace{"AfterEditorsNamedAsSuch",
                     U"Smith, J. (2001). Frogs. In Brown, A., editors, Ponds. Cell, pp. 1-5.",
                     "(none)"},
        JournalPlace{"AfterAWordThatOnlyHoldsEd",
                     U"Smith, J. (2001). Edsel credits and Hrsgx. Cell 12, 1-5.", "Cell"},
        JournalPlace{"BodyThatPublishesABook",
                     U"[48] F. R. K. Chung, Spectral Graph Theory. American Mathematical Society, "
                     U"1997.",
                     "(none)"},
        JournalPlace{"BodyWithAVolume",
                     U"[48] F. R. K. Chung, Spectral graphs. American Mathematical Society 12 "
                     U"(1997) 1-5.",
                     "American Mathematical Society"},
        // After a comma and before neither pages nor a volume, a name is no journal.
        JournalPlace{"AfterACommaBeforeNothing", U"Smith, J. (2001). Frogs in ponds, Cell.",
                     "(none)"},
        JournalPlace{"AfterACommaBeforeItsVolume",
                     U"Smith, J. (2001). Frogs in ponds, Cell, 12(3).", "Cell"},
        JournalPlace{"AfterAFullStopBeforeNothing", U"Smith, J. (2001). Frogs in ponds. Cell.",
                     "Cell"},
        JournalPlace{"PublisherAfterAPlace",
                     U"Stake, R. E. (1995). The art of case study research. Thousand Oaks, CA: "
                     U"Sage.",
                     "(none)"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A DOI broken by white space holds numbers that read like pages or a year.
TEST(StyleReaders, NoPartIsReadInsideABrokenDoi) {
  // The DOI has a space in its middle, so its end stands apart from its beginning. That end closes
  // with «2-4», which taken alone has the shape of a page range, while the pages of the article,
  // 822-830, stand earlier in the line.
  auto reading = read_reference(
      U"Castleman, B. (1956). Frogs. Cell, 9(4), 822-830. doi: "
      U"10.1002/1097-0142(195607/08)9:4<822:: AID-CNCR2820090430>3.0.CO;2-4",
      &journals());
  // The line must be read, since the next statement binds a reference to the record inside the
  // result.
  ASSERT_TRUE(reading);
  // Refers into the reading, so it can be used only until reading is assigned again further down.
  const Reference& r = reading->reference;
  // Two outcomes pass: no page range at all, or one whose text does not contain «2-4». The proper
  // range «822-830» passes, as its hyphen stands between a 2 and an 8. The test for a missing
  // range comes first and keeps the second half from dereferencing it.
  EXPECT_TRUE(!r.page_range || text_of(r, r.page_range->span).find("2-4") == std::string::npos);

  // Here the temptation is a year: 1031 stands in brackets at the very end, the shape in which a
  // closing year is often written, and 1992 stands only inside the broken DOI. The assignment
  // replaces the first result, so r must not be used from here on; the check below goes through
  // reading again.
  reading = read_reference(
      U"Pudar, R.S. & Liggett, J.A., Leaks in pipes. Cell, 118: 1031. http://dx.doi.org/ "
      U"10.1061/(ASCE)0733-9429(1992)118: 7(1031).",
      &journals());
  // Refusing the line is as good as reading it, because outside the DOI it gives no year at all.
  // What must not happen is a record dated 1031, the page number of the article.
  EXPECT_TRUE(!reading || reading->reference.year.text != U"1031");
}

// Two traps stand side by side. «ISSN:» is an entry of the list of journals above, so the label
// matches a journal by its spelling, and 1410-6094 follows it in the shape of a page range. Both
// have to be turned down while the line as a whole is still read.
TEST(StyleReaders, AStandardNumberIsNeitherJournalNorPages) {
  // The line has a volume, «Vol. 8», but its journal, «Jurnal Tesa», is not in the list. The label
  // near the end is the one entry that occurs in it.
  auto reading = read_reference(
      U"Triyoga, B. (2010) Perubahan Teritorial. Jurnal Tesa, Vol. 8. Semarang. ISSN: 1410-6094",
      &journals());
  // A refused line would have neither journal nor pages and so would say nothing about the label.
  ASSERT_TRUE(reading);
  // Since no other entry of the list occurs in the line, any journal found here would have to come
  // from the label.
  EXPECT_FALSE(reading->reference.journal);
  // The first number is smaller than the second, as in a proper range, so comparing the two ends
  // would not unmask it.
  EXPECT_FALSE(reading->reference.page_range);
}

// Follows lines all the way to their printed form: read_reference, then format_reference. The year
// goes into brackets after the authors wherever it stood, and what remains has to close up around
// the place it left, without an empty bracket or a doubled comma or point. The expected strings
// fix each separator and space exactly, so a change to one separator in the formatter can alter
// several of them at once.
TEST(StyleReaders, TheYearMovesToTheAuthorsFromWhereverItStands) {
  // The expected strings hold for the default options; a changed default for the form of names,
  // journals or separators can alter them without any change to the readers.
  const OptionsDict options = default_options();
  // Reads and formats one line. A line that is refused becomes the text «(not read)», which then
  // fails the comparison with the expected string beside it, where dereferencing the empty result
  // would be undefined behaviour. The options are captured by reference, which is sound because
  // they live as long as the lambda's use in this test.
  auto formatted = [&](std::u32string_view line) {
    // The journals are needed at this stage only. format_reference gets the record and the
    // options, so the name it prints has to travel inside the record.
    auto reading = read_reference(line, &journals());
    // The literal is converted to std::string to match the other arm, so the lambda has one return
    // type.
    return reading ? to_utf8(format_reference(reading->reference, options)) : "(not read)";
  };
  // The year is cut out between journal and volume and put after the names. «J Zool.» is replaced
  // by the full name, a comma goes between surname and initials, and the stop after «KL»
  // disappears. The issue keeps its brackets but gains a space before them: «12(3):1-5» becomes
  // «12 (3):1-5». After a page range no final point is written.
  EXPECT_EQ(formatted(U"Smith J, Jones KL. Title of it. J Zool. 2001;12(3):1-5."),
            "Smith, J, Jones, KL (2001): Title of it. Journal of Zoology 12 (3):1-5");
  // Without a title the journal follows directly on the colon after the year, with no empty
  // sentence between them. The semicolon between the names becomes a comma, «D. M.» closes up to
  // «D.M.», and the comma between volume and pages turns into a colon: «14, 511-521» is printed as
  // «14:511-521».
  EXPECT_EQ(formatted(U"Miller, D. M.; Turner, P. Cell 1978, 14, 511-521."),
            "Miller, D.M., Turner, P. (1978): Cell 14:511-521");
  // A rule for the authors of the line before is written as it stands.
  EXPECT_EQ(formatted(U"———. Watt. Paris: Olympia Press, 1953."),
            "——— (1953): Watt. Paris: Olympia Press.");
  // An ellipsis for names left out is written as it stands.
  EXPECT_EQ(formatted(U"Reinke, C., … Elgin, S. C. R. (2014). A course-based research experience."),
            "Reinke, C., …, Elgin, S.C.R. (2014): A course-based research experience.");
  // The bracket that closes a place and publisher stays when the year leaves it.
  EXPECT_EQ(formatted(U"Joseph A. Schumpeter, Capitalism and Democracy (London: Routledge, 1992)."),
            "Schumpeter, Joseph A. (1992): Capitalism and Democracy (London: Routledge).");
  // The list number «[1]» is dropped and the name turned round, surname first. A single page is
  // not stored as a range, so 119 reaches the output as remaining text behind the volume, with a
  // space after the colon and the line's own point kept at the end. The range in the same
  // reference further down ends without a point.
  EXPECT_EQ(formatted(U"[1] H.E. Longino, Journal of Zoology 11 (1997) 119."),
            "Longino, H.E. (1997): Journal of Zoology 11: 119.");
  // The label and the number written out stay where they stand.
  EXPECT_EQ(
      formatted(U"Roger N, Smith J. Frogs in ponds. J Zool, 1988, vol. 27, no 2, p. 135-141."),
      "Roger, N, Smith, J. (1988): Frogs in ponds. Journal of Zoology vol. 27: no 2, p. 135-141");
  // The counterpart of the single page above, on the same reference: 119-125 is a range, and the
  // point that closes the line is not printed after it. The space after the colon stays, although
  // «Cell 14:511-521» has none, because in this line only white space is left between volume and
  // pages once the bracketed year is gone.
  EXPECT_EQ(formatted(U"[1] H.E. Longino, Journal of Zoology 11 (1997) 119-125."),
            "Longino, H.E. (1997): Journal of Zoology 11: 119-125");
  // A note on another edition stays after the facts, its point kept once.
  EXPECT_EQ(formatted(U"Neville, Leonora. Authority. Cambridge: CUP, 2004. Reprint, Cambridge: "
                      U"CUP, 2008."),
            "Neville, Leonora (2004): Authority. Cambridge: CUP. Reprint, Cambridge: CUP, 2008.");
  // The whole content of the bracket moves, so the season stays with its year: «(Spring 1989)». Of
  // the two commas in «18, 2 (Spring 1989), 73-93», the first becomes the separator after the
  // volume and the second stays in front of the pages, giving «18: 2, 73-93». The 1995 of the
  // reprint is left in the note and is not taken for the year.
  EXPECT_EQ(formatted(U"Morton, Suzanne. Halifax. Cell, 18, 2 (Spring 1989), 73-93. Reprint in "
                      U"Workers, 1995."),
            "Morton, Suzanne (Spring 1989): Halifax. Cell 18: 2, 73-93. Reprint in Workers, 1995.");
  // 2017 is the day of reading and not the year of the work, although it stands last in the line;
  // 1960 is moved. «11.3» is printed as it stands, and the shortened range «271-76» is not filled
  // out. The database and the medium follow the pages, each with its own point, so here a range is
  // followed by a point after all.
  EXPECT_EQ(formatted(U"Bernstein, Basil. \"Language.\" Cell 11.3 (1960): 271-76. JSTOR. Web. 10 "
                      U"Apr. 2017."),
            "Bernstein, Basil (1960): \"Language.\" Cell 11.3:271-76. JSTOR. Web. 10 Apr. 2017.");
  // The medium of the copy read stays after the pages, and so does their point.
  EXPECT_EQ(formatted(U"Caze, Robert. \"Preface.\" Paris: Tresse & Stock, 1886. 5–8. Web."),
            "Caze, Robert (1886): \"Preface.\" Paris: Tresse & Stock, 5-8. Web.");
  // A page label without its point stays as written.
  EXPECT_EQ(formatted(U"Monk, Claire. “Men in the 90s.” British Film Institute, 2000, pp 156-166."),
            "Monk, Claire (2000): “Men in the 90s.” British Film Institute, pp 156-166");
  // One page after a colon keeps the colon, unless the volume's separator
  // is written before it.
  EXPECT_EQ(formatted(U"Chang, Chris. “Sound.” Film Comment 40.1 (January–February 2004): 17."),
            "Chang, Chris (January–February 2004): “Sound.” Film Comment 40.1: 17.");
  // Film Comment in the case above is not in the list of journals, but Cell is, so here 588 can be
  // read as a volume with a separator after it. The line has a colon of its own before the page.
  // One of the two must give way: the output has a single colon between 588 and 47, not two.
  EXPECT_EQ(formatted(U"Asani, Ali S. “So That You May Know.” Cell 588 (2003): 47."),
            "Asani, Ali S. (2003): “So That You May Know.” Cell 588: 47.");
  // One page with its label stays where it stands.
  EXPECT_EQ(formatted(U"BAZIN, Germain, « Bibliographie », Formes, n°20, décembre 1931, p. 107."),
            "BAZIN, Germain (décembre 1931): « Bibliographie », Formes, n°20, p. 107.");
}

}  // namespace
}  // namespace bramblet

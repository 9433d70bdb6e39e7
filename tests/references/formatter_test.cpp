// Rewriting references under the options.
#include "references/formatter.hpp"

#include <gtest/gtest.h>

#include <span>

#include "fake_journals.hpp"
#include "options/option_names.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

const testing::FakeJournals& journals() {
  static const testing::FakeJournals j({
      {U"Journal of Biological Chemistry", U"J. Biol. Chem.", U"J Biol Chem", U"J.Biol.Chem."},
      {U"Zootaxa", U"Zootaxa", U"Zootaxa", U"Zootaxa"},
  });
  return j;
}

OptionsDict options_with(std::initializer_list<const char*> assignments) {
  auto options = default_options();
  for (const char* a : assignments) apply_assignment(options, a);
  return options;
}

std::string formatted(std::u32string_view line, const OptionsDict& options,
                      DoiLookup* doi = nullptr) {
  auto r = Reference::parse(line, &journals());
  if (!r) return "<not a reference>";
  return to_utf8(format_reference(*r, options, nullptr, doi));
}

constexpr std::u32string_view kLineA =
    U"Smith, J.K., Jones, A.B. & Brown, C. (1998) A study of lizards in the desert. J. Biol. "
    U"Chem. 12: 100-110.";

TEST(Formatter, LineAWithDefaults) {
  EXPECT_EQ(formatted(kLineA, default_options()),
            "Smith, J.K., Jones, A.B., Brown, C. (1998): A study of lizards in the desert. "
            "Journal of Biological Chemistry 12:100-110");
}

struct OptionCase {
  std::initializer_list<const char*> options;
  std::string expected;
};

// Under each case's options, the formatted line opens with what it expects.
void expect_openings(std::u32string_view line, std::span<const OptionCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    auto result = formatted(line, options_with(c.options));
    EXPECT_EQ(result.substr(0, c.expected.size()), c.expected) << result;
  }
}

TEST(Formatter, AuthorAndYearOptions) {
  const OptionCase cases[] = {
      {{"InitialsBefore=true"}, "Smith, J.K., A.B. Jones, C. Brown (1998): A study"},
      {{"InitialsNoPeriod=true"}, "Smith JK, Jones AB, Brown C (1998): A study"},
      {{"InitialsBefore=true", "InitialsNoPeriod=true"},
       "Smith JK, AB Jones, C Brown (1998): A study"},
      {{"YearFormat=Period"}, "Smith, J.K., Jones, A.B., Brown, C. 1998. A study"},
      {{"YearFormat=Period", "InitialsNoPeriod=true"},
       "Smith JK, Jones AB, Brown C. 1998. A study"},
      {{"YearFormat=Period", "InitialsBefore=true"},
       "Smith, J.K., A.B. Jones, C. Brown. 1998. A study"},
      {{"YearFormat=Paren"}, "Smith, J.K., Jones, A.B., Brown, C. (1998) A study"},
      {{"YearFormat=Comma"}, "Smith, J.K., Jones, A.B., Brown, C. 1998, A study"},
      {{"LastNameSep=Ampersand"}, "Smith, J.K., Jones, A.B. & Brown, C. (1998): A study"},
      {{"LastNameSep=And"}, "Smith, J.K., Jones, A.B. and Brown, C. (1998): A study"},
      {{"LastNameSep=CommaAnd"}, "Smith, J.K., Jones, A.B., and Brown, C. (1998): A study"},
      {{"ProcessAuthorsAndYear=false"}, "Smith, J.K., Jones, A.B. & Brown, C. (1998) A study"},
  };
  expect_openings(kLineA, cases);
}

// A list that ends with a full given name takes a point before a year
// without brackets, as one with initials has its own.
TEST(Formatter, AFullGivenNameIsClosedBeforeAPlainYear) {
  constexpr std::u32string_view line = U"Jakobson, Roman 1960. Closing statement: linguistics.";
  EXPECT_EQ(formatted(line, options_with({"YearFormat=Period"})).substr(0, 23),
            "Jakobson, Roman. 1960. ");
  EXPECT_EQ(formatted(line, options_with({"YearFormat=ParenColon"})).substr(0, 24),
            "Jakobson, Roman (1960): ");
}

// A suffix goes after the name in every layout, with the punctuation of the
// initials; it is never an author of its own.
TEST(Formatter, ASuffixFollowsItsName) {
  constexpr std::u32string_view line =
      U"Smith, J. R., Jr., & Beck, R. E., Jr. (2001). Title of it. Journal of Things, 12, 1-10.";
  const OptionCase cases[] = {
      {{}, "Smith, J.R., Jr., Beck, R.E., Jr. (2001): Title"},
      {{"InitialsBefore=true", "LastNameSep=And", "YearFormat=Period"},
       "Smith, J.R., Jr. and R.E. Beck Jr. 2001. Title"},
      {{"InitialsNoPeriod=true", "LastNameSep=Ampersand", "YearFormat=Comma"},
       "Smith JR Jr & Beck RE Jr. 2001, Title"},
  };
  expect_openings(line, cases);
}

// A body named as the author is written as it stands, whatever the layout of
// names, and takes the point before a plain year as a given name does.
TEST(Formatter, ABodysNameIsWrittenAsItStands) {
  constexpr std::u32string_view line =
      U"Department of the Navy (DON). 2006. Draft addendum to the memorandums.";
  const OptionCase cases[] = {
      {{}, "Department of the Navy (DON) (2006): Draft"},
      {{"InitialsNoPeriod=true", "InitialsBefore=true"}, "Department of the Navy (DON) (2006): "},
      {{"YearFormat=Period"}, "Department of the Navy (DON). 2006. Draft"},
  };
  expect_openings(line, cases);
}

// The date that shares the year's brackets moves with the year.
TEST(Formatter, TheDateInTheYearsBracketsStaysWithIt) {
  const OptionCase cases[] = {
      {{}, "Griffith, T. (13 September 1985): Faculty"},
      {{"YearFormat=Period"}, "Griffith, T. 13 September 1985. Faculty"},
  };
  expect_openings(U"Griffith, T. (13 September 1985). Faculty condos near completion.", cases);
  const OptionCase year_first[] = {{{}, "Kilgore, K. (2014, May 14-17): Fully"}};
  expect_openings(U"Kilgore, K. (2014, May 14-17). Fully implanted trunk stimulation.", year_first);
  // The month after a year that follows the journal moves with the year,
  // leaving the journal beside its volume.
  EXPECT_EQ(formatted(U"Smith J, Jones K. A study of lizards. Zootaxa. 2010 Dec 3;12(3):100-110.",
                      default_options()),
            "Smith, J, Jones, K. (2010 Dec 3): A study of lizards. Zootaxa 12 (3):100-110");
  // The year after the journal takes the separators before it, not the end of
  // a tag written in the text.
  EXPECT_EQ(formatted(U"Smith J, Jones K. A study of lizards. <i>Acta Herp.</i> 2010; 12: 100-110.",
                      default_options()),
            "Smith, J, Jones, K. (2010): A study of lizards. <i>Acta Herp.</i> 12:100-110");
  // A year between the volume and the pages leaves the colon after it when
  // no volume was read to write its own.
  EXPECT_EQ(
      formatted(U"Clewell, Tammy. “Mourning Beyond Melancholia.” Psychoanalytic Notes 52.1 "
                U"(2004): 43-67.",
                default_options()),
      "Clewell, Tammy (2004): “Mourning Beyond Melancholia.” Psychoanalytic Notes 52.1:43-67");
  // So does the comma: the volume is not glued to the pages.
  EXPECT_EQ(formatted(U"Behler, Ernst. “Schellings Ästhetik.” Philosophische Notizen, 83 (1976), "
                      U"133-83.",
                      default_options()),
            "Behler, Ernst (1976): “Schellings Ästhetik.” Philosophische Notizen, 83, 133-83");
  // A season that shares the brackets of a year before the pages goes with it.
  EXPECT_EQ(formatted(U"Borgo, David. “Negotiating Freedom.” Music Research Notes 22, no. 2 "
                      U"(autumn 2002), pp. 165-189.",
                      default_options()),
            "Borgo, David (autumn 2002): “Negotiating Freedom.” Music Research Notes 22, no. 2, "
            "165-189");
  // So does the month in the brackets of a year at the end, with the bracket.
  EXPECT_EQ(
      formatted(U"Sweetman, P.W. The Pennycock Site. Pennsylvania Archaeologist, Vol. 28 (2), "
                U"p. 94, (August, 1958).",
                default_options()),
      "Sweetman, P.W. (August, 1958): The Pennycock Site. Pennsylvania Archaeologist, Vol. 28 "
      "(2), p. 94.");
  // A number after a year in brackets is a page, not the year.
  EXPECT_EQ(formatted(U"[4] S.W. Suh, S.J. Won, J. Liu, Zootaxa 29 (2009) 1579.", default_options())
                .substr(0, 38),
            "Suh, S.W., Won, S.J., Liu, J. (2009): ");
  // So does the month before a year at the end, after the last comma.
  EXPECT_EQ(formatted(U"W. Landi and B. G. Ryder. Aliasing with and without pointers. Technical "
                      U"Report 125, Rutgers University, September 1990.",
                      default_options()),
            "Landi, W., Ryder, B.G. (September 1990): Aliasing with and without pointers. "
            "Technical Report 125, Rutgers University.");
  // A work without a date keeps its mark in the year's place, with one point.
  const OptionCase undated[] = {{{}, "Contassot, F. (n.d.): Jeux"},
                                {{"YearFormat=Period"}, "Contassot, F. n.d. Jeux"}};
  expect_openings(U"Contassot, F. (n.d.). Jeux athlétiques des poilus.", undated);
  // A year of first publication beside the year of the edition read.
  const OptionCase reprint[] = {{{"YearFormat=Period"}, "Schütz, A. 1962 (1954). Concept"}};
  expect_openings(U"Schütz, A. (1962 (1954)). Concept and theory formation.", reprint);
  const OptionCase first_published[] = {{{}, "Russell, D.A. (1989 [1972]): Classical"}};
  expect_openings(U"Russell, D.A. 1989 [1972]. Classical literary criticism.", first_published);
  const OptionCase first_published_before[] = {{{}, "Hume, D. ([1752] 1955): Writings"},
                                               {{"YearFormat=Period"}, "Hume, D. [1752] 1955. W"}};
  expect_openings(U"Hume, D. [1752] 1955. Writings on economics.", first_published_before);
}

// «et», «und»: «and» in the list's own language stays; the option decides the comma.
TEST(Formatter, AndInAnotherLanguageStaysAsWritten) {
  constexpr std::u32string_view line =
      U"Colangelo, N., Smith, J. et Davis, G. (2002). Handbook of gifted education.";
  const OptionCase cases[] = {
      {{"LastNameSep=Ampersand"}, "Colangelo, N., Smith, J. et Davis, G. (2002)"},
      {{"LastNameSep=And"}, "Colangelo, N., Smith, J. et Davis, G. (2002)"},
      {{"LastNameSep=CommaAnd"}, "Colangelo, N., Smith, J., et Davis, G. (2002)"},
      {{"LastNameSep=Comma"}, "Colangelo, N., Smith, J., et Davis, G. (2002)"},
  };
  const OptionCase capital[] = {{{"LastNameSep=Ampersand"}, "Jacobs, M.R. And Taylor, T. (2011)"}};
  expect_openings(U"Jacobs, M. R. And Taylor, T. 2011. Challenges to multiracial activism.",
                  capital);
  expect_openings(line, cases);
}

TEST(Formatter, JournalVolumeAndPageOptions) {
  const OptionCase cases[] = {
      {{"JournalSeparator=Comma"},
       "lizards in the desert, Journal of Biological Chemistry 12:100-110"},
      {{"JournalSeparator=CommaNDash"},
       "lizards in the desert,\u2013 Journal of Biological Chemistry 12:100-110"},
      {{"JournalNameForm=Abbrev"}, "lizards in the desert. J Biol Chem 12:100-110"},
      {{"JournalNameForm=WithPeriodsNoSpace"}, "lizards in the desert. J.Biol.Chem. 12:100-110"},
      {{"VolumeSeparator=Comma"}, "Journal of Biological Chemistry,12:100-110"},
      {{"VolumeFormatting=Semicolon", "PageRangeSeparator=EnDash"},
       "Journal of Biological Chemistry 12;100\u2013110"},
      {{"ProcessJournalName=false"}, "lizards in the desert. J. Biol. Chem. 12:100-110"},
      {{"ProcessPageRangeVolume=false"}, "Journal of Biological Chemistry 12: 100-110."},
      {{"HtmlFormat=true", "SurnameStyle=Italics", "JournalStyle=Bold"},
       "desert. <b>Journal of Biological Chemistry</b> 12:100-110"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    auto result = formatted(kLineA, options_with(c.options));
    ASSERT_GE(result.size(), c.expected.size()) << result;
    EXPECT_EQ(result.substr(result.size() - c.expected.size()), c.expected) << result;
  }
  auto html = formatted(kLineA, options_with({"HtmlFormat=true", "SurnameStyle=Italics"}));
  EXPECT_TRUE(html.starts_with("<i>Smith</i>, J.K., <i>Jones</i>, A.B., <i>Brown</i>, C. (1998):"))
      << html;
}

TEST(Formatter, FurtherCases) {
  const std::u32string numbered =
      U"3. Smith, J.K. & Jones, A.B. 1998. A study of lizards in the desert. J. Biol. Chem. 12: "
      U"100-110. doi:10.1000/xyz";
  EXPECT_EQ(formatted(numbered, default_options()),
            "Smith, J.K., Jones, A.B. (1998): A study of lizards in the desert. Journal of "
            "Biological Chemistry 12:100-110 doi:10.1000/xyz");
  EXPECT_EQ(formatted(numbered, options_with({"KeepNumbering=true", "RemoveDoi=true"})),
            "3. Smith, J.K., Jones, A.B. (1998): A study of lizards in the desert. Journal of "
            "Biological Chemistry 12:100-110");
  EXPECT_EQ(formatted(numbered, options_with({"InitialsBefore=true"})).substr(0, 24),
            "Smith, J.K., A.B. Jones ");

  const std::u32string comma_volume =
      U"Smith, J.K., Jones, A.B. & Brown, C. (1998) A study of lizards in the desert. J. Biol. "
      U"Chem., 12: 100-110.";
  EXPECT_TRUE(formatted(comma_volume, default_options())
                  .ends_with("Journal of Biological Chemistry 12:100-110"));
  EXPECT_TRUE(formatted(comma_volume, options_with({"VolumeSeparator=Semicolon"}))
                  .ends_with("Journal of Biological Chemistry;12:100-110"));

  EXPECT_EQ(formatted(U"Smith, J. & Jones, K. Lizards of the desert. J. Biol. Chem. 12: 100-110 "
                      U"(1998).",
                      default_options()),
            "Smith, J., Jones, K. (1998): Lizards of the desert. Journal of Biological Chemistry "
            "12:100-110.");
  EXPECT_TRUE(formatted(U"Smith, J. & Jones, K. Lizards of the desert. J. Biol. Chem. 12: "
                        U"100-110. (1998)",
                        default_options())
                  .ends_with("12:100-110"));

  const std::u32string issue =
      U"Smith, J.K. & Jones, A.B. (1998) A study of lizards. Zootaxa 12 (34) 100-110";
  EXPECT_TRUE(formatted(issue, default_options()).ends_with("Zootaxa 12 (34):100-110"));
  EXPECT_TRUE(formatted(issue, options_with({"RemoveIssue=true"})).ends_with("Zootaxa 12:100-110"));
  EXPECT_TRUE(formatted(issue, options_with({"HtmlFormat=true", "VolumeStyle=Bold"}))
                  .ends_with("Zootaxa <b>12 (34):</b>100-110"));
}

TEST(Formatter, EtAlIsNeverJoinedWithAndOrAmpersand) {
  const std::u32string line = U"Smith, J.K., et al. (1998) A study of lizards. Zootaxa 12: 100-110";
  EXPECT_EQ(formatted(line, default_options()),
            "Smith, J.K., et al. (1998): A study of lizards. Zootaxa 12:100-110");
  for (const char* sep : {"LastNameSep=Ampersand", "LastNameSep=And", "LastNameSep=CommaAnd"})
    EXPECT_EQ(formatted(line, options_with({sep})).substr(0, 19), "Smith, J.K., et al.") << sep;
  EXPECT_EQ(formatted(line, options_with({"InitialsNoPeriod=true"})).substr(0, 16),
            "Smith JK, et al ");
}

TEST(Formatter, NoDoubledFullStopAfterTheAuthors) {
  const std::u32string line = U"Smith, J.K. (1998) A study of lizards. Zootaxa 12: 100-110";
  EXPECT_EQ(formatted(line, options_with({"InitialsBefore=true"})),
            "Smith, J.K. (1998): A study of lizards. Zootaxa 12:100-110");
  EXPECT_EQ(
      formatted(line, options_with({"InitialsBefore=true", "YearFormat=Period"})).substr(0, 18),
      "Smith, J.K. 1998. ");
  EXPECT_EQ(
      formatted(line, options_with({"InitialsNoPeriod=true", "YearFormat=Period"})).substr(0, 15),
      "Smith JK. 1998.");
}

// A bracket that holds a place and publisher before the year keeps its
// closing bracket when the year moves; two months in the year's bracket
// move with it as its date.
TEST(Formatter, BracketsAroundAYearBeforeThePagesStayClosed) {
  EXPECT_EQ(formatted(U"P. Griffiths, “Saint François,” in The Messiaen Companion (London: Faber, "
                      U"1995), 488-509.",
                      default_options()),
            "Griffiths, P. (1995): “Saint François,” in The Messiaen Companion (London: Faber), "
            "488-509");
  EXPECT_EQ(formatted(U"Jeffay, K., Stone, D. L., Kernel support, Cell, Vol. 15, No. 6 (July / "
                      U"August 1992), pp. 388-395.",
                      default_options()),
            "Jeffay, K., Stone, D.L. (July / August 1992): Kernel support, Cell, Vol. 15, No. 6, "
            "388-395");
  // A hyphen joins two months, not a publisher's name and the year.
  const OptionCase months[] = {{{}, "Andrews, V.L. (July-August, 1964): Captive"}};
  expect_openings(U"Andrews, V. L. (July-August, 1964). Captive finance companies.", months);
  const OptionCase publisher[] = {{{}, "Nicollian, E.H. (2002): (Wiley-Interscience). MOS"}};
  expect_openings(U"Nicollian, E. H. (Wiley-Interscience, 2002). MOS physics.", publisher);
}

// Whatever moves or is rewritten, every bracket the line opens stays closed.
TEST(Formatter, BracketsStayBalanced) {
  struct Case {
    const char32_t* line;
    const char* option;
    const char* expected;
  };
  const Case cases[] = {
      {U"Vasconcellos, M. (2011). Les universités. In Repères (pp. 63–104)", nullptr,
       "Vasconcellos, M. (2011): Les universités. In Repères (63-104)"},
      {U"Wardle, H.N. \"Janus-faced Pipes\". Zootaxa, Vol. 19 (1-2), pp. 27-9, (1949).", nullptr,
       "Wardle, H.N. (1949): \"Janus-faced Pipes\". Zootaxa Vol. 19 (1-2): 27-9."},
      {U"Einstein, A. 1936. “Lens-Like Action of a Star,” Zootaxa (84: 2188).", nullptr,
       "Einstein, A. (1936): “Lens-Like Action of a Star,” Zootaxa (84: 2188)."},
      {U"Hauser, L.A. (1982). Relationships in Thelypodieae (Brassicaceae). Zootaxa 7: 249-268.",
       "JournalSeparator=PeriodNDash",
       "Hauser, L.A. (1982): Relationships in Thelypodieae (Brassicaceae).– Zootaxa 7:249-268"},
      {U"Hodgkins R (2016) Sediment plumes. Zootaxa 57(73), 39–46 (doi:10.1017/aog.2016.20)",
       "RemoveDoi=true", "Hodgkins, R (2016): Sediment plumes. Zootaxa 57 (73):39-46"},
  };
  for (const Case& c : cases) {
    const OptionsDict options = c.option ? options_with({c.option}) : default_options();
    EXPECT_EQ(formatted(c.line, options), c.expected) << to_utf8(c.line);
  }
}

// A journal name written with a point at its end takes the place of the point
// that closed the name as written, not a second one; a point the year or the
// volume separator took along is no such point.
TEST(Formatter, AJournalAbbreviationEndsWithOnePoint) {
  const auto options = options_with({"JournalNameForm=WithPeriodsNoSpace"});
  const std::pair<const char32_t*, const char*> cases[] = {
      {U"D. Haussler. Quantifying inductive bias. Journal of Biological Chemistry, 1988.",
       "Haussler, D. (1988): Quantifying inductive bias. J.Biol.Chem."},
      {U"Littman, A. (2012). Evaluation. Journal of Biological Chemistry. http://doi.org/10.5/x",
       "Littman, A. (2012): Evaluation. J.Biol.Chem. http://doi.org/10.5/x"},
      {U"Ensminger ME. Unemployment. Journal of Biological Chemistry. 1988;27(3):239–47.",
       "Ensminger, ME (1988): Unemployment. J.Biol.Chem. 27 (3):239-47"},
  };
  for (const auto& [line, expected] : cases)
    EXPECT_EQ(formatted(line, options), expected) << to_utf8(line);
}

// Where the year leaves the end of a line, no separator is left dangling:
// not the one that set the year apart, nor the volume's before absent pages;
// nor a month, which would read as the date of the pages after it.
TEST(Formatter, NothingDanglesWhereTheYearLeaves) {
  const std::pair<const char32_t*, const char*> cases[] = {
      {U"Goldberg D, Huxley P: Common mental disorders. London: Routledge; 1992.",
       "Goldberg, D, Huxley, P (1992): Common mental disorders. London: Routledge."},
      {U"M. Kitsuregawa and H. Tanaka. Application of hash. Zootaxa, 1(1), 1983.",
       "Kitsuregawa, M., Tanaka, H. (1983): Application of hash. Zootaxa 1 (1)."},
      {U"Baillargeon, Denyse. \"Les aides-maternelles\", Sextant, 15-16 ( 2001): 203-234.",
       "Baillargeon, Denyse (2001): \"Les aides-maternelles\", Sextant, 15-16:203-234"},
      {U"Bartoš, František. Literární činnost 9 (Prague: 1928).",
       "Bartoš, František (1928): Literární činnost 9 (Prague)."},
      {U"[22] C. Caini and M. Rodolfi, “DTNperf,” in Proc. of ASMS, Baiona, Spain, Sept. 2012, "
       U"pp. 1–8.",
       "Caini, C., Rodolfi, M. (Sept. 2012): “DTNperf,” in Proc. of ASMS, Baiona, Spain, 1-8"},
      {U"Wulf SK, Naghavi M. End-stage renal disease. Zootaxa. 2013;381, Supplement 2: S150.",
       "Wulf, SK, Naghavi, M. (2013): End-stage renal disease. Zootaxa 381: Supplement 2: S150."},
  };
  for (const auto& [line, expected] : cases)
    EXPECT_EQ(formatted(line, default_options()), expected) << to_utf8(line);
  // Nor a comma for initials a name does not have, nor a journal separator
  // before a journal no title precedes, nor the punctuation before a volume
  // the separator replaces.
  const OptionCase no_initials[] = {
      {{}, "Le Monde (2016): Title of it."},
      {{"InitialsBefore=true", "YearFormat=Period"}, "Le Monde. 2016. Title of it."}};
  expect_openings(U"Le Monde. 2016. Title of it.", no_initials);
  const OptionCase no_title[] = {{{"JournalSeparator=PeriodNDash", "VolumeSeparator=Comma"},
                                  "Han, S.E. (2010): Zootaxa,10: 1012."}};
  expect_openings(U"[13] S. E. Han, Zootaxa 2010, 10, 1012.", no_title);
  const OptionCase volume_after_comma[] = {
      {{"VolumeSeparator=Comma"},
       "Koenderink, J.J. (1984): The structure of images. Zootaxa,50:363-396."}};
  expect_openings(U"J. J. Koenderink. The structure of images. Zootaxa, 50 363-396, 1984.",
                  volume_after_comma);
  // A year in a note in brackets is no year of publication.
  EXPECT_EQ(formatted(U"Ji, Y., etc.. Title. Peking: Book. (Original work published from 1772)",
                      default_options()),
            "<not a reference>");
}

// «Vol. 42. P. 279-297»: the volume takes the separator the options ask for in
// place of its point; the labels stay as written.
TEST(Formatter, FactsClosedByPointsKeepTheirLabels) {
  const OptionCase cases[] = {
      {{}, "Luchins, A.S. (1950): Problem solving // Cell Vol. 42: P. 279-297"},
      {{"VolumeSeparator=Comma", "PageRangeSeparator=EnDash"},
       "Luchins, A.S. (1950): Problem solving // Cell,Vol. 42: P. 279–297"}};
  expect_openings(U"Luchins A.S. Problem solving // Cell. 1950. Vol. 42. P. 279-297", cases);
  const OptionCase labelled[] = {
      {{}, "Smith, J. (2001): \"A study,\" Zootaxa vol. 12: no. 3, 100-105"}};
  expect_openings(U"J. Smith, \"A study,\" Zootaxa, vol. 12, no. 3, pp. 100-105, 2001.", labelled);
  // «juin 2007, n°59»: the month goes with the year as its date, and the
  // issue's number keeps its label in the volume's place.
  const OptionCase issue_alone[] = {
      {{}, "WEILL, Alain (juin 2007): La fréquence. Zootaxa n°59: p. 18-29"}};
  expect_openings(U"WEILL, Alain. La fréquence. Zootaxa, juin 2007, n°59. p. 18-29.", issue_alone);
}

TEST(Formatter, PagesAreNeverGluedToAWord) {
  // Without a journal list the volume stays in the title and the pages follow a space.
  auto r = Reference::parse(U"Smith J (2001) A study of frogs. Some Journal 12 5-6.");
  ASSERT_TRUE(r);
  EXPECT_TRUE(to_utf8(format_reference(*r, default_options())).ends_with("Some Journal 12 5-6"));
  auto pp = Reference::parse(U"Smith J (2001) A study of frogs. Some Journal 12, pp.5-6.");
  ASSERT_TRUE(pp);
  EXPECT_TRUE(to_utf8(format_reference(*pp, default_options())).ends_with("Journal 12, 5-6"));
  // Nor to a comma after a number not read as the volume: «12,5-6» would read as 125.
  for (const auto& [line, ending] :
       {std::pair{U"Smith J (2001) A study of frogs. Some Journal, 12, 5-6.", "Journal, 12, 5-6"},
        std::pair{U"Smith J (2001) A study of frogs. Some Journal, 12,5-6.", "Journal, 12,5-6"}}) {
    auto r_comma = Reference::parse(line);
    ASSERT_TRUE(r_comma);
    EXPECT_TRUE(to_utf8(format_reference(*r_comma, default_options())).ends_with(ending))
        << to_utf8(format_reference(*r_comma, default_options()));
  }
}

TEST(Formatter, TerminalYearAfterFullStopAcrossALineBreak) {
  auto r = Reference::parse(
      U"Smith, J. & Jones, K. Lizards of the desert. Zootaxa 12: 100-110.\n(1998)", &journals());
  ASSERT_TRUE(r);
  EXPECT_TRUE(to_utf8(format_reference(*r, default_options())).ends_with("12:100-110"));
}

class FakeDoi : public DoiLookup {
 public:
  std::optional<std::u32string> doi_from_title(std::u32string_view title, bool fuzzy) override {
    titles.emplace_back(title);
    fuzzy_flags.push_back(fuzzy);
    return U"doi:10.1000/abc";
  }
  std::vector<std::u32string> titles;
  std::vector<bool> fuzzy_flags;
};

TEST(Formatter, DoiRetrieval) {
  FakeDoi doi;
  const std::u32string line = U"Smith, J.K. (1998) A study of lizards. Zootaxa 12: 100-110";
  EXPECT_TRUE(formatted(line, options_with({"CrossrefAPI=Exact"}), &doi)
                  .ends_with("12:100-110 doi:10.1000/abc"));
  ASSERT_EQ(doi.titles.size(), 1u);
  EXPECT_EQ(doi.titles[0], U"A study of lizards");
  EXPECT_FALSE(doi.fuzzy_flags[0]);
  formatted(line, options_with({"CrossrefAPI=Fuzzy"}), &doi);
  EXPECT_TRUE(doi.fuzzy_flags[1]);
  formatted(line + U" doi:10.1/x", options_with({"CrossrefAPI=Exact"}), &doi);
  formatted(line, options_with({"CrossrefAPI=Exact", "RemoveDoi=true"}), &doi);
  EXPECT_EQ(doi.titles.size(), 2u);  // neither with a DOI nor with RemoveDoi

  auto plain = Reference::parse(kLineA);
  format_reference(*plain, options_with({"CrossrefAPI=Exact"}), nullptr, &doi);
  EXPECT_EQ(doi.titles.back(), U"A study of lizards in the desert. J. Biol. Chem. 12:");
}

TEST(Formatter, AttachedDoiLineSurvivesUnlessRemoved) {
  auto r =
      Reference::parse(U"Smith, J.K. (1998) A study of lizards. Zootaxa 12: 100-110", &journals());
  auto with = r->append_doi(U"\ndoi:10.1/x");
  EXPECT_EQ(to_utf8(format_reference(with, default_options())),
            "Smith, J.K. (1998): A study of lizards. Zootaxa 12:100-110\ndoi:10.1/x");
  EXPECT_EQ(to_utf8(format_reference(with, options_with({"RemoveDoi=true"}))),
            "Smith, J.K. (1998): A study of lizards. Zootaxa 12:100-110");
}

TEST(Formatter, HtmlEntryKeepsItsTagsAndEscapesItsTextOnce) {
  auto [plain, tags] = extract_tags(
      U"<i>Smith</i>, J. (1998) A study of <i>Lacerta</i> &amp; &lt;b&gt;. Zootaxa 12: "
      U"100-110");
  auto r = Reference::parse(plain, &journals());
  ASSERT_TRUE(r);
  EXPECT_EQ(to_utf8(format_reference(*r, options_with({"HtmlFormat=true"}), &tags)),
            "<i>Smith</i>, J. (1998): A study of <i>Lacerta</i> &amp; &lt;b&gt;. Zootaxa "
            "12:100-110");
  EXPECT_EQ(to_utf8(format_reference(*r,
                                     options_with({"HtmlFormat=true", "SurnameStyle=Normal",
                                                   "JournalStyle=Italics", "VolumeStyle=Bold"}),
                                     &tags)),
            "Smith, J. (1998): A study of <i>Lacerta</i> &amp; &lt;b&gt;. <i>Zootaxa</i> "
            "<b>12:</b>100-110");
  // Without the HTML option the tags of the surname are not put back.
  EXPECT_EQ(to_utf8(format_reference(*r, default_options(), &tags)).substr(0, 9), "Smith, J.");
}

TEST(Formatter, HtmlEntryComesOutBalanced) {
  // The italic opened in the title is closed after the journal name, which is
  // rewritten: it stays one element around the same words. A closing tag that
  // closes nothing goes; a start tag never closed is closed at the end.
  auto [plain, tags] = extract_tags(
      U"<b>Smith</b>, J. (1998) A <b>study</b> of <i>lizards. Zootaxa</i> 12: 100-110");
  auto r = Reference::parse(plain, &journals());
  ASSERT_TRUE(r);
  EXPECT_EQ(to_utf8(format_reference(*r, options_with({"HtmlFormat=true"}), &tags)),
            "<b>Smith</b>, J. (1998): A <b>study</b> of <i>lizards. Zootaxa</i> 12:100-110");
  auto [stray, stray_tags] =
      extract_tags(U"Smith, J. (1998) A study</b> of <I>it. Zootaxa 12: 100-110");
  auto s = Reference::parse(stray, &journals());
  ASSERT_TRUE(s);
  EXPECT_EQ(to_utf8(format_reference(*s, options_with({"HtmlFormat=true"}), &stray_tags)),
            "Smith, J. (1998): A study of <I>it. Zootaxa 12:100-110</I>");
}

// Elements of an HTML entry survive the rewriting of the parts they enclose
// or reach into; styles that options ask for are added inside them.
TEST(Formatter, ElementsAroundRewrittenPartsStay) {
  struct Case {
    const char* what;
    std::u32string entry;
    std::vector<std::string> options;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"bold volume, default styles",
       U"Smith, J. (1998) A study. <i>Zootaxa</i> <b>12</b>: 100-110",
       {},
       "Smith, J. (1998): A study. <i>Zootaxa</i> <b>12:</b>100-110"},
      {"volume and its punctuation in bold",
       U"Smith, J. (1998) A study. <i>Zootaxa</i> <b>12,</b> 100-110",
       {},
       "Smith, J. (1998): A study. <i>Zootaxa</i> <b>12:</b>100-110"},
      {"bold pages",
       U"Smith, J. (1998) A study. Zootaxa 12: <b>100-110.</b>",
       {},
       "Smith, J. (1998): A study. Zootaxa 12:<b>100-110</b>"},
      {"a style is added inside the kept element",
       U"Smith, J. (1998) A study. <i>J. Biol. Chem.</i> <b>12</b>: 100-110",
       {"JournalStyle=Bold", "VolumeStyle=Italics"},
       "Smith, J. (1998): A study. <i><b>Journal of Biological Chemistry</b></i> "
       "<b><i>12:</i></b>100-110"},
      {"an element around several parts",
       U"Smith, J. (1998) A study. <span class=src>J. Biol. Chem. 12: 100-110</span>",
       {},
       "Smith, J. (1998): A study. <span class=src>Journal of Biological Chemistry "
       "12:100-110</span>"},
      {"an element reaching into the journal name takes in its new text",
       U"Smith, J. (1998) <i>A study. J. Biol.</i> Chem. 12: 100-110",
       {},
       "Smith, J. (1998): <i>A study. Journal of Biological Chemistry</i> 12:100-110"},
      {"an element around the whole author list",
       U"<b>Smith, J. &amp; Jones, K.</b> (1998) A study. Zootaxa 12: 100-110",
       {},
       "<b>Smith, J., Jones, K.</b> (1998): A study. Zootaxa 12:100-110"},
      {"surnames keep their own elements; normal drops them",
       U"<i>Smith</i>, J. &amp; <i>Jones</i>, K. (1998) A study. Zootaxa 12: 100-110",
       {"SurnameStyle=Normal"},
       "Smith, J., Jones, K. (1998): A study. Zootaxa 12:100-110"},
      {"a terminal year keeps its element where it goes",
       U"Smith, J. A study. Zootaxa 12: 100-110 (<b>1998</b>)",
       {},
       "Smith, J. <b>(1998):</b> A study. Zootaxa 12:100-110."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto [plain, tags] = extract_tags(c.entry);
    auto r = Reference::parse(plain, &journals());
    ASSERT_TRUE(r);
    auto options = options_with({"HtmlFormat=true"});
    for (const auto& a : c.options) apply_assignment(options, a.c_str());
    EXPECT_EQ(to_utf8(format_reference(*r, options, &tags)), c.expected);
  }
}

TEST(Formatter, StepTwoWithStylesWritesTagsIntoPlainText) {
  auto r = Reference::parse(U"Smith, J. (1998) A study. Zootaxa 12: 100-110", &journals());
  EXPECT_EQ(to_utf8(format_reference(*r, options_with({"HtmlFormat=true"}))),
            "Smith, J. (1998): A study. Zootaxa 12:100-110");
  EXPECT_EQ(to_utf8(format_reference(*r, options_with({"HtmlFormat=true", "JournalStyle=Bold"}))),
            "Smith, J. (1998): A study. <b>Zootaxa</b> 12:100-110");
}

TEST(Formatter, OutOfOrderPartsAreRejected) {
  auto r = Reference::parse(U"Smith, J. (1998) A study. Zootaxa 12: 100-110", &journals());
  auto broken = *r;
  broken.article = Span{0, 40};
  EXPECT_THROW(format_reference(broken, default_options()), PartsOrderError);
}

}  // namespace
}  // namespace bramblet

/*
 * Supplies the wording of the options panel from two constant tables. A tooltip is found by the
 * option's number alone, so that table must stand in the order of the enum. An entry text is
 * searched by value set and member number, and comes from the option table when none is given
 * here. Both lookups decode UTF-8 into a QString and keep no state.
 */
#include "gui/option_hints.hpp"

#include <array>
#include <cstddef>

#include "options/value_sets.hpp"

namespace bramblet {
namespace {

// One value set with its replacement texts. The array has seven places because JournalSeparator
// fills seven; shorter sets leave the rest null, and a set with more texts would not compile until
// the size is raised.
struct PanelTexts {
  ValueType type;
  std::array<const char*, 7> texts;  // by member number; unused entries are null
};

// Only the sets whose table texts look alike or are blank; others show the
// table's own texts.
constexpr auto kPanelTexts = std::to_array<PanelTexts>({
    {ValueType::LastSeparator,
     {"Comma «, »", "Ampersand « & »", "and « and »", "Comma and «, and »"}},
    {ValueType::JournalSeparator,
     {"Leave unchanged", "Period «.»", "Comma «,»", "Period and hyphen-minus «.-»",
      "Period and en dash «.\u2013»", "Comma and hyphen-minus «,-»",
      "Comma and en dash «,\u2013»"}},
    {ValueType::VolumeSeparator,
     {"Space «J Zool 12»", "Period «J Zool. 12»", "Comma «J Zool, 12»", "Semicolon «J Zool; 12»"}},
    {ValueType::VolumeFormatting,
     {"Colon «12:1\u20135»", "Comma «12, 1\u20135»", "Period «12. 1\u20135»",
      "Semicolon «12; 1\u20135»"}},
    {ValueType::PageSeparator,
     {"Hyphen-minus - (the keyboard's)", "Hyphen \u2010", "Figure dash \u2012", "En dash \u2013",
      "Em dash \u2014"}},
    {ValueType::Style,
     {"Preserve (as in the input)", "Normal (no style)", "Italics", "Bold", "Small caps"}},
});

// The position is the key: the first entry belongs to the option with number 0. The names above
// the entries are comments that the compiler does not check. Adjacent literals join into one text,
// so a comma left out between two entries would merge them and move every later tooltip up by one.
constexpr auto kTooltips = std::to_array<const char*>({
    // ProcessAuthorsAndYear
    "Rewrite the authors and the year: «Smith, J.K. & Jones, A. 2001. Title» becomes "
    "«Smith, J.K., Jones, A. (2001): Title»",
    // InitialsBefore
    "«Smith, J.K., A. Jones» instead of «Smith, J.K., Jones, A.»: the first author keeps "
    "the surname first",
    // InitialsNoPeriod
    "«Smith JK, Jones A» instead of «Smith J.K., Jones A.»",
    // LastNameSep
    "What stands before the last author: «Smith, J., Jones, K. & Brown, C.» with «&»",
    // YearFormat
    "How the year is written after the authors: «Smith J (2001) Title…» or «Smith J 2001. "
    "Title…»",
    // ProcessPageRangeVolume
    "Rewrite the volume, issue and page range: «12 (3), pp. 1 - 5» becomes «12(3):1\u20135»",
    // VolumeSeparator
    "What stands between the journal and the volume: «J Zool 12:1\u20135» or «J Zool, "
    "12:1\u20135»",
    // RemoveIssue
    "«12(3):1\u20135» becomes «12:1\u20135»",
    // VolumeFormatting
    "What stands between the volume and the pages: «Smith J (2001) … 12:1\u20135» or «… 12, "
    "1\u20135»",
    // PageRangeSeparator
    "The dash between the first and the last page: «1-5» with the hyphen-minus, «1\u20135» "
    "with the en dash",
    // ProcessJournalName
    "Recognise journal names from the journal list and write them in the chosen form",
    // JournalSeparator
    "What stands between the title and the journal: «Title. J Zool 12» or «Title, J Zool 12»",
    // JournalNameForm
    "«Journal of Zoology», «J. Zool.», «J Zool» or «J.Zool.»",
    // HtmlFormat
    "Read the input as an HTML list (<ul>, <ol> or paragraphs) and write HTML; italics "
    "and bold of the input stay",
    // SurnameStyle
    "HTML only: «<i>Smith</i> J, <i>Jones</i> K» with italics",
    // JournalStyle
    "HTML only: «Title. <i>J Zool</i> 12:1\u20135» with italics",
    // VolumeStyle
    "HTML only: «J Zool <b>12</b>:1\u20135» with bold",
    // KeepNumbering
    "Keep «1.» or «[1]» at the start of each reference; off, it is removed",
    // RemoveDoi
    "Remove «doi:10.1000/xyz» and DOI links from the references",
    // CrossrefAPI
    "Look up the DOI of each reference that has none on Crossref, by its title (needs the "
    "internet; slow for long lists)",
});
// Catches a missing or surplus entry at compile time, but not two entries that have changed
// places.
static_assert(kTooltips.size() == N_OPTIONS, "one tooltip per option");

}  // namespace

// A number outside the table makes at() throw std::out_of_range.
QString option_tooltip(Options option) {
  return QString::fromUtf8(kTooltips.at(static_cast<std::size_t>(option)));
}

// For PageSeparator, member 3 gives the «En dash» text from the panel's table; a set that is not
// listed there runs through the loop without a match and gets the option table's text. The member
// must be a valid entry number of the set, because the size test covers only the panel's array.
QString panel_display_text(ValueType type, int member) {
  const auto index = static_cast<std::size_t>(member);
  for (const PanelTexts& set : kPanelTexts) {
    // The size test has to stand before the null test, which reads the array at that index.
    if (set.type == type && index < set.texts.size() && set.texts[index] != nullptr)
      return QString::fromUtf8(set.texts[index]);
  }
  const std::string_view text = value_type_info(type).display_texts[index];
  // The length goes along because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace bramblet

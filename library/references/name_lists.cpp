#include "references/name_lists.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "references/author.hpp"
#include "references/patterns.hpp"
#include "references/plausibility.hpp"
#include "text/regex.hpp"
#include "text/unicode.hpp"

namespace bramblet {
namespace {

// A surname word: a capital, then letters with at least one lower-case
// letter, apostrophes and hyphens («McElrath», «O'Neal», «Al-Omiri»).
// Articles, prepositions, pronouns and question words open titles, never names
// («White Plague, The Dead and Their Gifts»).
// (The words grouped by their first letters, which the engine tests in one step:
// The Their These This Those That Toward Towards, And About, Of, In Into, For
// From, With, Its, Our, Your, How, What Why When Where Which, Between Beyond,
// Under.)
#define NOT_A_NAME_WORD                                                                  \
  U"(?!(?:T(?:he(?:ir|se)?|his|hose|hat|owards?)|A(?:nd|bout)|Of|In(?:to)?|F(?:or|rom)|" \
  U"With|Its|Our|Your|How|Wh(?:at|y|en|ere|ich)|Be(?:tween|yond)|Under)"                 \
  U"(?![\\p{L}\\p{M}'\u2019\\-]))"
// Accents copied beside their letters («Arbel´aez») stand among its letters.
#define ACCENTS BRAMBLET_SPACING_ACCENTS
// «d’Amico», «l’Hôpital»: an elided particle glued to the capital.
#define WORD \
  NOT_A_NAME_WORD U"(?:[dl]['\u2019])?\\p{Lu}[\\p{Lu}\\p{M}'\u2019\\-]*+\\p{Ll}[\\p{L}\\p{" \
                  U"M}" ACCENTS U"'\u2019\\-]*+"
#define PARTICLE U"(?:van|von|de|der|den|del|della|di|da|dos|du|le|la|ten|ter|y)"
// «FOUQUET», «DE ROCHEBRUNE»: a surname in capitals, as some styles print it,
// the last word of at least three letters.
#define CAPITALS_WORD U"\\p{Lu}[\\p{Lu}\\p{M}'\u2019\\-]+(?![\\p{L}\\p{M}])"
#define CAPITALS_SURNAME U"(?:" CAPITALS_WORD U"\\s+){0,2}\\p{Lu}" CAPITALS_WORD
#define SURNAME U"(?:(?:(?:" PARTICLE U"|" WORD U")\\s+){0,2}" WORD U"|" CAPITALS_SURNAME U")"
// «Th.», «Yu.»: transliterated letters that stand as one initial.
#define INITIAL U"(?:[CKPSTZ]h|Ts|Y[aeou]|\\p{Lu})\\."
#define INITIALS INITIAL U"(?:\\s?-?" INITIAL U")*"
// «Koshland Jr., D. E.», «Kaiser, Jr., Walter C.», «Perritt, III, H. F.»: a
// suffix after the surname, before or after its comma.
#define SUFFIX_BEFORE_COMMA U"(?:\\s+(?:Jr|Sr)\\.?)?"
#define SUFFIX_AFTER_COMMA U"(?:(?:Jr|Sr|II|III|IV)\\.?,\\s+)?"

// «KL», «T-T», «T. D.» and, before the punctuation that follows them, «F X».
#define VANCOUVER_INITIALS                 \
  U"(?:\\p{Lu}\\.(?:\\s?-?\\p{Lu}\\.)+"    \
  U"|\\p{Lu}-\\p{Lu}"                      \
  U"|\\p{Lu}(?:\\s\\p{Lu}){1,2}(?=[.,;:])" \
  U"|\\p{Lu}{1,4})"                        \
  U"(?:\\s+(?:Jr|Sr|II|III|IV))?(?:\\s?\\*{1,3})?"
const Regex& vancouver_name() {
  static const Regex r(SURNAME U"\\s+" VANCOUVER_INITIALS);
  return r;
}
// «Looger, LL»: a comma slips in between a later surname and its initials.
const Regex& later_vancouver_name() {
  static const Regex r(SURNAME U",?\\s+" VANCOUVER_INITIALS);
  return r;
}
#undef VANCOUVER_INITIALS
const Regex& acs_name() {
  // «Marshall, I. Howard.»: a given name after the initials, where the name
  // ends; «Karpenko, S F.»: initials spaced, with one point; «Engelhardt,
  // W. v.»: the particle of the surname after the initials.
  static const Regex r(
      SURNAME SUFFIX_BEFORE_COMMA U",\\s*" SUFFIX_AFTER_COMMA
              U"(?:" INITIALS U"|\\p{Lu}(?:\\s\\p{Lu}){1,2}\\.)(?:,?\\s+(?:Jr|Sr)\\.?)?(?:\\s+(?:v\\.|" PARTICLE U")(?=[,;]))?(?:\\s+" WORD U"(?=[.,]\\s|\\s+and\\s+\\p{Lu}))?");
  return r;
}
// «Worthen, Samuel Copp.», «Zukofsky, Louis.», «Marshall, I. Howard.»: a
// surname, a comma and full given names, with an initial before them and
// middle initials after them at most: in «Goldberger, Arthur S. Topics» the
// name ends with the initial. The particle of the surname may close the
// given names («Andrade, Mário de.», «Goethe, Johann Wolfgang von.»).
const Regex& inverted_full_name() {
  static const Regex r(
      SURNAME SUFFIX_BEFORE_COMMA U",\\s+" SUFFIX_AFTER_COMMA U"(?:\\p{Lu}\\.\\s+)?" WORD U"(?:\\s+" WORD U")*(?:\\s+\\p{Lu}\\.)*(?:\\s+" PARTICLE U"(?=[.,]\\s))?");
  return r;
}
// «Bugnon (A.-L.)», «Serneels (V.)», «ALY (M.I.)»: a surname, then its
// initials in brackets, as lists in French write them.
const Regex& bracketed_initials_name() {
  static const Regex r(SURNAME U"\\s+\\(\\p{Lu}\\.(?:\\s?-?\\s?\\p{Lu}\\.)*\\)");
  return r;
}
// «CASSARD Jean-Christophe», «SCHOUTEN Michael C.», «PEARCE T. Brice», «LE MÉE
// René»: a surname in capitals, then given names written out, as lists in
// French write them.
const Regex& capitals_surname_name() {
  static const Regex r(
      CAPITALS_SURNAME U"\\s+(?:\\p{Lu}\\.\\s+)"
                       U"?" WORD U"(?:\\s+" WORD U"){0,2}(?:\\s+\\p{Lu}\\.)?");
  return r;
}
const Regex& initials_first_name() {
  // «AM Trinkoff»: capitals without points count too, in lists of two or more.
  static const Regex r(U"(?:" INITIALS U"\\s*|\\p{Lu}{1,3}\\s+)" SURNAME);
  return r;
}
const Regex& given_first_name() {
  // A full given name first: «G. Clemens» is initials first. An initial may
  // stand before the given name («J. David Powell», «C Lawrence Zitnick»),
  // and initials without points after it («Paul MB Vitányi»).
  static const Regex r(
      U"(?:\\p{Lu}\\.?\\s+)"
      U"?" WORD U"\\s+(?:(?:" WORD U"|\\p{Lu}\\.?|\\p{Lu}{2})\\s+){0,2}" SURNAME);
  return r;
}

// What must follow the last word of a name for a pattern to read it.
enum class AfterName { Anything, Comma, SpaceAndCapital };

// The outline of the names a pattern reads: how many words, and what may
// stand in them.
struct NameOutline {
  std::size_t min_words, max_words;
  bool opens_with_capital;
  bool points_inside;  // words before the last may hold points («J. David Powell»)
  AfterName after;
};

// Letters, marks, apostrophes and hyphens, loosely: digits and the other word
// characters pass too.
bool may_stand_in_name(char32_t c) {
  return unicode::is_word(c) || c == U'\'' || c == U'\u2019' || c == U'-' ||
         unicode::is_spacing_accent(c);
}

bool is_capital_letter(char32_t c) { return unicode::is_alpha(c) && !unicode::is_lower(c); }

// The last word of a surname: a capital, and a lower-case letter or two more
// capitals («Smith», «McElrath», «FOUQUET»).
bool may_end_surname(std::u32string_view word) {
  if (word.empty() || !is_capital_letter(word[0])) return false;
  return word.size() >= 3 || std::any_of(word.begin(), word.end(), unicode::is_lower);
}

bool follows_name(std::u32string_view text, std::size_t end, AfterName after) {
  switch (after) {
    case AfterName::Anything:
      return true;
    case AfterName::Comma:
      // «Koshland Jr., D. E.»: the suffix may stand before the comma.
      if (text.substr(end).starts_with(U" Jr") || text.substr(end).starts_with(U" Sr")) {
        end += 3;
        if (end < text.size() && text[end] == U'.') ++end;
      }
      return end < text.size() && text[end] == U',';
    case AfterName::SpaceAndCapital: {
      std::size_t next = end;
      while (next < text.size() && unicode::is_space(text[next])) ++next;
      return next > end && next < text.size() && is_capital_letter(text[next]);
    }
  }
  return false;
}

// Whether a name of the outline may begin at `p`: a test far cheaper than the
// patterns, which every name they read passes (a text that fails it is no
// name; one that passes may not be one either). The words of a name are parted
// by white space, and the last is where a surname may end.
bool may_read_name(std::u32string_view text, std::size_t p, const NameOutline& outline) {
  if (outline.opens_with_capital && (p >= text.size() || !is_capital_letter(text[p]))) return false;
  std::size_t start = p;
  for (std::size_t words = 1; words <= outline.max_words; ++words) {
    std::size_t end = start;
    while (end < text.size() && may_stand_in_name(text[end])) ++end;
    if (words >= outline.min_words && may_end_surname(text.substr(start, end - start)) &&
        follows_name(text, end, outline.after))
      return true;
    // The name goes on only after a whole word and white space.
    while (outline.points_inside && end < text.size() &&
           (may_stand_in_name(text[end]) || text[end] == U'.'))
      ++end;
    std::size_t next = end;
    while (next < text.size() && unicode::is_space(text[next])) ++next;
    if (end == start || next == end || next == text.size()) return false;
    start = next;
  }
  return false;
}

// Whether initials may open a name at `p`: a capital, then the point of an
// initial, a second letter of one («Th.», «Ts.», «Yu.»), another capital or
// white space («AM Trinkoff»).
bool may_open_with_initials(std::u32string_view text, std::size_t p) {
  if (p + 1 >= text.size() || !is_capital_letter(text[p])) return false;
  const char32_t c = text[p + 1];
  return c == U'.' || c == U'h' || c == U's' || c == U'a' || c == U'e' || c == U'o' || c == U'u' ||
         is_capital_letter(c) || unicode::is_space(c);
}

// «Bugnon (A.-L.)»: a capital, and a bracket opened before the first comma,
// after a surname of a few words.
bool may_open_with_bracketed_initials(std::u32string_view text, std::size_t p) {
  if (p >= text.size() || !is_capital_letter(text[p])) return false;
  constexpr std::size_t kLongestSurname = 40;
  const std::size_t end = std::min(text.size(), p + kLongestSurname);
  for (std::size_t q = p + 1; q + 2 < end && text[q] != U','; ++q)
    if (text[q] == U'(') return unicode::is_space(text[q - 1]) && is_capital_letter(text[q + 1]);
  return false;
}

// «CASSARD Jean-Christophe», «PEARCE T. Brice»: after the surname in
// capitals, initials and given names written out («CHIC GARCíA G.» is none).
bool given_names_written_out(std::u32string_view name) {
  bool capitals = true, written_out = false, others = false;
  std::size_t i = 0;
  while (i < name.size()) {
    std::size_t j = i;
    while (j < name.size() && !unicode::is_space(name[j])) ++j;
    const std::u32string_view w = name.substr(i, j - i);
    capitals =
        capitals && std::none_of(w.begin(), w.end(), unicode::is_lower) && !w.ends_with(U'.');
    if (!capitals) {
      const bool given = is_written_out_given_name(w);
      written_out = written_out || given;
      others = others || (!given && !(w.size() == 2 && w[1] == U'.'));
    }
    i = j;
    while (i < name.size() && unicode::is_space(name[i])) ++i;
  }
  return written_out && !others;
}

// «CASSARD Jean»: two capitals open the name.
bool may_open_with_capitals(std::u32string_view text, std::size_t p) {
  return p + 1 < text.size() && is_capital_letter(text[p]) && is_capital_letter(text[p + 1]);
}

// A name pattern, tried only where its outline, if it has one, may stand.
struct NamePattern {
  const Regex& (*regex)();
  std::optional<NameOutline> outline;
  bool (*may_start)(std::u32string_view, std::size_t) = nullptr;

  std::optional<Match> match(std::u32string_view text, std::size_t p) const {
    if (outline && !may_read_name(text, p, *outline)) return std::nullopt;
    if (may_start && !may_start(text, p)) return std::nullopt;
    return regex().match(text, p);
  }
};

// A surname of one to three words, the first perhaps a particle.
constexpr NameOutline surname_then(AfterName after) { return {1, 3, false, false, after}; }

constexpr NamePattern kVancouverName{vancouver_name, surname_then(AfterName::SpaceAndCapital)};
constexpr NamePattern kAcsName{acs_name, surname_then(AfterName::Comma)};
constexpr NamePattern kInvertedFullName{inverted_full_name, surname_then(AfterName::Comma)};
// Initials, then a surname, perhaps with no space between («H.E.Longino»).
constexpr NamePattern kInitialsFirstName{initials_first_name, std::nullopt, may_open_with_initials};
constexpr NamePattern kBracketedInitialsName{bracketed_initials_name, std::nullopt,
                                             may_open_with_bracketed_initials};
constexpr NamePattern kCapitalsSurnameName{capitals_surname_name, std::nullopt,
                                           may_open_with_capitals};
// An initial, a given name, two more at most, and a surname of up to three words.
constexpr NamePattern kGivenFirstName{given_first_name,
                                      NameOutline{2, 7, true, true, AfterName::Anything}};

// The longest name that one of the patterns reads at `p`: «J. Christian
// Gerdes» is read whole, not as «J. Christian».
std::optional<Match> longest_name(std::initializer_list<const NamePattern*> patterns,
                                  std::u32string_view text, std::size_t p) {
  std::optional<Match> best;
  for (const NamePattern* r : patterns)
    if (auto m = r->match(text, p); m && (!best || m->end() > best->end())) best = m;
  return best;
}

// After «Iyer, S.» the other names may stand initials first or given names first.
std::optional<Match> later_name_after_surname_first(std::u32string_view text, std::size_t p) {
  return longest_name({&kAcsName, &kInitialsFirstName, &kGivenFirstName}, text, p);
}

// «Smith, John, Mary Jones, and Bob Lee», «Kegler, Ulrike; Prengel, Annedore»:
// after a full name written surname first, the others stand either way.
std::optional<Match> later_name_after_full_name(std::u32string_view text, std::size_t p) {
  return longest_name({&kInvertedFullName, &kInitialsFirstName, &kGivenFirstName}, text, p);
}

// «Paul MB Vitányi», «J. David Powell»: an initial among the words of a name.
bool holds_an_initial(std::u32string_view name) {
  bool initial = false;
  std::size_t i = 0;
  while (i < name.size() && !initial) {
    std::size_t j = i;
    while (j < name.size() && !unicode::is_space(name[j])) ++j;
    const std::u32string_view w = name.substr(i, j - i);
    initial =
        !w.empty() && (w.back() == U'.' ||
                       (w.size() <= 3 && std::none_of(w.begin(), w.end(), unicode::is_lower)));
    i = j;
    while (i < name.size() && unicode::is_space(name[i])) ++i;
  }
  return initial;
}

std::size_t words_in(std::u32string_view name) {
  std::size_t words = 0;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (!unicode::is_space(name[i]) && (i == 0 || unicode::is_space(name[i - 1]))) ++words;
  return words;
}

// «L. Abott, Mike Davies, M. Stanton»: lists with the given names or initials
// first mix the two. In a list opened by initials, a name written out has two
// words, or an initial among more: «J. A. Sethian, Level Set Methods and…»
// goes on with a title.
std::optional<Match> later_name_given_first(std::u32string_view text, std::size_t p,
                                            bool opened_by_initials) {
  auto m = longest_name({&kInitialsFirstName, &kGivenFirstName}, text, p);
  if (m && opened_by_initials && words_in(m->str()) > 2 && !holds_an_initial(m->str()))
    return kInitialsFirstName.match(text, p);
  return m;
}

// «and» or «&» before the last name, or «and» in another language before a
// capital; a one-letter word only after a comma, a point or capitals («D. L.,
// y Cohen», «GREENWALD a Li XIE»).
#define LAST_NAME_MARK                                                                     \
  U"(?:and\\s+|&\\s*|(?:et|und|og|och)\\s+(?=\\p{Lu})|(?:(?<=[.,]\\s)|(?<=\\p{Lu}{2}\\s))" \
  U"[yea]\\s+(?=\\p{Lu}))"
const Regex& comma_separator() {
  static const Regex r(U",\\s*" LAST_NAME_MARK U"?|\\s+" LAST_NAME_MARK U"|\\s*&\\s*");
  return r;
}
// «Gertz M., Lipeck U. W.»: the initials may keep their point before the comma
// or «and» («Karlsson R. and Gustafsson F.»); «Liu SM Zhong J»: white space
// alone may part the names.
const Regex& vancouver_separator() {
  static const Regex r(U"\\.?,\\s*" LAST_NAME_MARK U"?|\\.?\\s+" LAST_NAME_MARK
                       U"|\\s*&\\s*|(?<=\\p{Lu})\\s(?=\\p{Lu}[\\p{Ll}'’\\-]+\\s\\p{Lu}{1,3}[.\\s])");
  return r;
}
// «ABBADI, Kamel. FUMERON, Véronique.»: full names with surnames in capitals
// may be parted by a point.
const Regex& full_name_separator() {
  static const Regex r(U"\\s*[;,]\\s*" LAST_NAME_MARK U"?|\\s+" LAST_NAME_MARK
                       U"|\\s*&\\s*|\\.\\s+(?=" CAPITALS_WORD U",\\s+\\p{Lu}\\p{Ll})");
  return r;
}
const Regex& semicolon_separator() {
  static const Regex r(U"\\s*[;,]\\s*" LAST_NAME_MARK U"?|\\s+" LAST_NAME_MARK U"|\\s*&\\s*");
  return r;
}
#undef LAST_NAME_MARK

#undef WORD
#undef ACCENTS
#undef NOT_A_NAME_WORD
#undef PARTICLE
#undef SURNAME
#undef CAPITALS_SURNAME
#undef CAPITALS_WORD
#undef INITIALS
#undef INITIAL
#undef SUFFIX_BEFORE_COMMA
#undef SUFFIX_AFTER_COMMA

// Where «et al.» that follows a name at `p` ends: «Smith J. et al.», «Tilney
// L G., et al.», the point of the last initials perhaps first. It is looked
// for after every name of every form, so by hand rather than by a pattern.
std::optional<std::size_t> end_of_et_al(std::u32string_view text, std::size_t p) {
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : U'\0'; };
  if (at(p) == U'.') ++p;
  if (at(p) == U',' || at(p) == U';') ++p;
  while (p < text.size() && unicode::is_space(text[p])) ++p;
  // «и др.», «u. a.», «u.a.»: «and others» in Russian and German.
  if (at(p) == U'и' || at(p) == U'u')
    for (std::u32string_view mark : kOthersMarks)
      if (text.substr(p).starts_with(mark)) return p + mark.size();
  if (at(p) != U'e' || at(p + 1) != U't' || !unicode::is_space(at(p + 2))) return std::nullopt;
  p += 2;
  while (p < text.size() && unicode::is_space(text[p])) ++p;
  if (at(p) != U'a' || at(p + 1) != U'l') return std::nullopt;
  p += 2;
  return at(p) == U'.' ? p + 1 : p;
}

// Where a name that ends at `p` ends with its suffix, if one follows: «Kearse
// LA, Jr.,», «Hershey, Robert D., Jr.», «Henderson, D. A. Jr. And».
std::size_t end_of_suffix(std::u32string_view text, std::size_t p) {
  std::size_t q = p;
  if (q < text.size() && text[q] == U',') ++q;
  const std::size_t spaces = q;
  while (q < text.size() && unicode::is_space(text[q])) ++q;
  if (q == spaces) return p;
  std::size_t word = q;
  while (word < text.size() && unicode::is_alpha(text[word])) ++word;
  if (!is_name_suffix(text.substr(q, word - q))) return p;
  if (word < text.size() && text[word] == U'.') ++word;
  const bool closed = word == text.size() || unicode::is_space(text[word]) || text[word] == U',' ||
                      text[word] == U';' || text[word] == U':';
  return closed ? word : p;
}

struct FormRule {
  NameListForm form;
  const NamePattern& name;
  const Regex& (*separator)();
  std::u32string_view closers;  // punctuation that may close the list before white space
};

const std::array<FormRule, 7> kForms = {{
    {NameListForm::Vancouver, kVancouverName, vancouver_separator, U".:;"},
    {NameListForm::Acs, kAcsName, semicolon_separator, U",:"},
    {NameListForm::InitialsFirst, kInitialsFirstName, comma_separator, U".,:"},
    {NameListForm::GivenNamesFirst, kGivenFirstName, comma_separator, U".:,"},
    {NameListForm::FullNamesSurnameFirst, kInvertedFullName, full_name_separator, U".,"},
    {NameListForm::BracketedInitials, kBracketedInitialsName, comma_separator, U".,"},
    {NameListForm::SurnameInCapitalsFirst, kCapitalsSurnameName, comma_separator, U".,"},
}};

// Where a list closes, and whether only a journal after it makes it a list.
struct ListClose {
  std::size_t end;
  bool needs_journal = false;
};

bool space_at(std::u32string_view text, std::size_t p) {
  return p < text.size() && unicode::is_space(text[p]);
}

bool is_opening_quote(char32_t c) {
  return c == U'"' || c == U'\u201C' || c == U'\u2018' || c == U'\u00AB' || c == U'\'';
}

// «Allen J. Knight.»: a given name, one initial and a surname.
bool is_name_with_middle_initial(std::u32string_view name) {
  std::size_t words = 0, initials = 0;
  std::size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && unicode::is_space(name[i])) ++i;
    std::size_t j = i;
    while (j < name.size() && !unicode::is_space(name[j])) ++j;
    if (j == i) break;
    ++words;
    const auto w = name.substr(i, j - i);
    if (w.size() <= 2 && !unicode::is_lower(w[0]) && (w.size() == 1 || w[1] == U'.')) ++initials;
    i = j;
  }
  return words == 3 && initials == 1;
}

// «Mike Davies», not «M. Davies» nor «J. David Powell».
bool opens_with_given_name(std::u32string_view name) {
  return name.size() > 1 && !unicode::is_space(name[1]) && name[1] != U'.';
}

bool names_the_last_author(std::u32string_view separator) {
  if (separator.find(U'&') != std::u32string_view::npos) return true;
  // The separator's word: «and», or «and» in another language.
  std::size_t start = 0;
  while (start < separator.size() && !unicode::is_alpha(separator[start])) ++start;
  std::size_t end = start;
  while (end < separator.size() && unicode::is_alpha(separator[end])) ++end;
  return end > start;
}

struct ListedName {
  std::size_t start = 0, end = 0;
  bool after_and = false;  // «and» or «&» stands before it
};

// «, “», «. “»: a comma or a point, then a title in quotation marks.
bool quoted_title_follows(std::u32string_view text, std::size_t end) {
  return end + 2 < text.size() && (text[end] == U',' || text[end] == U'.') &&
         space_at(text, end + 1) && is_opening_quote(text[end + 2]);
}

// Names read on beyond where the list really ends: a list with initials first
// does not go on with full given names («H. Fischer, Centre Pompidou»); in one
// with given names first, a colon after a last name not introduced by «and»
// closes a title («Randall Packard, White Plague, Black Labour: Tuberculosis»);
// and a journal name that looks like a name ends any list («S. E. Han,
// G. Chen, Nano Lett. 10»).
void drop_names_read_too_far(std::vector<ListedName>& names, std::u32string_view text,
                             NameListForm form, const JournalFinder* journals) {
  auto last_is_misread = [&] {
    const ListedName& last = names.back();
    const auto name = text.substr(last.start, last.end - last.start);
    // Unless a quoted title follows it: «B. B. Clyde Edgar, Frank Czopek, “A
    // co-operative …”».
    if (form == NameListForm::InitialsFirst && !last.after_and && opens_with_given_name(name) &&
        !quoted_title_follows(text, last.end))
      return true;
    if (form == NameListForm::GivenNamesFirst && !last.after_and && last.end < text.size() &&
        text[last.end] == U':')
      return true;
    // «Svensson, N. B., Lake Mien, southern Sweden»: after a name written
    // surname first, full given names first come only after «and», or before
    // a quoted title («Schubert, Peter, Julie Cumming. “Another Lesson…”»).
    if ((form == NameListForm::Acs || form == NameListForm::FullNamesSurnameFirst) &&
        !last.after_and && name.find(U',') == std::u32string_view::npos &&
        opens_with_given_name(name) && !quoted_title_follows(text, last.end))
      return true;
    if (journals && !last.after_and)
      if (auto span = journals->journal_span_at(text, last.start); span && span->stop >= last.end)
        return true;
    return false;
  };
  while (names.size() > 1 && last_is_misread()) names.pop_back();
}

// Whether what follows a list's comma reads as more names: «Kimura a:»,
// «Bâ el H, Richardson K,» before the end of the sentence.
bool names_follow(std::u32string_view text) {
  static const Regex name_then_initials(U"^\\S+\\s+\\S{1,3}[,.:;]");
  static const Regex later_name(U",\\s*\\p{Lu}[\\p{L}'\u2019\\-]+\\s\\p{Lu}{1,3}[,.:;]");
  if (name_then_initials.match(text, 0)) return true;
  const std::size_t sentence_end = std::min(text.find(U". "), text.size());
  return later_name.search(text.substr(0, sentence_end)).has_value();
}

// «Benjamin W., Bloch E.», «Tracy J. Hospital…»: a surname and its initials.
bool opens_with_vancouver_name(std::u32string_view text) {
  static const Regex name(U"\\p{Lu}[\\p{Ll}'\u2019\\-]+\\s(?:\\p{Lu}\\.?){1,3}[,.\\s]");
  return name.match(text, 0).has_value();
}

// «Folletete (Chr.)»: a surname and a bracket.
bool opens_with_bracketed_name(std::u32string_view text) {
  static const Regex name(U"\\p{Lu}[\\p{L}'\u2019\\-]+(?:\\s\\p{Lu}[\\p{L}'\u2019\\-]+)?\\s\\(");
  return name.match(text, 0).has_value();
}

// Where a list of `count` names that ends at `p` closes, if it closes there.
std::optional<std::size_t> close_list(std::u32string_view text, const FormRule& rule, bool numbered,
                                      std::size_t count, std::size_t p, bool closed_by_et_al,
                                      bool last_after_and) {
  // Any two capitalised words would be a name: one name alone must have a
  // middle initial, unless a list number stands before it.
  if (rule.form == NameListForm::GivenNamesFirst && count < 2 && !numbered &&
      !is_name_with_middle_initial(text.substr(0, p)))
    return std::nullopt;
  if (closed_by_et_al && text[p - 1] == U'.' && (p == text.size() || space_at(text, p))) return p;
  // «Pei JP et al, Title»
  if (closed_by_et_al && p < text.size() && text[p] == U',' && space_at(text, p + 1)) return p + 1;
  if (p < text.size() && rule.closers.find(text[p]) != std::u32string_view::npos &&
      space_at(text, p + 1)) {
    // Given names first close with a full stop, with a comma before a quoted
    // title, or with a comma after a single name with a middle initial
    // («Joseph A. Schumpeter, Capitalism»); after any other comma the
    // «names» may be a title.
    if (rule.form == NameListForm::GivenNamesFirst && text[p] == U',' &&
        !(p + 2 < text.size() && is_opening_quote(text[p + 2])) &&
        !(count == 1 && is_name_with_middle_initial(text.substr(0, p))))
      return std::nullopt;
    // «Serneels (V.), Folletete (Chr.),»: nor does one before another name
    // with its initials in brackets, which this form did not read.
    if (rule.form == NameListForm::BracketedInitials && text[p] == U',' &&
        opens_with_bracketed_name(text.substr(p + 2)))
      return std::nullopt;
    // «Smithson, A., P., The rebirth»: an initial and its comma after the
    // comma belong to the names, which this form did not read; no title opens so.
    if (text[p] == U',' && p + 4 < text.size() && is_capital_letter(text[p + 2]) &&
        text[p + 3] == U'.' && text[p + 4] == U',')
      return std::nullopt;
    // «CIA World Factbook.»: one name in capitals and two written-out words
    // before a full stop may be a title; «DELOYE Yves.», «SCHOUTEN Michael
    // C.» are names.
    if (rule.form == NameListForm::SurnameInCapitalsFirst && text[p] == U'.' && count == 1 &&
        words_in(text.substr(0, p)) > 2)
      return std::nullopt;
    // «Adorno, T., Benjamin W., Bloch E.»: a comma after which names go on in
    // another form closes no list.
    if (rule.form == NameListForm::Acs && text[p] == U',' &&
        opens_with_vancouver_name(text.substr(p + 2)))
      return std::nullopt;
    // Full names surname first close with a comma after the name that «and»
    // introduces, or after a single name with a surname of one word («Cray,
    // Graham, Discerning Leadership»): «Italo Calvino, Invisible Cities,» and
    // «Atay, Falih, Zeytindağı, İstanbul,» read the same way.
    if (rule.form == NameListForm::FullNamesSurnameFirst && text[p] == U',' && !last_after_and &&
        (count != 1 || text.substr(0, text.find(U',')).find(U' ') != std::u32string_view::npos))
      return std::nullopt;
    // «Myhre, G., and Myhre, A.: Title»: a colon closes names surname first
    // after the last initial; after «Distal Ejecta:» it closes a title.
    if (rule.form == NameListForm::Acs && text[p] == U':' &&
        !(p >= 2 && text[p - 1] == U'.' && is_capital_letter(text[p - 2]) &&
          (p == 2 || !unicode::is_alpha(text[p - 3]))))
      return std::nullopt;
    return p + 1;
  }
  // «BARNES T. D., Proconsuls», «ASSAYAG J., Penser»: initials with points
  // close a list with a comma too.
  if (rule.form == NameListForm::Vancouver) {
    if (text[p - 1] == U'.' && p < text.size() && text[p] == U',' && space_at(text, p + 1))
      return p + 1;
    if (text.substr(p).starts_with(U".,") && space_at(text, p + 2)) return p + 2;
    // «Charpak S.. Calcium»: a point doubled by a slip.
    if (text.substr(p).starts_with(U"..") && space_at(text, p + 2)) return p + 2;
    // «McGowen J, Su J, Koppenhaver S, Fracture of the Radial Head»: a comma
    // where the point belongs, after two names or more, before a title: no
    // more names stand before its end («Milet J, Bâ el H, Richardson K,»).
    if (count >= 2 && p + 2 < text.size() && text[p] == U',' && space_at(text, p + 1) &&
        is_capital_letter(text[p + 2]) && !names_follow(text.substr(p + 2)))
      return p + 1;
  }
  // Initials with points («Miller, D. M.», «Barnes T. D.», «Goldberger, Arthur
  // S.») end with their own full stop.
  if ((rule.form == NameListForm::Acs || rule.form == NameListForm::Vancouver ||
       rule.form == NameListForm::FullNamesSurnameFirst ||
       rule.form == NameListForm::SurnameInCapitalsFirst) &&
      text[p - 1] == U'.' && space_at(text, p))
    return p;
  return std::nullopt;
}

// «A. Janvier, J. Lantos Ethics and etiquette in neonatal care»: lists copied
// from pages that set the parts apart by their layout have no punctuation
// after the names. In a list of initials-first names, the last name whose
// initials have points then ends with the first word of its surname (and the
// particles before it), where a capitalised word follows.
std::optional<std::size_t> end_without_punctuation(std::u32string_view text, std::size_t start) {
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : U'\0'; };
  if (!(text.size() > 1 && is_capital_letter(text[0]) && text[1] == U'.')) return std::nullopt;
  std::size_t p = start;
  bool initial = false;
  while (is_capital_letter(at(p)) && at(p + 1) == U'.') {
    initial = true;
    p += 2;
    while (at(p) == U' ' || at(p) == U'-') ++p;
  }
  if (!initial) return std::nullopt;
  const auto word_end = [&](std::size_t from) {
    while (from < text.size() && may_stand_in_name(text[from])) ++from;
    return from;
  };
  std::size_t end = word_end(p);
  // «van», «De»: the particles of the surname, in either case.
  const auto is_particle_word = [](std::u32string_view word) {
    std::u32string lower(word);
    if (!lower.empty()) lower[0] = unicode::to_lower(lower[0]);
    return is_name_particle(lower);
  };
  while (end > p && is_particle_word(text.substr(p, end - p)) && at(end) == U' ') {
    p = end + 1;
    end = word_end(p);
  }
  if (end == p || !may_end_surname(text.substr(p, end - p))) return std::nullopt;
  if (at(end) != U' ' || !is_capital_letter(at(end + 1))) return std::nullopt;
  return end;
}

// «Samadi, M. J. Chem. Soc. 1997», «Turner, P. Angew. Chem.»: the list's
// title left out, the journal's abbreviation follows the last initials, and
// its first word reads as one more initial or a given name. The name ends
// before a word, after its first initial, where a journal name of the list
// begins that runs on past the name.
void end_before_journal_name(ListedName& last, std::u32string_view text,
                             const JournalFinder& journals) {
  const std::size_t comma = text.substr(last.start, last.end - last.start).find(U',');
  if (comma == std::u32string_view::npos) return;
  bool first_initial = true;
  for (std::size_t q = last.start + comma + 1; q + 1 < last.end; ++q) {
    if (!is_capital_letter(text[q]) || !unicode::is_space(text[q - 1])) continue;
    if (!first_initial)
      if (const auto journal = journals.journal_span_at(text, q);
          journal && journal->stop > last.end) {
        std::size_t end = q;
        while (end > last.start && unicode::is_space(text[end - 1])) --end;
        last.end = end;
        return;
      }
    first_initial = false;
  }
}

// «Alon Levy, Divesh Srivastava, Data model…»: names given first closed by a
// comma, before a title.
bool closes_given_names(std::u32string_view text, std::size_t p) {
  return p + 2 < text.size() && text[p] == U',' && space_at(text, p + 1) &&
         !names_follow(text.substr(p + 2));
}

std::optional<ListClose> list_end(std::u32string_view text, const FormRule& rule, bool numbered,
                                  const JournalFinder* journals) {
  std::vector<ListedName> names;
  auto name_at = [&](std::size_t at) {
    // «CONVEX Computer Corporation», «ARS Nord-Pas-de-Calais»: a body's
    // name, or a place's, not a person's, first or later.
    if (rule.form == NameListForm::SurnameInCapitalsFirst) {
      auto m = rule.name.match(text, at);
      if (m && (names_a_body(m->str()) || !given_names_written_out(m->str())))
        return std::optional<Match>();
      return m;
    }
    if (names.empty()) return rule.name.match(text, at);
    if (rule.form == NameListForm::Vancouver) return later_vancouver_name().match(text, at);
    if (rule.form == NameListForm::Acs) return later_name_after_surname_first(text, at);
    if (rule.form == NameListForm::FullNamesSurnameFirst)
      return later_name_after_full_name(text, at);
    if (rule.form == NameListForm::BracketedInitials) return rule.name.match(text, at);
    return later_name_given_first(text, at, rule.form == NameListForm::InitialsFirst);
  };
  auto name = name_at(0);
  if (!name) return std::nullopt;
  bool after_and = false;
  std::optional<std::size_t> et_al_end;
  while (true) {
    names.push_back(ListedName{name->start(), end_of_suffix(text, name->end()), after_and});
    if (auto e = end_of_et_al(text, names.back().end)) {
      et_al_end = e;
      break;
    }
    // The name after «and» is the last.
    if (after_and) break;
    auto separator = rule.separator().match(text, names.back().end);
    if (!separator) break;
    auto next = name_at(separator->end());
    if (!next) break;
    after_and = names_the_last_author(separator->str());
    name = next;
  }
  if (!et_al_end) drop_names_read_too_far(names, text, rule.form, journals);
  if (rule.form == NameListForm::Acs && !et_al_end && journals)
    end_before_journal_name(names.back(), text, *journals);
  // «A Study, …»: one name with initials without points could be any two words.
  if (rule.form == NameListForm::InitialsFirst && names.size() < 2 &&
      text.substr(0, names[0].end).find(U'.') == std::u32string_view::npos)
    return std::nullopt;
  if (auto end =
          close_list(text, rule, numbered, names.size(), et_al_end.value_or(names.back().end),
                     et_al_end.has_value(), names.back().after_and))
    return ListClose{*end};
  if (rule.form == NameListForm::InitialsFirst && !et_al_end && names.size() >= 2)
    if (auto end = end_without_punctuation(text, names.back().start)) return ListClose{*end};
  // «Smith, K., and O. Brown. Title», «Sokol, B.J. and Mary Sokol. Title»:
  // after the first name the others stand given names or initials first, and
  // the last closes with a full stop after its surname.
  if (rule.form == NameListForm::Acs && !et_al_end && names.size() >= 2) {
    const std::size_t first = names.back().start, end = names.back().end;
    const bool surname_last =
        text.substr(first, end - first).find(U',') == std::u32string_view::npos;
    if (surname_last && end < text.size() && text[end] == U'.' && space_at(text, end + 1) &&
        unicode::is_lower(text[end - 1]))
      return ListClose{end + 1};
  }
  // «Paul F. Bradshaw, Ordination Rites of the Churches»: title words read as
  // one more name leave the list unclosed; it may close after an earlier name.
  if (rule.form != NameListForm::GivenNamesFirst || et_al_end) return std::nullopt;
  for (std::size_t count = names.size() - 1; count >= 1; --count)
    if (auto end = close_list(text, rule, numbered, count, names[count - 1].end, false,
                              names[count - 1].after_and))
      return ListClose{*end};
  if (names.size() >= 2 && closes_given_names(text, names.back().end))
    return ListClose{names.back().end + 1, true};
  return std::nullopt;
}

}  // namespace

std::optional<NameListEnd> find_name_list(std::u32string_view text, bool numbered,
                                          const JournalFinder* journals) {
  // «———. Title»: the rule ends with its point or comma, or before white space.
  const std::size_t word_end = std::min(text.find_first_of(U" \t"), text.size());
  if (word_end < text.size() && is_author_rule(text.substr(0, word_end)))
    return NameListEnd{NameListForm::RepeatedAuthors, word_end};
  // «Robert A. Ballance, Arthur B. Maccabe.» opens with a Vancouver name too:
  // the form that reads the longest list is the list's form.
  std::optional<NameListEnd> best;
  std::optional<NameListEnd> vancouver, full_names;
  for (const FormRule& rule : kForms) {
    auto close = list_end(text, rule, numbered, journals);
    if (!close) continue;
    const NameListEnd found{rule.form, close->end, close->needs_journal};
    if (rule.form == NameListForm::Vancouver) vancouver = found;
    if (rule.form == NameListForm::FullNamesSurnameFirst) full_names = found;
    if (!best || close->end > best->end) best = found;
  }
  // «Sakai K. Task Set and Prefrontal Cortex.», «Somers Heidhues, Mary F.
  // Southeast Asia.»: names given first that run on with two words or more
  // past the point of a Vancouver list or of full names surname first, and
  // hold no initial after it, are the title's words («Carrie G. Bobier and J.
  // Christian Gerdes» and «Joseph A. Schumpeter» stay names).
  for (const auto& shorter : {vancouver, full_names}) {
    if (!best || best->form != NameListForm::GivenNamesFirst || !shorter ||
        shorter->end >= best->end)
      continue;
    std::u32string_view after = text.substr(shorter->end, best->end - shorter->end);
    while (!after.empty() && !unicode::is_alnum(after.back())) after.remove_suffix(1);
    std::size_t name_end = after.find_first_of(U",;");
    for (std::u32string_view joiner : {U" and ", U" & "})
      name_end = std::min(name_end, after.find(joiner));
    if (words_in(after.substr(0, name_end)) >= 2 && !holds_an_initial(after)) best = shorter;
  }
  return best;
}

std::string_view style_name(NameListForm form) {
  switch (form) {
    case NameListForm::Vancouver:
      return "vancouver";
    case NameListForm::Acs:
      return "acs";
    case NameListForm::InitialsFirst:
      return "initials-first";
    case NameListForm::GivenNamesFirst:
      return "given-names-first";
    case NameListForm::RepeatedAuthors:
      return "repeated-authors";
    case NameListForm::FullNamesSurnameFirst:
      return "full-names";
    case NameListForm::BracketedInitials:
      return "bracketed-initials";
    case NameListForm::SurnameInCapitalsFirst:
      return "surname-in-capitals";
  }
  return "";
}

}  // namespace bramblet

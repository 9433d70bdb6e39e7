#include "references/name_lists.hpp"

#include <algorithm>
#include <array>

#include "text/regex.hpp"
#include "text/unicode.hpp"

namespace bramblet {
namespace {

// A surname word: a capital, then letters with at least one lower-case
// letter, apostrophes and hyphens («McElrath», «O'Neal», «Al-Omiri»).
#define WORD U"\\p{Lu}[\\p{Lu}\\p{M}'\u2019\\-]*+\\p{Ll}[\\p{L}\\p{M}'\u2019\\-]*+"
#define PARTICLE U"(?:van|von|de|der|den|del|della|di|da|dos|du|le|la|ten|ter|y)"
#define SURNAME U"(?:(?:" PARTICLE U"|" WORD U")\\s+){0,2}" WORD
#define INITIALS U"\\p{Lu}\\.(?:\\s?-?\\p{Lu}\\.)*"

const Regex& vancouver_name() {
  static const Regex r(SURNAME U"\\s+\\p{Lu}{1,4}(?:\\s+(?:Jr|Sr|II|III|IV))?");
  return r;
}
const Regex& acs_name() {
  static const Regex r(SURNAME U",\\s*" INITIALS U"(?:,?\\s+(?:Jr|Sr)\\.?)?");
  return r;
}
const Regex& initials_first_name() {
  static const Regex r(INITIALS U"\\s*" SURNAME);
  return r;
}
const Regex& given_first_name() {
  // A full given name first: «G. Clemens» is initials first.
  static const Regex r(WORD U"\\s+(?:(?:" WORD U"|\\p{Lu}\\.?)\\s+){0,2}" SURNAME);
  return r;
}
const Regex& comma_separator() {
  static const Regex r(U",\\s*(?:and\\s+|&\\s*)?|\\s+and\\s+|\\s*&\\s*");
  return r;
}
const Regex& semicolon_separator() {
  static const Regex r(U"\\s*[;,]\\s*(?:and\\s+|&\\s*)?|\\s+and\\s+|\\s*&\\s*");
  return r;
}
const Regex& et_al() {
  static const Regex r(U",?\\s*et\\s+al\\.?");
  return r;
}

#undef WORD
#undef PARTICLE
#undef SURNAME
#undef INITIALS

struct FormRule {
  NameListForm form;
  const Regex& (*name)();
  const Regex& (*separator)();
  std::u32string_view closers;  // punctuation that may close the list before white space
};

const std::array<FormRule, 4> kForms = {{
    {NameListForm::Vancouver, vancouver_name, comma_separator, U".:"},
    {NameListForm::Acs, acs_name, semicolon_separator, U","},
    {NameListForm::InitialsFirst, initials_first_name, comma_separator, U".,:"},
    {NameListForm::GivenNamesFirst, given_first_name, comma_separator, U".:,"},
}};

bool space_at(std::u32string_view text, std::size_t p) {
  return p < text.size() && unicode::is_space(text[p]);
}

std::optional<std::size_t> list_end(std::u32string_view text, const FormRule& rule,
                                    bool numbered) {
  std::size_t p = 0;
  std::size_t names = 0;
  bool closed_by_et_al = false;
  while (true) {
    auto name = rule.name().match(text, p);
    if (!name) return std::nullopt;
    p = name->end();
    ++names;
    if (auto e = et_al().match(text, p)) {
      p = e->end();
      closed_by_et_al = true;
      break;
    }
    auto separator = rule.separator().match(text, p);
    if (!separator || !rule.name().match(text, separator->end())) break;
    p = separator->end();
  }
  // Any two capitalised words would be a name: ask for two names, or for a
  // middle name or initial.
  if (rule.form == NameListForm::GivenNamesFirst && names < 2 && !numbered &&
      std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(p), U' ') < 2)
    return std::nullopt;
  if (closed_by_et_al && text[p - 1] == U'.' && (p == text.size() || space_at(text, p))) return p;
  if (p < text.size() && rule.closers.find(text[p]) != std::u32string_view::npos &&
      space_at(text, p + 1))
    return p + 1;
  // ACS initials end with their own full stop.
  if (rule.form == NameListForm::Acs && text[p - 1] == U'.' && space_at(text, p)) return p;
  return std::nullopt;
}

}  // namespace

std::optional<NameListEnd> find_name_list(std::u32string_view text, bool numbered) {
  // «Robert A. Ballance, Arthur B. Maccabe.» opens with a Vancouver name too:
  // the form that reads the longest list is the list's form.
  std::optional<NameListEnd> best;
  for (const FormRule& rule : kForms)
    if (auto end = list_end(text, rule, numbered); end && (!best || *end > best->end))
      best = NameListEnd{rule.form, *end};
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
  }
  return "";
}

}  // namespace bramblet

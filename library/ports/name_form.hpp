// The four forms of a journal name, in the order of a row of the journal list.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace bramblet {

enum class NameForm { FullName = 0, WithPeriods = 1, Abbrev = 2, WithPeriodsNoSpace = 3 };

struct NameFormRow {
  NameForm form;
  std::string_view name;     // the member's name
  std::string_view display;  // shown in the options panel
};

// Indexed by NameForm.
inline constexpr auto kNameFormTable = std::to_array<NameFormRow>({
    {NameForm::FullName, "FullName", "Full name"},
    {NameForm::WithPeriods, "WithPeriods", "Abbreviation with periods"},
    {NameForm::Abbrev, "Abbrev", "Abbreviation without periods"},
    {NameForm::WithPeriodsNoSpace, "WithPeriodsNoSpace", "Abbreviation without spaces"},
});

inline constexpr std::size_t N_NAME_FORMS = std::size(kNameFormTable);

static_assert(
    [] {
      for (std::size_t i = 0; i < N_NAME_FORMS; ++i)
        if (static_cast<std::size_t>(kNameFormTable[i].form) != i) return false;
      return true;
    }(),
    "kNameFormTable must be indexed by NameForm");

inline constexpr std::array<NameForm, N_NAME_FORMS> kNameForms = [] {
  std::array<NameForm, N_NAME_FORMS> forms{};
  for (std::size_t i = 0; i < N_NAME_FORMS; ++i) forms[i] = kNameFormTable[i].form;
  return forms;
}();

inline std::string_view display_text(NameForm form) {
  return kNameFormTable[static_cast<std::size_t>(form)].display;
}

// A journal's name in each form, indexed by NameForm.
using JournalNames = std::array<std::u32string, N_NAME_FORMS>;

}  // namespace bramblet

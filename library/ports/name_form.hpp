// The four forms of a journal name, in the order of a row of the journal list.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace bramblet {

enum class NameForm { FullName = 0, WithPeriods = 1, Abbrev = 2, WithPeriodsNoSpace = 3 };

inline constexpr std::size_t N_NAME_FORMS = 4;

inline constexpr std::array<NameForm, N_NAME_FORMS> kNameForms = {
    NameForm::FullName, NameForm::WithPeriods, NameForm::Abbrev, NameForm::WithPeriodsNoSpace};

inline constexpr std::array<std::string_view, N_NAME_FORMS> kNameFormDisplay = {
    "Full name", "Abbreviation with periods", "Abbreviation without periods",
    "Abbreviation without spaces"};

inline constexpr std::array<std::string_view, N_NAME_FORMS> kNameFormMembers = {
    "FullName", "WithPeriods", "Abbrev", "WithPeriodsNoSpace"};

inline std::string_view display_text(NameForm form) {
  return kNameFormDisplay[static_cast<std::size_t>(form)];
}

// A journal's name in each form, indexed by NameForm.
using JournalNames = std::array<std::u32string, N_NAME_FORMS>;

}  // namespace bramblet

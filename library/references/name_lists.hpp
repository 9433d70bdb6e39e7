// The author lists of the styles whose year stands late in the line, read from
// the start of the text: «Smith J, Jones KL.» (Vancouver), «Miller, D. M.;
// Turner, P.» (ACS), «H.E. Longino, J. P. Collman» (initials first),
// «Laurent Hyafil and Ronald L Rivest.» (given names first), «Worthen, Samuel
// Copp.» (full names, surname first), «Bugnon (A.-L.), Richard (J.),» (initials
// in brackets after the surname), «CASSARD Jean-Christophe,» (a surname in
// capitals, then given names) and «———.» (the authors of the line before).
#pragma once

#include <optional>
#include <string_view>

#include "ports/journal_finder.hpp"

namespace bramblet {

// `RepeatedAuthors`: a rule («———.») that stands for the authors of the line
// before; `FullNamesSurnameFirst`: «Worthen, Samuel Copp.»;
// `BracketedInitials`: «Bugnon (A.-L.), Richard (J.),»; `SurnameInCapitalsFirst`:
// «CASSARD Jean-Christophe, LE MÉE René».
enum class NameListForm {
  Vancouver,
  Acs,
  InitialsFirst,
  GivenNamesFirst,
  RepeatedAuthors,
  FullNamesSurnameFirst,
  BracketedInitials,
  SurnameInCapitalsFirst
};

struct NameListEnd {
  NameListForm form;
  std::size_t end;  // after the list, its closing period included
  // «Maria-Cruz Valiente, Elena Garcia-Barriocanal, Applying…, Knowledge-Based
  // Systems, 28»: names given first and closed by a comma, which title words
  // would be too; they stand as names only before a journal of the list and
  // its volume.
  bool needs_journal = false;
};

// The author list that opens the text, when the text opens with one of the
// forms and the list is closed the way its form closes it (a full stop,
// a colon or a comma followed by white space).
// `numbered`: the line opens with a list number, which makes a single name of
// two words («[7] Dean Baskin. Title») likely enough to be read as one.
// `journals`, when given, ends a list where a journal name begins.
std::optional<NameListEnd> find_name_list(std::u32string_view text, bool numbered,
                                          const JournalFinder* journals);

std::string_view style_name(NameListForm form);

}  // namespace bramblet

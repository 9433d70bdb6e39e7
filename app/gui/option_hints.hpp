// What the options panel says about each option beyond its description: a
// tooltip with an example of what it produces, and entry texts that tell
// look-alike values apart («Hyphen-minus -», «En dash –», «Space») where the
// texts of the option table show only the inserted characters. What a value
// inserts into a reference stays as the option table says.
#pragma once

#include <QString>

#include "options/option_table.hpp"

namespace bramblet {

// The tooltip of an option's control.
QString option_tooltip(Options option);

// The text of entry `member` in the drop-down list of a value set.
QString panel_display_text(ValueType type, int member);

}  // namespace bramblet

// What the About box says: the program, its version (the same as
// `bramblet-cli --version`) and where to read more.
#pragma once

#include <QString>

namespace bramblet {

inline constexpr const char* kAboutTitle = "About Bramblet";

// "Bramblet 1.2.3", then a line on what the program does and its web address.
QString about_text();

// The program name and version alone, as `bramblet --version` prints it.
QString name_and_version();

}  // namespace bramblet

// Locating the program's read-only resource files.
#pragma once

#include <filesystem>
#include <string_view>

namespace bramblet {

// The path of the named file in the resources folder. The folder is found
// beside the running program (installed: ../share/bramblet/resources or
// ./resources; build tree: the build's resources folder), never through the
// working directory. The file itself is not checked.
std::filesystem::path get_resource(std::string_view name);

// The folder get_resource uses.
std::filesystem::path resource_dir();

// Tests and front ends may point the lookup at another folder.
void set_resource_dir(std::filesystem::path dir);

}  // namespace bramblet

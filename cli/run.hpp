// One invocation of bramblet-cli, from its arguments to its exit status.
#pragma once

#include <string>
#include <vector>

namespace bramblet::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // processing failed
inline constexpr int kExitUsage = 2;    // wrong usage, or an input that cannot be opened

// The arguments without the program name.
int run(const std::vector<std::string>& args);

}  // namespace bramblet::cli

// Paths the tests use: the shared real data beside the project, and the tree.
#pragma once

#include <filesystem>
#include <optional>

namespace bramblet::testing {

// ../shared/data from the project root, when it exists.
inline std::optional<std::filesystem::path> shared_data_dir() {
  std::filesystem::path dir(BRAMBLET_SHARED_DATA_DIR);
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return dir;
  return std::nullopt;
}

inline std::filesystem::path source_dir() { return BRAMBLET_SOURCE_DIR; }
inline std::filesystem::path binary_dir() { return BRAMBLET_BINARY_DIR; }

}  // namespace bramblet::testing

// Skips the current test when the shared data folder is absent.
#define BRAMBLET_REQUIRE_SHARED_DATA(var)                      \
  auto var##_opt = ::bramblet::testing::shared_data_dir();     \
  if (!var##_opt) GTEST_SKIP() << "shared data folder absent"; \
  const std::filesystem::path var = *var##_opt

/*
 * Resolves resource names against one folder: the override if set, else the first existing
 * candidate near the executable, else the path fixed at build time.
 */
#include "support/resources.hpp"

#include <optional>
#include <system_error>

#include "support/build_config.hpp"

namespace bramblet {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path>& override_dir() {
  static std::optional<fs::path> dir;
  return dir;
}

fs::path executable_dir() {
  std::error_code ec;
  // Where this link cannot be read, the empty result makes the search skip its candidates.
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path{} : exe.parent_path();
}

fs::path find_resource_dir() {
  auto exe_dir = executable_dir();
  if (!exe_dir.empty()) {
    for (auto candidate :
         {exe_dir / "resources", exe_dir / ".." / "share" / "bramblet" / "resources",
          exe_dir / ".." / "resources"}) {
      std::error_code ec;
      if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
    }
  }
  return fs::path(build_config::kBuildResourceDir);
}

}  // namespace

fs::path resource_dir() {
  if (override_dir()) return *override_dir();
  // Searched once, on the first call without an override; a later override still wins, being
  // checked first.
  static const fs::path found = find_resource_dir();
  return found;
}

fs::path get_resource(std::string_view name) { return resource_dir() / fs::path(name); }

void set_resource_dir(fs::path dir) { override_dir() = std::move(dir); }

}  // namespace bramblet

#include "gui/preview_directory.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace bramblet {
namespace fs = std::filesystem;
namespace {

// "bramblet-<process number>-<six random characters>"
constexpr std::string_view kPrefix = "bramblet-";
constexpr std::size_t kRandomLength = 6;

// The owner's process number of a preview folder's name; nothing for other names.
std::optional<pid_t> owner_of(const std::string& name) {
  if (!name.starts_with(kPrefix)) return std::nullopt;
  const std::string rest = name.substr(kPrefix.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || rest.size() - dash - 1 != kRandomLength ||
      dash > 9) {
    return std::nullopt;
  }
  pid_t pid = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  if (pid <= 0) return std::nullopt;
  return pid;
}

bool process_is_gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

PreviewDirectory::PreviewDirectory() : PreviewDirectory(fs::temp_directory_path()) {}

PreviewDirectory::PreviewDirectory(const fs::path& parent) {
  const std::string pattern =
      (parent / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the folder with mode 0700 under a name no one else holds.
  if (!::mkdtemp(name.data())) {
    throw fs::filesystem_error("cannot create the preview folder", fs::path(pattern),
                               std::error_code(errno, std::generic_category()));
  }
  path_ = fs::path(name.data());
}

PreviewDirectory::~PreviewDirectory() { remove(); }

bool PreviewDirectory::remove() {
  if (removed_) return true;
  std::error_code ec;
  bool all_gone = true;
  for (const auto& entry : fs::directory_iterator(path_, ec)) {
    std::error_code file_ec;
    if (!fs::remove(entry.path(), file_ec)) all_gone = false;
  }
  if (ec && ec != std::errc::no_such_file_or_directory) all_gone = false;
  fs::remove(path_, ec);
  if (ec) all_gone = false;
  removed_ = all_gone;
  return all_gone;
}

int remove_stale_preview_folders(const fs::path& parent) {
  int removed = 0;
  std::error_code ec;
  try {
    for (const auto& entry : fs::directory_iterator(parent, ec)) {
      const std::optional<pid_t> owner = owner_of(entry.path().filename().string());
      if (!owner || *owner == ::getpid()) continue;
      // lstat: a symbolic link of that name is not followed, and a folder of
      // another user is not ours to remove.
      struct stat info {};
      if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
          info.st_uid != ::getuid()) {
        continue;
      }
      if (!process_is_gone(*owner)) continue;
      std::error_code remove_ec;
      if (fs::remove_all(entry.path(), remove_ec) > 0 && !remove_ec) ++removed;
    }
  } catch (const fs::filesystem_error&) {
    // The listing broke off: what was removed so far stays removed.
  }
  return removed;
}

}  // namespace bramblet

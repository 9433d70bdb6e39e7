#include "gui/preview_directory.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace bramblet {
namespace fs = std::filesystem;

PreviewDirectory::PreviewDirectory() {
  std::string pattern = (fs::temp_directory_path() / "bramblet-XXXXXX").string();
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

}  // namespace bramblet

// The private folder in which the commands leave their results ("output",
// "input2"): fresh and uniquely named in the system's temporary folder,
// readable by the user alone, and removed with its files when the window
// closes (or, at the latest, when this object goes). Its name carries the
// owner's process number, so that a later start can tell the folder of a
// program that was killed or crashed and remove it.
#pragma once

#include <filesystem>

namespace bramblet {

class PreviewDirectory {
 public:
  // Throws std::filesystem::filesystem_error when the folder cannot be made.
  PreviewDirectory();
  explicit PreviewDirectory(const std::filesystem::path& parent);
  ~PreviewDirectory();
  PreviewDirectory(const PreviewDirectory&) = delete;
  PreviewDirectory& operator=(const PreviewDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Deletes every file in the folder, then the folder. Doing it twice is harmless.
  // Returns false when something could not be removed.
  bool remove();

 private:
  std::filesystem::path path_;
  bool removed_ = false;
};

// Removes the preview folders in `parent` left by programs that no longer
// run: only folders of this program's naming, owned by the current user,
// whose process is gone. Never throws; returns how many were removed.
int remove_stale_preview_folders(const std::filesystem::path& parent);

}  // namespace bramblet

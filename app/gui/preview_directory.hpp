// The private folder in which the commands leave their results ("output",
// "input2"): fresh and uniquely named in the system's temporary folder,
// readable by the user alone, and removed with its files when the window
// closes (or, at the latest, when this object goes).
#pragma once

#include <filesystem>

namespace bramblet {

class PreviewDirectory {
 public:
  // Throws std::filesystem::filesystem_error when the folder cannot be made.
  PreviewDirectory();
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

}  // namespace bramblet

// A result file that replaces its target only once it is completely written:
// a failed or interrupted write never leaves the target empty or half
// written, and an existing target stays as it was until the new one is whole.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <ostream>

namespace bramblet {

class AtomicFile {
 public:
  // Opens a temporary file ".<name>.XXXXXX" beside the target (beside the file
  // that a symbolic link names, so that the link stays a link). A target that
  // exists but is no regular file, such as a device or a FIFO, has nothing to
  // replace and is written directly. Throws std::system_error when the file
  // cannot be created, or when the target is a folder or cannot be written.
  explicit AtomicFile(const std::filesystem::path& target);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file unless it was committed.
  ~AtomicFile();

  std::ostream& stream();

  // Writes out what is buffered and puts the file in the target's place, with
  // the target's permission bits when it existed. Throws std::system_error
  // with the reason of the first failure (a write that failed earlier
  // included); the target is then left as it was and the temporary file is
  // gone.
  void commit();

 private:
  class Buffer;

  void discard() noexcept;

  std::filesystem::path target_;     // the file that is replaced
  std::filesystem::path temporary_;  // empty when the target is written directly
  int fd_ = -1;
  std::unique_ptr<Buffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
};

}  // namespace bramblet

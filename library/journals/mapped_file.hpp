// A whole file mapped read-only into memory: reading a large file this way
// costs far less than copying it into a buffer.
#pragma once

#include <filesystem>
#include <string_view>

namespace bramblet {

class MappedFile {
 public:
  // Throws std::system_error (with the path in its message) when the file
  // cannot be opened or mapped, or is a folder.
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {data_, size_}; }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace bramblet

/*
 * Maps a file for the lifetime of the object. The constructor gathers any error after opening in
 * one variable, so the descriptor is closed before the exception leaves; the mapping itself
 * outlives the descriptor.
 */
#include "journals/mapped_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace bramblet {
namespace {

[[noreturn]] void fail(int error, const std::filesystem::path& path) {
  throw std::system_error(error, std::generic_category(), path.string());
}

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(errno, path);
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0)
    error = errno;
  else if (S_ISDIR(info.st_mode))
    error = EISDIR;
  else if (info.st_size > 0) {
    // Reached only for a positive size, since mmap rejects length zero; an empty file keeps the
    // null pointer and yields empty bytes.
    void* data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ,
                        MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data == MAP_FAILED) {
      // Saved at once, because close may overwrite errno.
      error = errno;
    } else {
      data_ = static_cast<const char*>(data);
      size_ = static_cast<std::size_t>(info.st_size);
    }
  }
  ::close(fd);
  if (error) fail(error, path);
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(const_cast<char*>(data_), size_);
}

}  // namespace bramblet

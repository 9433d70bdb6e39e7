#include "support/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace bramblet {
namespace fs = std::filesystem;

// A write buffer over a file descriptor that keeps the reason of the first
// failed write, which a file stream forgets.
class AtomicFile::Buffer : public std::streambuf {
 public:
  explicit Buffer(int fd) : fd_(fd), bytes_(64 * 1024) { reset(); }

  std::error_code error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return drain() ? 0 : -1; }

 private:
  void reset() { setp(bytes_.data(), bytes_.data() + bytes_.size()); }

  bool drain() {
    if (error_) return false;
    for (const char* next = pbase(); next < pptr();) {
      const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        error_ = std::error_code(written < 0 ? errno : EIO, std::generic_category());
        return false;
      }
      next += written;
    }
    reset();
    return true;
  }

  int fd_;
  std::vector<char> bytes_;
  std::error_code error_;
};

namespace {

[[noreturn]] void throw_errno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// The process's file-creation mask; reading it means setting it, so it is put
// straight back.
mode_t creation_mask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The file a symbolic link names, so that replacing it keeps the link.
fs::path resolved(const fs::path& target) {
  std::error_code ec;
  if (!fs::is_symlink(target, ec)) return target;
  const fs::path named = fs::weakly_canonical(target, ec);
  return ec ? target : named;
}

}  // namespace

AtomicFile::AtomicFile(const fs::path& target) : target_(resolved(target)) {
  const std::string what = "cannot create " + target.string();
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) throw_errno(errno, what);
  if (exists && S_ISDIR(existing.st_mode)) throw_errno(EISDIR, what);
  if (exists && !S_ISREG(existing.st_mode)) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) throw_errno(errno, what);
  } else {
    if (exists && ::access(target_.c_str(), W_OK) != 0) throw_errno(errno, what);
    std::string pattern =
        (target_.parent_path() / ("." + target_.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) throw_errno(errno, what);
    temporary_ = pattern;
    // The new file gets the mode that the target has, or that creating it
    // would have given; the owner is kept where the process may keep it.
    const mode_t mode = exists ? existing.st_mode & 07777 : 0666 & ~creation_mask();
    if (exists && ::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
      // Only a privileged process may give a file to another user: it stays ours.
    }
    if (::fchmod(fd_, mode) != 0) {
      const int error = errno;
      discard();
      throw_errno(error, what);
    }
  }
  buffer_ = std::make_unique<Buffer>(fd_);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
}

AtomicFile::~AtomicFile() { discard(); }

std::ostream& AtomicFile::stream() { return *stream_; }

void AtomicFile::commit() {
  stream_->flush();
  std::error_code error = buffer_->error();
  if (!error && !*stream_) error = std::make_error_code(std::errc::io_error);
  // Each step runs only when the ones before it succeeded. The data reaches
  // the disk before the name does, so that a crash cannot leave an empty file
  // under the target's name.
  const bool replaces = !temporary_.empty();
  auto step = [&error](auto&& call) {
    if (!error && call() != 0) error = std::error_code(errno, std::generic_category());
  };
  if (replaces) step([this] { return ::fsync(fd_); });
  step([this] { return ::close(std::exchange(fd_, -1)); });
  if (replaces) step([this] { return ::rename(temporary_.c_str(), target_.c_str()); });
  if (error) {
    discard();
    throw std::system_error(error, "cannot write " + target_.string());
  }
  temporary_.clear();
}

void AtomicFile::discard() noexcept {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace bramblet

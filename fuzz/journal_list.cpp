// Loading a journal list from a file: it builds completely or fails with
// JournalListError. A list that loads is then asked for the journal names in
// its own text.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_support.hpp"
#include "text/utf.hpp"

using namespace bramblet;

namespace {

// One file per process, rewritten for every input; in memory where the system
// offers a file system there, since rewriting a file on disk for every input
// would be most of the time spent.
const std::filesystem::path& list_file() {
  static const std::filesystem::path path = [] {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", error)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    std::string name = (folder / "bramblet-fuzz-list-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) std::abort();
    ::close(fd);
    std::atexit([] { std::remove(list_file().c_str()); });
    return std::filesystem::path(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  {
    std::ofstream file(list_file(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!file.flush()) std::abort();
  }
  try {
    const JournalMatcher matcher(list_file());
    const std::u32string text =
        from_utf8(std::string_view(reinterpret_cast<const char*>(bytes), size));
    (void)matcher.extract_journal(text);
    // Each name found again where it stands in a reference.
    const JournalTable table = matcher.table();
    for (std::size_t row = 0; row < table.size() && row < 16; ++row) {
      for (const auto& name : table[row])
        (void)matcher.extract_journal(U"In " + name + U" 12: 3-4");
    }
  } catch (const JournalListError&) {
  }
  return 0;
}

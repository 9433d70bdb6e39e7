// The answers Crossref gave, kept in one small file in the user's cache
// folder, so that running the same list again with other options does not
// ask the service again (its etiquette asks clients to cache). Keyed by the
// query and the match mode; an entry older than kAnswerCacheLifetime is
// asked again. Only completed lookups are kept, never failures. Threads that
// look up at the same time may share one cache.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace bramblet {

inline constexpr std::chrono::hours kAnswerCacheLifetime{24 * 30};
inline constexpr const char* kAnswerCacheFileName = "crossref-answers.json";

// The file in the XDG cache folder ($XDG_CACHE_HOME, else ~/.cache), under
// "bramblet"; nothing when neither is set.
std::optional<std::filesystem::path> default_answer_cache_file();

class AnswerCache {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // Reads the file when it exists; a file that cannot be read or is not a
  // cache is ignored, and replaced at the next store.
  explicit AnswerCache(std::filesystem::path file, Clock now = {});

  // A lookup result: the DOI ("doi:..."), or nothing when the service knew
  // no matching work. The outer optional is empty when nothing fresh is kept.
  using Result = std::optional<std::string>;
  std::optional<Result> find(const std::string& query, const std::string& mode) const;

  // Keeps the result and writes the file at once (mode 0600, in a folder of
  // mode 0700, replaced whole). A file that cannot be written is not an
  // error: the lookups go on without it.
  void store(const std::string& query, const std::string& mode, const Result& result);

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Entry {
    Result result;
    std::int64_t stored_at = 0;  // seconds since the epoch
  };
  bool fresh(const Entry& entry) const;
  void write() const;  // with mutex_ held

  std::filesystem::path file_;
  Clock now_;
  // Guards the entries and the file written from them.
  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace bramblet

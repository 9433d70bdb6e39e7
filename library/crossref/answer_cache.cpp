/*
 * Remembers what was answered for each query and mode, in memory and in one JSON file, so that a
 * later run need not ask again. The constructor loads the entries that are still fresh, find()
 * answers from memory, and store() adds an entry and rewrites the whole file. A mutex covers the
 * map in find() and store(). File trouble is never reported: an unreadable file gives an empty
 * cache, and a failed write leaves the entry in memory.
 */
#include "crossref/answer_cache.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace bramblet {
namespace fs = std::filesystem;
namespace {

constexpr int kFormatVersion = 1;

// The line break keeps mode and query apart: without it, "a" with "bc" and "ab" with "c" would
// share a key.
std::string key_of(const std::string& query, const std::string& mode) {
  return mode + '\n' + query;
}

std::int64_t seconds_since_epoch(std::chrono::system_clock::time_point when) {
  return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
}

// write() may take fewer bytes than offered, so the loop goes on from where it stopped; an error
// or a count of zero gives up.
bool write_all(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t now = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (now <= 0) return false;
    done += static_cast<std::size_t>(now);
  }
  return true;
}

}  // namespace

std::optional<fs::path> default_answer_cache_file() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // A relative path there is to be ignored.
  if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "bramblet" / kAnswerCacheFileName;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return fs::path(home) / ".cache" / "bramblet" / kAnswerCacheFileName;
}

AnswerCache::AnswerCache(fs::path file, Clock now) : file_(std::move(file)), now_(std::move(now)) {
  if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
  std::ifstream in(file_, std::ios::binary);
  if (!in.is_open()) return;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // With exceptions off, broken JSON gives a discarded value, which is not an object and so fails
  // the next test.
  const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // Anything but a cache of this version is ignored, and replaced at the next store.
  if (!json.is_object() || json.value("version", 0) != kFormatVersion) return;
  const auto found = json.find("entries");
  if (found == json.end() || !found->is_object()) return;
  for (const auto& [key, value] : found->items()) {
    if (!value.is_object()) continue;
    const auto doi = value.find("doi");
    const auto time = value.find("time");
    if (doi == value.end() || time == value.end() || !time->is_number_integer()) continue;
    Entry entry;
    entry.stored_at = time->get<std::int64_t>();
    // A null DOI is kept as an answer too: the work was looked up and none was found. Any other
    // type drops the entry.
    if (doi->is_string())
      entry.result = doi->get<std::string>();
    else if (!doi->is_null())
      continue;
    if (fresh(entry)) entries_[key] = std::move(entry);
  }
}

// An entry stamped in the future, as after the clock was set back, counts as stale, and so does
// one exactly as old as the lifetime.
bool AnswerCache::fresh(const Entry& entry) const {
  const std::int64_t age = seconds_since_epoch(now_()) - entry.stored_at;
  return age >= 0 &&
         age < std::chrono::duration_cast<std::chrono::seconds>(kAnswerCacheLifetime).count();
}

// Two levels of optional: an empty outer one means the question must be asked, an empty Result
// inside means the known answer is "no DOI".
std::optional<AnswerCache::Result> AnswerCache::find(const std::string& query,
                                                     const std::string& mode) const {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(key_of(query, mode));
  if (found == entries_.end() || !fresh(found->second)) return std::nullopt;
  return found->second.result;
}

void AnswerCache::store(const std::string& query, const std::string& mode, const Result& result) {
  const std::lock_guard lock(mutex_);
  entries_[key_of(query, mode)] = Entry{result, seconds_since_epoch(now_())};
  write();
}

// Called by store() with the mutex held, and takes no lock itself. Stale entries are left out of
// the file but stay in the map.
void AnswerCache::write() const {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, entry] : entries_) {
    if (!fresh(entry)) continue;
    entries[key] = {{"doi", entry.result ? nlohmann::json(*entry.result) : nlohmann::json()},
                    {"time", entry.stored_at}};
  }
  // The replace handler turns invalid UTF-8 into a replacement character, where dump() would
  // otherwise throw.
  const std::string bytes = nlohmann::json{{"version", kFormatVersion}, {"entries", entries}}.dump(
                                -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                            "\n";
  std::error_code ec;
  const fs::path folder = file_.parent_path();
  if (!folder.empty() && !fs::exists(folder, ec)) {
    fs::create_directories(folder, ec);
    // The answers say what the user looked up: theirs alone.
    fs::permissions(folder, fs::perms::owner_all, ec);
  }
  // mkstemp makes the file with mode 0600; it replaces the old one whole.
  std::string pattern = (folder / ("." + file_.filename().string() + ".XXXXXX")).string();
  // Fills in the XXXXXX, so pattern then holds the real name. The file lies in the target's own
  // folder because rename() cannot cross file systems.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return;
  const bool written = write_all(fd, bytes);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(pattern.c_str(), file_.c_str()) != 0)
    ::unlink(pattern.c_str());
}

}  // namespace bramblet

// Looking up the DOI of an article on the Crossref REST API by its title.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "crossref/answer_cache.hpp"
#include "crossref/crossref_settings.hpp"
#include "crossref/pacing.hpp"
#include "crossref/request_gate.hpp"
#include "crossref/works_request.hpp"
#include "ports/doi_lookup.hpp"

namespace bramblet {

// Waits the given time; the default really sleeps, tests record the waits.
using Sleeper = std::function<void(std::chrono::duration<double>)>;
// The monotonic clock that a lookup's time limit is measured on; tests move
// a clock of their own forward in their sleeper.
using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

struct CrossrefClientOptions {
  // Where the service answers; the works route is appended.
  std::string base_url = kDefaultCrossrefUrl;
  std::chrono::milliseconds timeout{100'000};
  // Trusted authorities in place of the system's (a private or test service).
  std::optional<std::filesystem::path> ca_file;
  Sleeper sleep;
  MonotonicClock clock;
  // What one lookup may take, requests, retries and waits together.
  std::chrono::milliseconds time_limit = kLookupTimeLimit;
  // True once the run that looks up is to stop: a request or a wait under
  // way is abandoned (RunAbandoned) instead of waited out.
  std::function<bool()> abandon;
  // Earlier answers; every lookup asks the service when absent.
  std::shared_ptr<AnswerCache> cache;
};

// One request per lookup, a pause after every answer as the service's
// rate-limit headers ask, and up to three retries when the service answers
// 429 or 503. Threads may share a client: a pause asked in one holds for all,
// and requests start at least the pause last asked for apart. With a cache, a title looked up
// before in the same match mode (and threshold) is answered from it without a request.
class CrossrefClient final : public DoiLookup {
 public:
  explicit CrossrefClient(CrossrefSettings settings, CrossrefClientOptions options = {});

  // "doi:" and the DOI of the first work the service returns for the title,
  // when that work's title matches; nothing otherwise. Throws CrossrefError,
  // naming the title, when the lookup cannot be completed.
  std::optional<std::u32string> doi_from_title(std::u32string_view title, bool fuzzy) override;

  const CrossrefSettings& settings() const { return settings_; }
  const CrossrefClientOptions& options() const { return options_; }

 private:
  std::optional<std::u32string> look_up(const std::string& title_utf8, std::u32string_view title,
                                        bool fuzzy);

  CrossrefSettings settings_;
  CrossrefClientOptions options_;
  std::unique_ptr<RequestGate> gate_;
};

}  // namespace bramblet

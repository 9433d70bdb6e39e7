// The DOI lookups of one run: counted for the summary, and a failed lookup
// (no connection, a time-out, an answer that cannot be used) no longer ends
// the run. The front end decides, once, whether the run goes on without
// lookups or stops there. Threads may look up through one guard at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "ports/doi_lookup.hpp"

namespace bramblet {

struct LookupCounts {
  std::size_t added = 0;      // a DOI was found and appended
  std::size_t not_found = 0;  // the service knows no work with that title
  std::size_t failed = 0;     // the lookup could not be completed
  std::size_t skipped = 0;    // not asked: an earlier lookup failed
  // Why the first lookup failed.
  std::optional<std::string> first_failure;

  std::size_t asked() const { return added + not_found + failed; }
};

enum class AfterLookupFailure { ContinueWithoutDois, Stop };

// Asked at the first failed lookup, with its reason; once per run, also when
// several threads fail at the same time.
using LookupFailureHandler = std::function<AfterLookupFailure(const std::string& reason)>;

class GuardedDoiLookup final : public DoiLookup {
 public:
  GuardedDoiLookup(DoiLookup& inner, LookupFailureHandler on_first_failure);

  // Nothing once a lookup has failed and the run goes on without lookups.
  // Throws RunAbandoned when the run is to stop at a failure, and passes on
  // the RunAbandoned of a lookup abandoned for a stop. A lookup that starts
  // while the handler is being asked waits for its answer.
  std::optional<std::u32string> doi_from_title(std::u32string_view title, bool fuzzy) override;

  // The counts so far; may be read while other threads look up.
  LookupCounts counts() const;

 private:
  std::optional<std::u32string> after_failure(std::string reason);
  // The handler's answer, asked at the first failure (with decision_mutex_ held).
  AfterLookupFailure decision(const std::string& reason);

  DoiLookup& inner_;
  LookupFailureHandler on_first_failure_;
  mutable std::mutex counts_mutex_;
  LookupCounts counts_;
  // Set at the first failure, before the handler is asked.
  std::atomic<bool> failed_{false};
  // Held while the handler is asked, so that its answer is the one for all
  // threads; the counts stay readable meanwhile.
  std::mutex decision_mutex_;
  std::optional<AfterLookupFailure> decided_;
};

}  // namespace bramblet

#include "runs/guarded_lookup.hpp"

#include <exception>

#include "crossref/crossref_error.hpp"
#include "support/run_control.hpp"

namespace bramblet {

GuardedDoiLookup::GuardedDoiLookup(DoiLookup& inner, LookupFailureHandler on_first_failure)
    : inner_(inner), on_first_failure_(std::move(on_first_failure)) {}

LookupCounts GuardedDoiLookup::counts() const {
  const std::lock_guard lock(counts_mutex_);
  return counts_;
}

std::optional<std::u32string> GuardedDoiLookup::doi_from_title(std::u32string_view title,
                                                               bool fuzzy) {
  if (failed_) {
    const std::lock_guard decided(decision_mutex_);
    // A run stopping at the failure makes no more lookups.
    if (decided_ == AfterLookupFailure::Stop) throw RunAbandoned();
    const std::lock_guard lock(counts_mutex_);
    ++counts_.skipped;
    return std::nullopt;
  }
  std::optional<std::u32string> found;
  try {
    found = inner_.doi_from_title(title, fuzzy);
  } catch (const RunAbandoned&) {
    throw;
  } catch (const LookupFailure& e) {
    return after_failure(e.reason() + " (the title \"" + e.title() + "\")");
  } catch (const std::exception& e) {
    return after_failure(e.what());
  }
  const std::lock_guard lock(counts_mutex_);
  ++(found && !found->empty() ? counts_.added : counts_.not_found);
  return found;
}

std::optional<std::u32string> GuardedDoiLookup::after_failure(std::string reason) {
  const std::lock_guard decided(decision_mutex_);
  failed_ = true;
  {
    const std::lock_guard lock(counts_mutex_);
    ++counts_.failed;
    // Lookups failing on other threads at the same time count as failed too;
    // the reason given is the first one's.
    if (!counts_.first_failure) counts_.first_failure = std::move(reason);
  }
  if (decision(*counts().first_failure) == AfterLookupFailure::Stop) throw RunAbandoned();
  return std::nullopt;
}

AfterLookupFailure GuardedDoiLookup::decision(const std::string& reason) {
  if (decided_) return *decided_;
  // A handler that throws stops the run; no other thread asks it again.
  decided_ = AfterLookupFailure::Stop;
  if (!on_first_failure_ || on_first_failure_(reason) == AfterLookupFailure::ContinueWithoutDois)
    decided_ = AfterLookupFailure::ContinueWithoutDois;
  return *decided_;
}

}  // namespace bramblet

#include "runs/guarded_lookup.hpp"

#include <exception>

#include "crossref/crossref_error.hpp"
#include "support/run_control.hpp"

namespace bramblet {

GuardedDoiLookup::GuardedDoiLookup(DoiLookup& inner, LookupFailureHandler on_first_failure)
    : inner_(inner), on_first_failure_(std::move(on_first_failure)) {}

std::optional<std::u32string> GuardedDoiLookup::doi_from_title(std::u32string_view title,
                                                               bool fuzzy) {
  if (counts_.failed > 0) {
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
  ++(found && !found->empty() ? counts_.added : counts_.not_found);
  return found;
}

std::optional<std::u32string> GuardedDoiLookup::after_failure(std::string reason) {
  ++counts_.failed;
  counts_.first_failure = std::move(reason);
  {
    const bool go_on = !on_first_failure_ || on_first_failure_(*counts_.first_failure) ==
                                                 AfterLookupFailure::ContinueWithoutDois;
    if (!go_on) throw RunAbandoned();
    return std::nullopt;
  }
}

}  // namespace bramblet

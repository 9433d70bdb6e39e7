/*
 * Limits how many threads are inside the shared lookup at once: a call waits for a free place,
 * asks, and gives the place back on return or exception.
 */
#include "runs/concurrent_lookup.hpp"

#include <algorithm>

namespace bramblet {
namespace {

std::ptrdiff_t admitted_at_once(std::size_t threads) {
  // Zero threads still give one place, as with none the first lookup would wait forever; 8 threads
  // give 3, the most the semaphore type is declared to hold.
  return static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(threads, 1, kMostConcurrentLookups));
}

// Gives the place back also when the lookup throws.
class Admission {
 public:
  explicit Admission(std::counting_semaphore<kMostConcurrentLookups>& places) : places_(places) {
    places_.acquire();
  }
  ~Admission() { places_.release(); }
  Admission(const Admission&) = delete;
  Admission& operator=(const Admission&) = delete;

 private:
  std::counting_semaphore<kMostConcurrentLookups>& places_;
};

}  // namespace

ConcurrentLookup::ConcurrentLookup(DoiLookup& inner, std::size_t threads)
    : inner_(inner), admitted_(admitted_at_once(threads)) {}

std::optional<std::u32string> ConcurrentLookup::doi_from_title(std::u32string_view title,
                                                               bool fuzzy) {
  // Named so that it lives until the inner lookup has returned.
  const Admission admission(admitted_);
  return inner_.doi_from_title(title, fuzzy);
}

}  // namespace bramblet

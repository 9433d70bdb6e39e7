// One DOI lookup shared by the threads of a run: at most a few of them ask it
// at once, whatever the number of threads, as Crossref allows a client only
// a few requests at a time.
#pragma once

#include <cstddef>
#include <semaphore>

#include "ports/doi_lookup.hpp"

namespace bramblet {

inline constexpr std::size_t kMostConcurrentLookups = 3;

class ConcurrentLookup final : public DoiLookup {
 public:
  // Admits min(threads, kMostConcurrentLookups) lookups at once (at least
  // one). `inner` must be safe to ask from that many threads.
  ConcurrentLookup(DoiLookup& inner, std::size_t threads);

  std::optional<std::u32string> doi_from_title(std::u32string_view title, bool fuzzy) override;

 private:
  DoiLookup& inner_;
  std::counting_semaphore<kMostConcurrentLookups> admitted_;
};

}  // namespace bramblet

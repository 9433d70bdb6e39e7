// What the fuzz targets share: options chosen by the fuzz input, a DOI lookup
// that answers without a network, and the small journal list they load. Each
// target catches only the program's documented failures for what it drives;
// anything else escapes to libFuzzer as a finding.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "journals/journal_matcher.hpp"
#include "options/options_dict.hpp"
#include "ports/doi_lookup.hpp"
#include "support/diagnostics.hpp"

namespace bramblet::fuzz {

// Every option set from the input's last bytes (libFuzzer's data provider takes
// numbers from the end), each within its own range; an input that runs out of
// bytes leaves the remaining options at their defaults.
inline OptionsDict options_from(FuzzedDataProvider& data) {
  OptionsDict options = default_options();
  for (Options option : kOptions) {
    if (data.remaining_bytes() == 0) break;
    options.set(option, data.ConsumeIntegralInRange<int>(0, value_count(type(option)) - 1));
  }
  return options;
}

// Answers every third title with a DOI, the others with nothing, so that both
// roads through the formatter's DOI retrieval run.
class FakeDoiLookup final : public DoiLookup {
 public:
  std::optional<std::u32string> doi_from_title(std::u32string_view title, bool) override {
    if (title.size() % 3 != 0) return std::nullopt;
    return U"doi:10.1000/fuzz." + std::u32string(title.substr(0, 8));
  }
};

// The parser's "Unexpected name:" trace would bury libFuzzer's own report.
inline void discard_diagnostics() {
  static std::ostream nowhere(nullptr);
  set_diagnostic_stream(nowhere);
}

// The journal list the targets parse with, loaded once per process.
inline const JournalMatcher& fixture_journals() {
  static const JournalMatcher matcher(std::filesystem::path(BRAMBLET_FUZZ_DIR) /
                                      "fixtures/journals.tsv");
  return matcher;
}

}  // namespace bramblet::fuzz

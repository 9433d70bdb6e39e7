// The plain-text road: lines read, parsed with a journal list and rewritten
// under options chosen by the input, DOIs looked up by a fake service. No
// failure is expected at all: any line is either a reference or passed
// through marked.
#include <sstream>

#include "fuzz_support.hpp"
#include "references/drivers.hpp"

using namespace bramblet;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::discard_diagnostics();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const OptionsDict options = fuzz::options_from(data);
  std::istringstream input(data.ConsumeRemainingBytesAsString());
  std::ostringstream output;
  fuzz::FakeDoiLookup doi;
  process_reference_file(input, OutputTarget{output}, options, &fuzz::fixture_journals(), &doi);
  return 0;
}

// The two-step mode. The input is either a step-2 file written by hand, which
// step 2 reads or rejects with StepOrderViolated, or a plain-text list whose
// step-1 result step 2 must always read back.
#include "references/two_step.hpp"

#include <sstream>

#include "fuzz_support.hpp"
#include "references/drivers.hpp"
#include "text/utf.hpp"

using namespace bramblet;

namespace {

void hand_written(const std::string& text, const OptionsDict& options) {
  fuzz::FakeDoiLookup doi;
  // The whole input as one form (whatever it holds, deserialize reads it or
  // rejects it), then as a file read line by line.
  try {
    (void)deserialize(from_utf8(text), kFormBrackets, &fuzz::fixture_journals(), 1);
  } catch (const StepOrderViolated&) {
  }
  std::istringstream input(text);
  std::ostringstream output;
  try {
    txt_second_step(input, OutputTarget{output}, options, &fuzz::fixture_journals(), &doi);
  } catch (const StepOrderViolated&) {
  }
}

void round_trip(const std::string& text, const OptionsDict& options) {
  std::istringstream list(text);
  std::ostringstream step1;
  txt_first_step(list, OutputTarget{step1}, options, &fuzz::fixture_journals());
  // Step 2 rejecting what step 1 wrote is a finding: no exception is caught.
  std::istringstream input(step1.str());
  std::ostringstream output;
  fuzz::FakeDoiLookup doi;
  txt_second_step(input, OutputTarget{output}, options, &fuzz::fixture_journals(), &doi);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::discard_diagnostics();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const bool from_list = data.ConsumeBool();
  const OptionsDict options = fuzz::options_from(data);
  const std::string text = data.ConsumeRemainingBytesAsString();
  if (from_list)
    round_trip(text, options);
  else
    hand_written(text, options);
  return 0;
}

// The HTML road: a document split into preamble and entries, each entry's
// tags removed, its text parsed and rewritten with its tags, the document
// assembled again. The one expected failure is a document with no list.
#include "html/html_list.hpp"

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
  try {
    process_reference_html(input, OutputTarget{output}, options, &fuzz::fixture_journals(), &doi);
  } catch (const ListStructureError&) {
  }
  return 0;
}

// What the DOI lookup makes of an answer from the service, with no network:
// the pause its rate-limit headers ask for, the wait before a retry, the DOI,
// nothing, or a CrossrefError, and the first work's text for the debug log.
// The input is written like an HTTP answer: the status on the first line,
// "Name: value" headers, a blank line, the body.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "crossref/answer_outcome.hpp"
#include "crossref/crossref_error.hpp"
#include "crossref/doi_text.hpp"
#include "crossref/http_answer.hpp"
#include "crossref/pacing.hpp"
#include "crossref/works_answer.hpp"
#include "text/utf.hpp"

using namespace bramblet;

namespace {

std::string_view next_line(std::string_view& text) {
  const auto end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

HttpAnswer answer_from(std::string_view text) {
  HttpAnswer answer;
  const std::string_view status = next_line(text);
  for (char c : status.substr(0, 4)) {
    if (c < '0' || c > '9') break;
    answer.status = answer.status * 10 + (c - '0');
  }
  while (!text.empty()) {
    const std::string_view line = next_line(text);
    if (line.empty()) break;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    answer.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  answer.body = std::string(text);
  return answer;
}

// A wait is a number of seconds the window is frozen for: never negative,
// never endless.
void check_wait(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0 || seconds > kLongestRetryWait) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const HttpAnswer answer =
      answer_from(std::string_view(reinterpret_cast<const char*>(bytes), size));
  try {
    check_wait(pause_after_answer(answer));
  } catch (const CrossrefError&) {
  }
  (void)asks_to_retry(answer);
  const std::time_t now = 1'700'000'000;
  for (int retry = 0; retry < kMaxRetries; ++retry) check_wait(retry_wait(answer, retry, now));
  for (bool fuzzy : {false, true}) {
    try {
      const auto doi = doi_from_answer(answer, U"A study of lizards in the desert", fuzzy, 97);
      // A DOI that is written into a reference never carries a control
      // character or white space.
      if (doi && !is_usable_doi(to_utf8(std::u32string_view(*doi).substr(4)))) std::abort();
    } catch (const CrossrefError&) {
    }
  }
  // The text of the first work kept for a debug record.
  try {
    (void)first_work(answer.body, /*with_debug_text=*/true);
  } catch (const CrossrefError&) {
  }
  return 0;
}

/*
 * Turns the headers of an answer into waits in seconds; it does not sleep or keep any state
 * between calls. Numbers must be plain digits once the blanks around them are trimmed. A malformed
 * rate-limit header throws, while an unreadable Retry-After only falls back to the backoff.
 */
#include "crossref/pacing.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "crossref/crossref_error.hpp"
#include "text/ascii.hpp"

namespace bramblet {
namespace {

constexpr std::uint64_t kDefaultLimit = 50;
constexpr std::string_view kDefaultInterval = "1s";

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Digits only; nothing when the text is anything else or too large.
std::optional<std::uint64_t> whole_number(std::string_view text) {
  // Eighteen digits always fit in 64 bits, so a longer number is refused before it is parsed.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "50x" parses as 50 but stops before the x, so it gives
  // nothing.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

[[noreturn]] void malformed(std::string_view header, std::string_view value) {
  throw CrossrefError("malformed " + std::string(header) + " header \"" + std::string(value) +
                      "\"");
}

}  // namespace

double rate_limit_pause(std::optional<std::string_view> limit_text,
                        std::optional<std::string_view> interval_text) {
  std::uint64_t limit = kDefaultLimit;
  if (limit_text) {
    const auto parsed = whole_number(trim_blanks(*limit_text));
    if (!parsed) malformed("X-Rate-Limit-Limit", *limit_text);
    if (*parsed == 0) throw CrossrefError("the service announced a rate limit of 0 requests");
    limit = *parsed;
  }

  const std::string_view interval = interval_text ? trim_blanks(*interval_text) : kDefaultInterval;
  // One digit and a unit letter are the least that can be valid: "s" and "10" are both malformed.
  if (interval.size() < 2 || !ascii::is_letter(interval.back()))
    malformed("X-Rate-Limit-Interval", interval);
  const auto count = whole_number(interval.substr(0, interval.size() - 1));
  if (!count) malformed("X-Rate-Limit-Interval", interval);
  double seconds = static_cast<double>(*count);
  if (interval.back() == 'm') seconds *= 60.0;
  if (interval.back() == 'h') seconds *= 60.0 * 60.0;
  // The limit is at least 1 here, since 0 has thrown above. "1m" with a limit of 50 gives 60 / 50
  // = 1.2 s; "1h" with 10 gives 360 s, cut to 100.
  return std::min(seconds / static_cast<double>(limit), kLongestRetryWait);
}

double pause_after_answer(const HttpAnswer& answer) {
  return rate_limit_pause(answer.header("X-Rate-Limit-Limit"),
                          answer.header("X-Rate-Limit-Interval"));
}

bool asks_to_retry(const HttpAnswer& answer) {
  return answer.status == 429 || answer.status == 503;
}

double retry_wait(const HttpAnswer& answer, int retry, std::time_t now) {
  // The clamp keeps the shift between 0 and 2, so a retry number past the last still gives 4 s.
  const double backoff = static_cast<double>(1 << std::clamp(retry, 0, kMaxRetries - 1));
  const auto header = answer.header("Retry-After");
  if (!header) return backoff;
  const std::string value(trim_blanks(*header));
  double wait;
  // Digits are tried first because curl_getdate can also read a bare eight-digit number as a date.
  if (const auto seconds = whole_number(value)) {
    wait = static_cast<double>(*seconds);
  } else {
    // The other form HTTP allows: the date after which to ask again.
    const std::time_t when = curl_getdate(value.c_str(), nullptr);
    if (when == -1) return backoff;
    // A date already past gives 0 instead of a negative wait.
    wait = std::max(0.0, std::difftime(when, now));
  }
  return std::min(wait, kLongestRetryWait);
}

}  // namespace bramblet

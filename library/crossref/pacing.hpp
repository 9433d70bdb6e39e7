// How long to wait between requests: the pause the service's rate-limit
// headers ask for after every answer, and the wait before sending a request
// again when the service answered "too many requests" or "unavailable".
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string_view>

#include "crossref/http_answer.hpp"

namespace bramblet {

// How often a request answered with 429 or 503 is sent again.
inline constexpr int kMaxRetries = 3;
// A longer Retry-After would freeze the window for longer than a time-out.
inline constexpr double kLongestRetryWait = 100.0;
// One lookup, its requests, retries and waits together, is given up after
// this long: the window waits for it.
inline constexpr std::chrono::seconds kLookupTimeLimit{120};
// A wait the service asks for that is longer than this ends the lookup as
// failed instead of freezing the window for it.
inline constexpr double kLongestAcceptedWait = 5.0;

// interval / limit in seconds, at most kLongestRetryWait: the window waits
// through the pause, and an answer announcing hours per request would freeze
// it for that long. Limit: a whole number (50 when absent). Interval: a whole
// number and a unit letter, "m" minutes, "h" hours, any other letter seconds
// ("1s" when absent). Throws CrossrefError, naming the header and its value,
// for any other form and for a limit of 0.
double rate_limit_pause(std::optional<std::string_view> limit,
                        std::optional<std::string_view> interval);

// The pause after this answer, from its X-Rate-Limit-Limit and
// X-Rate-Limit-Interval headers alone.
double pause_after_answer(const HttpAnswer& answer);

bool asks_to_retry(const HttpAnswer& answer);

// The wait before retry number `retry` (0, 1, 2): the answer's Retry-After
// (seconds or an HTTP date, at most kLongestRetryWait), otherwise 1, 2, 4 s.
double retry_wait(const HttpAnswer& answer, int retry, std::time_t now);

}  // namespace bramblet

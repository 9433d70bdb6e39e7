/*
 * Checks the pacing rules as plain functions, with no service or client: the pause that rate
 * headers ask for, which answers are retried and how long a retry waits. The headers, the retry
 * number and the current time are all passed in, so each result is an exact number. Both kinds of
 * wait are capped at kLongestRetryWait.
 */
#include "crossref/pacing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "crossref/crossref_error.hpp"

namespace bramblet {
namespace {

// Makes an answer with an empty body, as these tests look at status and headers alone.
HttpAnswer answer_with(std::vector<std::pair<std::string, std::string>> headers,
                       long status = 200) {
  return HttpAnswer{status, std::move(headers), ""};
}

TEST(Pacing, PauseIsIntervalOverLimit) {
  // An absent header is nullopt and takes its default, a limit of 50 or an interval of 1 s. That
  // differs from a header that is present but empty, which is malformed.
  struct Case {
    std::optional<std::string> limit, interval;
    double pause;
  } cases[] = {
      {std::nullopt, std::nullopt, 0.02},  // 1 s / 50
      {"60", "1m", 1.0},
      {"50", "1s", 0.02},
      {"3600", "1h", 1.0},
      {"5", "10s", 2.0},
      {"4", "2x", 0.5},  // any other unit letter counts as seconds
      {"10", std::nullopt, 0.1},
      {std::nullopt, "5s", 0.1},
      {" 60 ", " 1m", 1.0},
      {"5", "1h", kLongestRetryWait},  // longer pauses are cut short
      {"1", "999999999999999999h", kLongestRetryWait},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit.value_or("-") + " / " + c.interval.value_or("-"));
    // The view borrows the case's string, which outlives the call. An absent header stays absent
    // and does not turn into an empty one.
    const auto limit = c.limit ? std::optional<std::string_view>(*c.limit) : std::nullopt;
    const auto interval = c.interval ? std::optional<std::string_view>(*c.interval) : std::nullopt;
    // The pauses come from a division, so they are compared with a tolerance of a few rounding
    // steps. For example, 5 requests in 1h would give 3600 / 5 = 720 s, which is cut to the cap.
    EXPECT_DOUBLE_EQ(rate_limit_pause(limit, interval), c.pause)
        << c.limit.value_or("-") << " " << c.interval.value_or("-");
  }
}

TEST(Pacing, HeadersAreFoundWhateverTheirCase) {
  EXPECT_DOUBLE_EQ(pause_after_answer(answer_with(
                       {{"x-rate-limit-limit", "60"}, {"X-RATE-LIMIT-INTERVAL", "1m"}})),
                   1.0);
  EXPECT_DOUBLE_EQ(pause_after_answer(answer_with({{"Content-Type", "application/json"}})), 0.02);
}

TEST(Pacing, MalformedHeadersFailNamingTheHeader) {
  // A limit must be a whole number that fits its type, and an interval a whole number followed by
  // a unit letter. A limit of 0 is well-formed but would divide by zero, so it has its own
  // message.
  struct Case {
    std::string limit, interval, named;
  } cases[] = {
      {"abc", "1s", "X-Rate-Limit-Limit header \"abc\""},
      {"", "1s", "X-Rate-Limit-Limit"},
      {"-5", "1s", "X-Rate-Limit-Limit"},
      {"2.5", "1s", "X-Rate-Limit-Limit"},
      {"99999999999999999999999", "1s", "X-Rate-Limit-Limit"},
      {"50", "s", "X-Rate-Limit-Interval header \"s\""},
      {"50", "10", "X-Rate-Limit-Interval"},
      {"50", "", "X-Rate-Limit-Interval"},
      {"50", "1.5s", "X-Rate-Limit-Interval"},
      {"50", "one s", "X-Rate-Limit-Interval"},
      {"0", "1s", "rate limit of 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit + " / " + c.interval);
    try {
      rate_limit_pause(c.limit, c.interval);
      ADD_FAILURE() << "no failure for " << c.limit << " / " << c.interval;
    } catch (const CrossrefError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
}

TEST(Pacing, RetryWaitsForRetryAfterOrBacksOff) {
  // This is 14 Nov 2023 22:13:20 GMT. A fixed time makes the date form of Retry-After give exact
  // waits.
  const std::time_t now = 1'700'000'000;
  const auto plain = answer_with({}, 429);
  // The second argument counts the retries already made, and the wait doubles with each: 1, 2, 4
  // s.
  EXPECT_EQ(retry_wait(plain, 0, now), 1.0);
  EXPECT_EQ(retry_wait(plain, 1, now), 2.0);
  EXPECT_EQ(retry_wait(plain, 2, now), 4.0);

  EXPECT_EQ(retry_wait(answer_with({{"retry-after", "7"}}, 429), 0, now), 7.0);
  // A Retry-After of 0 is a real value: it replaces the 4 s that this third retry would otherwise
  // wait.
  EXPECT_EQ(retry_wait(answer_with({{"Retry-After", "0"}}, 503), 2, now), 0.0);
  // The date form: 1 700 000 030 is Tue, 14 Nov 2023 22:13:50 GMT.
  EXPECT_EQ(retry_wait(answer_with({{"Retry-After", "Tue, 14 Nov 2023 22:13:50 GMT"}}), 0, now),
            30.0);
  // The date lies 800 s in the past, which gives no wait rather than a negative one.
  EXPECT_EQ(retry_wait(answer_with({{"Retry-After", "Tue, 14 Nov 2023 22:00:00 GMT"}}), 0, now),
            0.0);
  // Text that is neither a number nor a date is ignored, so the second retry falls back to its 2
  // s.
  EXPECT_EQ(retry_wait(answer_with({{"Retry-After", "soon"}}), 1, now), 2.0);
  EXPECT_EQ(retry_wait(answer_with({{"Retry-After", "86400"}}), 0, now), kLongestRetryWait);
}

TEST(Pacing, OnlyTooManyRequestsAndUnavailableAreRetried) {
  EXPECT_TRUE(asks_to_retry(answer_with({}, 429)));
  EXPECT_TRUE(asks_to_retry(answer_with({}, 503)));
  // Other failures are not retried, not even server errors such as 500 and 502.
  for (long status : {200L, 404L, 500L, 502L}) EXPECT_FALSE(asks_to_retry(answer_with({}, status)));
}

}  // namespace
}  // namespace bramblet

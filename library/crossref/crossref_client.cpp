#include "crossref/crossref_client.hpp"

#include <algorithm>
#include <ctime>
#include <sstream>
#include <thread>

#include "crossref/answer_outcome.hpp"
#include "crossref/crossref_error.hpp"
#include "crossref/http_get.hpp"
#include "crossref/pacing.hpp"
#include "support/log.hpp"
#include "support/run_control.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using Seconds = std::chrono::duration<double>;

void real_sleep(Seconds duration) { std::this_thread::sleep_for(duration); }

// Sleeps in short slices, so that a stop is noticed within one of them.
Sleeper abandonable(Sleeper sleep, std::function<bool()> abandon) {
  return [sleep = std::move(sleep), abandon = std::move(abandon)](Seconds duration) {
    constexpr Seconds kSlice{0.05};
    for (Seconds left = duration; left > Seconds::zero(); left -= kSlice) {
      if (abandon()) throw RunAbandoned();
      sleep(std::min(left, kSlice));
    }
  };
}

std::string seconds_text(double seconds) {
  std::ostringstream out;
  out << seconds;
  return out.str();
}

std::string given_up_after(std::chrono::milliseconds limit) {
  return "the lookup was given up after " + seconds_text(Seconds(limit).count()) +
         " s, the time one lookup may take";
}

// A wait longer than the window should freeze for: the lookup fails instead.
void refuse_long_wait(double seconds) {
  if (seconds <= kLongestAcceptedWait) return;
  // Longer waits were already cut to kLongestRetryWait when they were read.
  const std::string asked =
      seconds >= kLongestRetryWait ? "at least " + seconds_text(seconds) : seconds_text(seconds);
  throw CrossrefError("Crossref asked to wait " + asked + " s; the lookup was given up");
}

}  // namespace

CrossrefClient::CrossrefClient(CrossrefSettings settings, CrossrefClientOptions options)
    : settings_(std::move(settings)),
      options_(std::move(options)),
      gate_(std::make_unique<RequestGate>()) {
  if (!options_.sleep) options_.sleep = real_sleep;
  if (options_.abandon) options_.sleep = abandonable(options_.sleep, options_.abandon);
  if (!options_.clock) options_.clock = [] { return std::chrono::steady_clock::now(); };
}

std::optional<std::u32string> CrossrefClient::doi_from_title(std::u32string_view title,
                                                             bool fuzzy) {
  const std::string title_utf8 = to_utf8(title);
  // A fuzzy result depends on the threshold as well.
  const std::string mode =
      fuzzy ? "fuzzy " + std::to_string(settings_.FUZZY_THRESHOLD) : std::string("exact");
  if (options_.cache) {
    if (const auto kept = options_.cache->find(title_utf8, mode)) {
      if (!*kept) return std::nullopt;
      return from_utf8(**kept);
    }
  }
  try {
    auto found = look_up(title_utf8, title, fuzzy);
    if (options_.cache)
      options_.cache->store(title_utf8, mode,
                            found ? std::optional<std::string>(to_utf8(*found)) : std::nullopt);
    return found;
  } catch (const CrossrefError& error) {
    throw LookupFailure(title_utf8, error.what());
  }
}

std::optional<std::u32string> CrossrefClient::look_up(const std::string& title_utf8,
                                                      std::u32string_view title, bool fuzzy) {
  const std::string url = works_url(options_.base_url, title_utf8);
  HttpGetOptions get_options{user_agent(settings_.ETIQUETTE), options_.timeout, options_.ca_file,
                             options_.abandon};
  // Requests, retries and waits together: the window waits for all of them.
  const auto deadline = options_.clock() + options_.time_limit;
  const auto time_left = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - options_.clock());
  };

  HttpAnswer answer;
  for (int retry = 0;; ++retry) {
    BRAMBLET_LOG_DEBUG("Request " + works_log_address(options_.base_url, title_utf8));
    // A pause asked of another thread sharing this client holds here too.
    if (const Seconds wait = gate_->wait_before_request(options_.clock()); wait > Seconds::zero()) {
      if (wait >= time_left()) throw CrossrefError(given_up_after(options_.time_limit));
      options_.sleep(wait);
    }
    const auto left = time_left();
    if (left <= std::chrono::milliseconds::zero())
      throw CrossrefError(given_up_after(options_.time_limit));
    get_options.timeout = std::min(options_.timeout, left);
    try {
      answer = http_get(url, get_options);
    } catch (const HttpTimeout&) {
      if (get_options.timeout < options_.timeout)
        throw CrossrefError(given_up_after(options_.time_limit));
      throw;
    }
    // The pause follows every answer, whatever its status, so that the next
    // request keeps within the rate the service announced.
    const double pause = pause_after_answer(answer);
    if (asks_to_retry(answer) && retry < kMaxRetries) {
      const double wait = std::max(pause, retry_wait(answer, retry, std::time(nullptr)));
      refuse_long_wait(wait);
      if (Seconds(wait) >= time_left()) throw CrossrefError(given_up_after(options_.time_limit));
      gate_->paused(options_.clock(), Seconds(wait));
      options_.sleep(Seconds(wait));
      continue;
    }
    refuse_long_wait(pause);
    // The answer is in hand: the last pause is cut short rather than lose it.
    const Seconds last_pause = std::min(Seconds(pause), Seconds(std::max(time_left(), {})));
    gate_->paused(options_.clock(), last_pause);
    options_.sleep(last_pause);
    break;
  }

  return doi_from_answer(answer, title, fuzzy, settings_.FUZZY_THRESHOLD);
}

}  // namespace bramblet

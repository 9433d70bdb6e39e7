#include "crossref/crossref_client.hpp"

#include <algorithm>
#include <ctime>
#include <thread>

#include "crossref/crossref_error.hpp"
#include "crossref/http_get.hpp"
#include "crossref/pacing.hpp"
#include "crossref/title_match.hpp"
#include "crossref/works_answer.hpp"
#include "support/log.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

void real_sleep(std::chrono::duration<double> duration) { std::this_thread::sleep_for(duration); }

bool is_success(long status) { return status >= 200 && status < 300; }

}  // namespace

CrossrefClient::CrossrefClient(CrossrefSettings settings, CrossrefClientOptions options)
    : settings_(std::move(settings)), options_(std::move(options)) {
  if (!options_.sleep) options_.sleep = real_sleep;
}

std::optional<std::u32string> CrossrefClient::doi_from_title(std::u32string_view title,
                                                             bool fuzzy) {
  const std::string title_utf8 = to_utf8(title);
  try {
    return look_up(title_utf8, title, fuzzy);
  } catch (const CrossrefError& error) {
    throw CrossrefError("DOI lookup failed for the title \"" + title_utf8 + "\": " + error.what());
  }
}

std::optional<std::u32string> CrossrefClient::look_up(const std::string& title_utf8,
                                                      std::u32string_view title, bool fuzzy) {
  const std::string url = works_url(options_.base_url, title_utf8);
  const HttpGetOptions get_options{user_agent(settings_.ETIQUETTE), options_.timeout,
                                   options_.ca_file};

  HttpAnswer answer;
  for (int retry = 0;; ++retry) {
    BRAMBLET_LOG_DEBUG("Request " + works_log_address(options_.base_url, title_utf8));
    answer = http_get(url, get_options);
    // The pause follows every answer, whatever its status, so that the next
    // request keeps within the rate the service announced.
    const double pause = pause_after_answer(answer);
    if (asks_to_retry(answer) && retry < kMaxRetries) {
      options_.sleep(std::chrono::duration<double>(
          std::max(pause, retry_wait(answer, retry, std::time(nullptr)))));
      continue;
    }
    options_.sleep(std::chrono::duration<double>(pause));
    break;
  }

  if (asks_to_retry(answer)) {
    throw CrossrefError("the service still answered with status " + std::to_string(answer.status) +
                        (answer.status == 429 ? " (too many requests)" : " (unavailable)") +
                        " after " + std::to_string(kMaxRetries) + " retries");
  }
  if (answer.status == 404) return std::nullopt;
  if (!is_success(answer.status))
    throw CrossrefError("the service answered with status " + std::to_string(answer.status));

  const auto work = first_work(answer.body);
  if (!work) return std::nullopt;
  BRAMBLET_LOG_DEBUG("Got responce " + work->content);
  if (!work->title) return std::nullopt;
  if (!match_title(from_utf8(*work->title), title, fuzzy, settings_.FUZZY_THRESHOLD))
    return std::nullopt;
  if (!work->doi) throw CrossrefError("the matching work in the service's answer has no \"DOI\"");
  return U"doi:" + from_utf8(*work->doi);
}

}  // namespace bramblet

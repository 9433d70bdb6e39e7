#include "crossref/crossref_client.hpp"

#include <algorithm>
#include <ctime>
#include <thread>

#include "crossref/answer_outcome.hpp"
#include "crossref/crossref_error.hpp"
#include "crossref/http_get.hpp"
#include "crossref/pacing.hpp"
#include "support/log.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

void real_sleep(std::chrono::duration<double> duration) { std::this_thread::sleep_for(duration); }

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

  return doi_from_answer(answer, title, fuzzy, settings_.FUZZY_THRESHOLD);
}

}  // namespace bramblet

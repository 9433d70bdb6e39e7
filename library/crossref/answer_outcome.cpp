/*
 * Judges a finished answer in a fixed order: the status first, then the body's first work, its
 * title and last its DOI. No match ends as an empty result, which the client may cache; a thrown
 * error never reaches the cache.
 */
#include "crossref/answer_outcome.hpp"

#include "crossref/crossref_error.hpp"
#include "crossref/pacing.hpp"
#include "crossref/title_match.hpp"
#include "crossref/works_answer.hpp"
#include "support/log.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

bool is_success(long status) { return status >= 200 && status < 300; }

}  // namespace

std::optional<std::u32string> doi_from_answer(const HttpAnswer& answer, std::u32string_view title,
                                              bool fuzzy, int fuzzy_threshold) {
  // The client lets such a status through only once its retries are used up, so kMaxRetries is the
  // number really made.
  if (asks_to_retry(answer)) {
    throw CrossrefError("the service still answered with status " + std::to_string(answer.status) +
                        (answer.status == 429 ? " (too many requests)" : " (unavailable)") +
                        " after " + std::to_string(kMaxRetries) + " retries");
  }
  if (answer.status == 404) return std::nullopt;
  if (!is_success(answer.status))
    throw CrossrefError("the service answered with status " + std::to_string(answer.status));

  // The work's text is only for a debug record; most runs keep none.
  const bool keep_debug = log::root().enabled_for(log::Level::Debug);
  const auto work = first_work(answer.body, keep_debug);
  if (!work) return std::nullopt;
  if (keep_debug) BRAMBLET_LOG_DEBUG("Got responce " + work->content);
  if (!work->title) return std::nullopt;
  if (!match_title(from_utf8(*work->title), title, fuzzy, fuzzy_threshold)) return std::nullopt;
  // Checked after the title, so a missing DOI fails the lookup only for the work that was asked
  // for.
  if (!work->doi) throw CrossrefError("the matching work in the service's answer has no \"DOI\"");
  return U"doi:" + from_utf8(*work->doi);
}

}  // namespace bramblet

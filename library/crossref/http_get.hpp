// One HTTP(S) GET through libcurl: no redirects, certificate verification
// on, a time-out for the whole exchange.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "crossref/crossref_error.hpp"
#include "crossref/http_answer.hpp"

namespace bramblet {

// Crossref answers a title search with a few tens of kilobytes; a body
// larger than this is not an answer to it and is refused while it arrives.
inline constexpr std::size_t kLargestAnswerBody = 4 * 1024 * 1024;

// No complete answer within the time-out.
class HttpTimeout : public CrossrefError {
 public:
  using CrossrefError::CrossrefError;
};

struct HttpGetOptions {
  std::string user_agent;
  std::chrono::milliseconds timeout{100'000};
  // Trusted authorities in place of the system's; for a private service.
  std::optional<std::filesystem::path> ca_file;
  // Asked every few tens of milliseconds while the exchange is under way;
  // true abandons it (RunAbandoned), so that a stopped run never waits out
  // the time-out.
  std::function<bool()> abandon;
};

// The answer, whatever its status. Throws CrossrefError when no answer came:
// no connection, time-out (HttpTimeout), a certificate that is not trusted, a
// body larger than kLargestAnswerBody, and the like. Throws RunAbandoned when
// `abandon` said so.
HttpAnswer http_get(const std::string& url, const HttpGetOptions& options);

}  // namespace bramblet

// One HTTP(S) GET through libcurl: no redirects, certificate verification
// on, a time-out for the whole exchange.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "crossref/http_answer.hpp"

namespace bramblet {

struct HttpGetOptions {
  std::string user_agent;
  std::chrono::milliseconds timeout{100'000};
  // Trusted authorities in place of the system's; for a private service.
  std::optional<std::filesystem::path> ca_file;
};

// The answer, whatever its status. Throws CrossrefError when no answer came:
// no connection, time-out, a certificate that is not trusted, and the like.
HttpAnswer http_get(const std::string& url, const HttpGetOptions& options);

}  // namespace bramblet

/*
 * Makes one blocking GET with libcurl and gathers its status, headers and body. Each call has its
 * own handle and a local Exchange that the callbacks fill, so calls share only the one-time curl
 * set-up. With an abandon function the transfer runs through the multi interface and can end
 * early; otherwise it is one plain call. A status such as 404 or 503 comes back as an ordinary
 * answer, while a failed transfer throws.
 */
#include "crossref/http_get.hpp"

#include <curl/curl.h>

#include <memory>
#include <sstream>

#include "crossref/crossref_error.hpp"
#include "support/run_control.hpp"

namespace bramblet {
namespace {

// Once per process, before the first handle; never undone, since the process
// may make requests until it ends.
struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

std::string seconds_text(std::chrono::milliseconds duration) {
  std::ostringstream out;
  // Divided as floating point to keep the fraction: 1500 ms reads "1.5" and 100000 ms reads "100".
  out << static_cast<double>(duration.count()) / 1000.0;
  return out.str();
}

struct CurlEasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// How often a transfer under way asks whether to abandon it.
constexpr int kAbandonCheckMs = 25;

// The transfer through the multi interface, which waits in short slices, so
// that `abandon` is asked while nothing arrives as well.
CURLcode perform_abandonable(CURL* curl, const std::function<bool()>& abandon) {
  CURLM* multi = curl_multi_init();
  if (multi == nullptr) return CURLE_OUT_OF_MEMORY;
  curl_multi_add_handle(multi, curl);
  CURLcode result = CURLE_OK;
  bool abandoned = false;
  for (int running = 1;;) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      // The multi interface reports the transfer's outcome only as a queued message; without
      // reading it, a failed connection would pass as CURLE_OK.
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
      }
      break;
    }
    // Asked only while the transfer still runs, so an answer that has just completed is kept.
    if (abandon()) {
      abandoned = true;
      break;
    }
    // Returns early when the connection has activity, so the slice does not slow down arriving
    // data.
    curl_multi_poll(multi, nullptr, 0, kAbandonCheckMs, nullptr);
  }
  // The easy handle has to leave the multi handle before that is cleaned up, and the throw waits
  // for both steps. The easy handle itself stays with the caller.
  curl_multi_remove_handle(multi, curl);
  curl_multi_cleanup(multi);
  if (abandoned) throw RunAbandoned();
  return result;
}

struct Exchange {
  HttpAnswer answer;
  bool body_too_large = false;
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const size_t n = size * count;
  // curl passes the body on already unpacked, so a small compressed answer that grows past the
  // limit is stopped too. A body of exactly the limit is accepted.
  if (exchange->answer.body.size() + n > kLargestAnswerBody) {
    exchange->body_too_large = true;
    return 0;  // makes curl stop with a write error
  }
  exchange->answer.body.append(data, n);
  return n;
}

std::string_view trim_header_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// curl hands over one whole header line per call, without a closing NUL, hence the explicit
// length. Skipped lines return n as well, because any other count makes curl abort the transfer.
size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const size_t n = size * count;
  const std::string_view line(data, n);
  // A status line starts the headers of a new answer (after "100 Continue").
  if (line.starts_with("HTTP/")) {
    exchange->answer.headers.clear();
    return n;
  }
  const auto colon = line.find(':');
  // The blank line that ends the headers has no colon and stops here. "Retry-After: 5" with its
  // line end is kept as "Retry-After" and "5".
  if (colon == std::string_view::npos || colon == 0) return n;
  exchange->answer.headers.emplace_back(std::string(line.substr(0, colon)),
                                        std::string(trim_header_blanks(line.substr(colon + 1))));
  return n;
}

std::string describe_failure(CURLcode code, const char* detail, const HttpGetOptions& options) {
  // The text curl wrote for this transfer is more exact, but it can be empty; the general text for
  // the code then stands in.
  const std::string why = (detail && *detail) ? detail : curl_easy_strerror(code);
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return "cannot connect to the service (" + why + ")";
    case CURLE_OPERATION_TIMEDOUT:
      return "no answer from the service within the time-out of " + seconds_text(options.timeout) +
             " s (" + why + ")";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return "the service's certificate is not trusted (" + why + ")";
    case CURLE_SSL_CONNECT_ERROR:
      return "no secure connection to the service (" + why + ")";
    default:
      return "the request to the service failed (" + why + ")";
  }
}

}  // namespace

HttpAnswer http_get(const std::string& url, const HttpGetOptions& options) {
  static CurlGlobal global;
  std::unique_ptr<CURL, CurlEasyDeleter> handle(curl_easy_init());
  if (!handle) throw CrossrefError("cannot start a network request");
  CURL* curl = handle.get();

  Exchange exchange;
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
  // A redirect is returned as the answer itself, and the lookup then fails on its 3xx status.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, options.user_agent.c_str());
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  // Limits the whole transfer, connecting included. curl takes 0 as no limit, so the client gives
  // up beforehand when its lookup has no time left.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
  // Keeps curl from using signals for its time-outs, which would be unsafe with several threads
  // making requests.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (options.ca_file) curl_easy_setopt(curl, CURLOPT_CAINFO, options.ca_file->c_str());
  // Refused before it arrives when the answer announces its size.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kLargestAnswerBody));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);

  const CURLcode code =
      options.abandon ? perform_abandonable(curl, options.abandon) : curl_easy_perform(curl);
  // Tested before the general failures, since a body refused by on_body comes back as a mere write
  // error.
  if (exchange.body_too_large || code == CURLE_FILESIZE_EXCEEDED)
    throw CrossrefError("the service's answer is larger than " +
                        std::to_string(kLargestAnswerBody / (1024 * 1024)) +
                        " MiB; a title search is answered with a few tens of KB");
  // A type of its own lets the client tell a request cut short by the lookup's time limit from an
  // ordinary time-out.
  if (code == CURLE_OPERATION_TIMEDOUT) throw HttpTimeout(describe_failure(code, error, options));
  if (code != CURLE_OK) throw CrossrefError(describe_failure(code, error, options));
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &exchange.answer.status);
  // Returning a member of a local does not move it implicitly; without std::move the body and
  // headers would be copied.
  return std::move(exchange.answer);
}

}  // namespace bramblet

/*
 * Runs whole title lookups against the fake service and checks both sides of the exchange: the
 * request that arrives, and the DOI, error, pause or log record that comes out. A test queues its
 * answers first, because the service hands them out in order, then looks up a title and drains the
 * received requests and recorded pauses. Each drain empties its list, so a count covers what
 * happened since the one before. Where an answer carries no rate headers, the expected pause is
 * the default of 1 s / 50 = 0.02 s.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client_fixture.hpp"
#include "crossref/crossref_error.hpp"
#include "support/log.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using nlohmann::json;
using testing::CrossrefClientTest;
using testing::test_settings;
using testing::work;
using testing::works;

// The tail that follows the encoded title in the request line. It begins with an ampersand because
// the query parameter comes first, and the order is compared literally.
const std::string kParameters =
    "&select=DOI%2Ctitle&sort=relevance&order=desc&cursor=%2A&rows=100 HTTP/1.1";

TEST_F(CrossrefClientTest, SendsOneGetWithOrderedEncodedParametersAndIdentification) {
  // The title mixes spaces, a comma, accented letters and an asterisk, so that each kind of
  // encoding shows in the request line: a space becomes a plus sign, and é becomes its two UTF-8
  // bytes, %C3%A9.
  const std::u32string title = U"A study of lizards, \u00e9t\u00e9*";
  service.answer_json(works({work("10.1000/xyz", to_utf8(title))}));

  EXPECT_EQ(client().doi_from_title(title, false), U"doi:10.1000/xyz");

  const auto requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].line,
            "GET /works?query=A+study+of+lizards%2C+%C3%A9t%C3%A9%2A" + kParameters);
  EXPECT_EQ(requests[0].header("User-Agent"),
            "Bramblet/0.1.0 (https://example.org/bramblet; mailto:me@example.org) BasedOn: "
            "CrossrefAPI/1.5.0");
  EXPECT_EQ(take_pauses(), std::vector<double>{0.02});
}

TEST_F(CrossrefClientTest, AnonymousWithoutEtiquetteAndAnEmptyTitle) {
  service.answer_json(works({work("10.1000/empty", "")}));

  // Without etiquette the settings leave ETIQUETTE unset, and the User-Agent is built from
  // placeholder words. An empty title is still sent, as an empty query value, and matches a work
  // whose title is empty too.
  EXPECT_EQ(client(test_settings(false)).doi_from_title(U"", true), U"doi:10.1000/empty");

  const auto requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].line, "GET /works?query=" + kParameters);
  EXPECT_EQ(requests[0].header("User-Agent"),
            "undefined/undefined (undefined; mailto:anonymous) BasedOn: CrossrefAPI/1.5.0");
}

TEST_F(CrossrefClientTest, ReturnsTheDoiAsTheServiceSpellsIt) {
  // The brackets, semicolon and capitals must come back unescaped and unchanged, with just the
  // "doi:" prefix added. The title comparison, in contrast, ignores case by full folding: ß folds
  // to "ss", so "Straße" equals "STRASSE".
  const std::string doi = "10.1002/(SICI)1097-4636(199606)31:2<203::AID-JBM7>3.0.CO;2-N";
  service.answer_json(works({work(doi, "Die Stra\u00dfe der Eidechsen"), work("10.1/other", "x")}));
  EXPECT_EQ(client().doi_from_title(U"DIE STRASSE DER EIDECHSEN", false), U"doi:" + from_utf8(doi));
}

TEST_F(CrossrefClientTest, NoWorkOrNoMatchGivesNothing) {
  // These answers all mean "not found" and must give an empty result rather than an exception. In
  // the exact miss, the full stop in "Frogs." alone makes the titles differ.
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool fuzzy;
  } cases[] = {
      {"404", 404, "Resource not found.", false},
      {"empty items", 200, works({}).dump(), false},
      {"work without title", 200, works({json{{"DOI", "10.1/x"}}}).dump(), false},
      {"empty title array", 200, works({json{{"DOI", "10.1/x"}, {"title", json::array()}}}).dump(),
       false},
      {"exact miss", 200, works({work("10.1/x", "Frogs.")}).dump(), false},
      {"fuzzy miss", 200, works({work("10.1/x", "Toads")}).dump(), true},
  };
  // One client serves all cases, so both drains in the loop are needed to keep one round's request
  // and pause out of the next round's checks.
  auto lookup = client();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    service.answer(c.status, {}, c.body);
    EXPECT_EQ(lookup.doi_from_title(U"Frogs", c.fuzzy), std::nullopt) << c.what;
    EXPECT_EQ(service.requests().size(), 1u) << c.what;
    // The pause follows every answer, a 404 included.
    EXPECT_EQ(take_pauses(), std::vector<double>{0.02}) << c.what;
  }
}

TEST_F(CrossrefClientTest, FuzzyComparisonUsesTheConfiguredThreshold) {
  // 200 different characters; replacing 7 leaves 193 matched: score 96.5, rounded to 96.
  std::u32string title;
  for (char32_t c = 0x100; c < 0x100 + 200; ++c) title.push_back(c);
  std::u32string returned = title;
  // The replaced positions are 10, 35 and so on up to 160, all inside the 200. The letter x lies
  // outside the range the title was built from, so a replacement cannot match some other
  // character. The rounded score of 96 misses a threshold of 97 and meets one of 96, so a score
  // equal to the threshold is accepted.
  for (std::size_t i = 0; i < 7; ++i) returned[10 + i * 25] = U'x';

  service.answer_json(works({work("10.1/x", to_utf8(returned))}));
  EXPECT_EQ(client(test_settings(true, 97)).doi_from_title(title, true), std::nullopt);
  service.answer_json(works({work("10.1/x", to_utf8(returned))}));
  EXPECT_EQ(client(test_settings(true, 96)).doi_from_title(title, true), U"doi:10.1/x");

  // The 50 characters differ from the returned title in the case of the first letter. Even counted
  // as a mismatch, that leaves 2 * 49 / 100, a score of 98, which passes 97.
  const std::u32string fifty = U"A study of lizards in the desert of southern Spain";
  service.answer_json(
      works({work("10.1/y", "a study of lizards in the desert of southern Spain")}));
  EXPECT_EQ(client(test_settings(true, 97)).doi_from_title(fifty, true), U"doi:10.1/y");
}

TEST_F(CrossrefClientTest, PauseComesFromTheHeadersOfEachAnswer) {
  auto lookup = client();
  // 60 s / 60 gives the pause of 1.0. The next answer names a limit but no interval, so the
  // default second is divided by 10, giving 0.1.
  service.answer_json(works({work("10.1/x", "Frogs")}),
                      {{"X-Rate-Limit-Limit", "60"}, {"X-Rate-Limit-Interval", "1m"}});
  service.answer(404, {{"x-rate-limit-limit", "10"}}, "Resource not found.");
  service.answer_json(works({}));
  lookup.doi_from_title(U"Frogs", false);
  lookup.doi_from_title(U"Frogs", false);
  lookup.doi_from_title(U"Frogs", false);
  // The last answer had no headers: the defaults again, nothing carried over.
  EXPECT_EQ(take_pauses(), (std::vector<double>{1.0, 0.1, 0.02}));
}

// While one thread pauses as an answer asked, another thread's lookup waits
// for the same pause before its request, and then pauses after its own answer.
TEST_F(CrossrefClientTest, APauseAskedOfOneThreadHoldsForEveryThread) {
  // Guards `clock` and `waits`, which the callbacks use from both threads.
  std::mutex mutex;
  std::chrono::steady_clock::time_point clock{};
  std::vector<std::string> waits;
  std::optional<CrossrefClient> shared;
  std::thread other;
  const std::thread::id first_thread = std::this_thread::get_id();
  // Takes the service address and limits from a fixture client, then replaces its clock and
  // sleeper, since the fixture's own versions are not locked.
  CrossrefClientOptions options = client_for(service.url()).options();
  options.clock = [&] {
    const std::lock_guard lock(mutex);
    return clock;
  };
  options.sleep = [&](std::chrono::duration<double> d) {
    const bool first = std::this_thread::get_id() == first_thread;
    {
      // The lock is released at the end of this block, before the join below. The other thread's
      // clock and sleep calls need the same mutex, so holding it while joining would deadlock.
      const std::lock_guard lock(mutex);
      waits.push_back((first ? "first " : "other ") + std::to_string(d.count()));
    }
    // The other thread looks up while the first is still pausing.
    if (first && !other.joinable()) {
      other = std::thread([&] { shared->doi_from_title(U"Toads", false); });
      // Joining here keeps the first thread inside its pause until the other lookup is complete.
      // The clock has not yet moved for the first pause, so the other thread finds the full 1 s
      // still to wait.
      other.join();
    }
    const std::lock_guard lock(mutex);
    clock += std::chrono::duration_cast<std::chrono::steady_clock::duration>(d);
  };
  // The sleeper refers to the client that owns it, so the optional provides a name to capture
  // before the client exists.
  shared.emplace(test_settings(), options);
  // 60 s / 60 asks for 1 s after the first answer. The second answer has no headers, so the other
  // thread's closing pause is 0.02 s.
  service.answer_json(works({}), {{"X-Rate-Limit-Limit", "60"}, {"X-Rate-Limit-Interval", "1m"}});
  service.answer_json(works({}));
  shared->doi_from_title(U"Frogs", false);
  EXPECT_EQ(waits,
            (std::vector<std::string>{"first 1.000000", "other 1.000000", "other 0.020000"}));
  EXPECT_EQ(service.requests().size(), 2u);
}

// Keeps copies of the records, so they can be compared after the handler has been removed.
class CaptureLog : public log::Handler {
 public:
  void emit(const log::Record& record) override { records.push_back(record); }
  std::vector<log::Record> records;
};

TEST_F(CrossrefClientTest, LogsRequestAndFirstWorkAtDebugLevel) {
  auto capture = std::make_shared<CaptureLog>();
  // The root logger is shared by the whole program, so its level is saved here and put back for
  // the tests that follow.
  const auto saved_level = log::root().level();
  log::root().set_level(log::Level::Debug);
  log::root().add_handler(capture);
  service.answer_json(works({work("10.1/x", "Frogs")}));

  client().doi_from_title(U"Frogs & toads", false);

  // The logger is restored before the assertions, because a failing ASSERT leaves the test at once
  // and would skip the clean-up.
  log::root().remove_handler(capture);
  log::root().set_level(saved_level);
  ASSERT_EQ(capture->records.size(), 2u);
  EXPECT_EQ(capture->records[0].level, log::Level::Debug);
  // The logged address is not the one sent: its parameters are in alphabetical order, and cursor
  // and rows are left out.
  EXPECT_EQ(capture->records[0].message,
            "Request " + service.url() +
                "/works?order=desc&query=Frogs+%26+toads&select=DOI%2Ctitle&sort=relevance");
  EXPECT_EQ(capture->records[1].level, log::Level::Debug);
  // The work is logged as compact JSON with its keys in alphabetical order, whatever order the
  // service used. The spelling of the message is part of what is compared.
  EXPECT_EQ(capture->records[1].message,
            R"(Got responce {"DOI":"10.1/x","score":42.5,"title":["Frogs"]})");
}

// Passes when the lookup throws a CrossrefError whose text holds both the quoted title and the
// reason. Another exception type is not caught here and fails the test by escaping.
void expect_failure(CrossrefClient& lookup, std::u32string_view title, const std::string& reason) {
  try {
    lookup.doi_from_title(title, false);
    ADD_FAILURE() << "no failure, expected: " << reason;
  } catch (const CrossrefError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("DOI lookup failed for the title \"" + to_utf8(title) + "\""),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(reason), std::string::npos) << message;
  }
}

TEST_F(CrossrefClientTest, UnusableAnswersFailNamingTheTitle) {
  // Each reason is a fragment of the message, not the whole of it. The header cases carry a valid
  // empty result, so the header alone causes the failure, and a 404 with a limit of 0 fails
  // instead of counting as "not found".
  struct Case {
    int status;
    testing::HeaderList headers;
    std::string body;
    std::string reason;
  } cases[] = {
      {200, {}, "<html>Service down</html>", "not JSON"},
      {200, {}, "", "not JSON"},
      {200, {}, R"({"status": "ok"})", "no \"message\" object"},
      {200, {}, R"({"message": "busy"})", "no \"message\" object"},
      {200, {}, R"({"message": {"total-results": 0}})", "no \"items\" array"},
      {200, {}, R"({"message": {"items": {}}})", "no \"items\" array"},
      {200, {}, works({json{{"title", json::array({"Frogs"})}}}).dump(), "no \"DOI\""},
      {200,
       {{"X-Rate-Limit-Limit", "fifty"}},
       works({}).dump(),
       "malformed X-Rate-Limit-Limit header \"fifty\""},
      {200,
       {{"X-Rate-Limit-Interval", "1 minute"}},
       works({}).dump(),
       "malformed X-Rate-Limit-Interval header \"1 minute\""},
      {200, {{"X-Rate-Limit-Limit", "0"}}, works({}).dump(), "rate limit of 0"},
      {404, {{"X-Rate-Limit-Limit", "0"}}, "", "rate limit of 0"},
      {500, {}, "Internal error", "status 500"},
  };
  // The client is reused after each failure, so a failed lookup must leave it able to send the
  // next request. The total at the end equals the number of cases, which shows that none of them
  // was retried.
  auto lookup = client();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    service.answer(c.status, c.headers, c.body);
    expect_failure(lookup, U"Frogs", c.reason);
  }
  EXPECT_EQ(service.requests().size(), std::size(cases));
}

TEST_F(CrossrefClientTest, NoConnectionFails) {
  // A port that was free a moment ago and has nobody listening.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so bind lets the system pick a free one. getsockname then reads back
  // which it was, and closing the socket leaves nobody to accept a connection there.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);

  auto lookup = client_for("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  expect_failure(lookup, U"Frogs", "cannot connect to the service");
  // Pacing follows an answer; with no connection there is none, so nothing is slept.
  EXPECT_TRUE(pauses.empty());
}

TEST_F(CrossrefClientTest, SilentServiceTimesOut) {
  service.hang();
  // The 300 ms pass in real time on the connection, since the fixture's clock moves with its
  // sleeper alone. The time-out is reported in seconds, as 0.3 s.
  auto lookup = client_for(service.url(), test_settings(), std::chrono::milliseconds(300));
  expect_failure(lookup, U"Frogs", "no answer from the service within the time-out of 0.3 s");
  EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(CrossrefClientTest, TooManyRequestsIsRetriedAfterAWait) {
  // The queue feeds two lookups: the first uses two answers, the second the remaining three.
  service.answer(429, {}, "Too many requests");
  service.answer_json(works({work("10.1/x", "Frogs")}));
  service.answer(503, {{"Retry-After", "3"}}, "Unavailable");
  service.answer(429, {{"X-Rate-Limit-Limit", "1"}, {"X-Rate-Limit-Interval", "5s"}}, "");
  service.answer_json(works({work("10.1/y", "Toads")}));
  auto lookup = client();

  EXPECT_EQ(lookup.doi_from_title(U"Frogs", false), U"doi:10.1/x");
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].line, requests[0].line);
  // The 429 has no headers, so the first retry waits the basic 1 s. The answer that succeeds is
  // followed by the default pause.
  EXPECT_EQ(take_pauses(), (std::vector<double>{1.0, 0.02}));

  // Retry-After is honoured; the second wait is 2 s, or longer when the pace asks for it.
  EXPECT_EQ(lookup.doi_from_title(U"Toads", false), U"doi:10.1/y");
  EXPECT_EQ(service.requests().size(), 3u);
  // 3.0 comes from Retry-After. The second retry would back off 2 s, but one request in 5 s asks
  // for more, so the larger value is used.
  EXPECT_EQ(take_pauses(), (std::vector<double>{3.0, 5.0, 0.02}));
}

TEST_F(CrossrefClientTest, FourTooManyRequestsInARowFail) {
  // One first attempt and three retries use up these four answers.
  for (int i = 0; i < 4; ++i) service.answer(429, {}, "Too many requests");
  service.answer_json(works({work("10.1/x", "Frogs")}));  // never asked for
  auto lookup = client();

  expect_failure(lookup, U"Frogs",
                 "still answered with status 429 (too many requests) after 3 retries");
  EXPECT_EQ(service.requests().size(), 4u);
  // The waits double from 1 to 2 to 4 s before the three retries. The last 0.02 is the ordinary
  // pause after the fourth answer, made although the lookup fails.
  EXPECT_EQ(take_pauses(), (std::vector<double>{1.0, 2.0, 4.0, 0.02}));
}

}  // namespace
}  // namespace bramblet

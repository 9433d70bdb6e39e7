// Answers and waits that a lookup must refuse instead of crashing, growing
// without bound or freezing the window: through the fake service, with the
// client's clock moved only by the pauses it asks for.
#include <initializer_list>
#include <string>
#include <vector>

#include "client_fixture.hpp"
#include "crossref/crossref_error.hpp"
#include "support/log.hpp"

namespace bramblet {
namespace {

using testing::CrossrefClientTest;
using testing::work;
using testing::works;

// Expects the lookup of "Frogs" to fail with a message that names the title
// and holds each of the reasons.
void expect_failure(CrossrefClient& lookup, std::initializer_list<std::string> reasons) {
  // ADD_FAILURE records the failure without throwing, so a lookup that returns is reported and not
  // mistaken for the expected error.
  try {
    lookup.doi_from_title(U"Frogs", false);
    ADD_FAILURE() << "the lookup did not fail";
  } catch (const CrossrefError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("DOI lookup failed for the title \"Frogs\""), std::string::npos)
        << message;
    for (const auto& reason : reasons)
      EXPECT_NE(message.find(reason), std::string::npos) << "message: " << message;
  }
}

// Sets the root logger's level for one scope. The destructor restores it even when the scope is
// left by an exception, so the level does not leak into other tests.
class LogLevel {
 public:
  explicit LogLevel(log::Level level) : saved_(log::root().level()) {
    log::root().set_level(level);
  }
  ~LogLevel() { log::root().set_level(saved_); }

 private:
  log::Level saved_;
};

TEST_F(CrossrefClientTest, DeeplyNestedAnswerFailsTheLookupWhateverTheLogLevel) {
  // 60,000 arrays inside the first work: 120 KB.
  const std::string deep = std::string(60'000, '[') + std::string(60'000, ']');
  // Written as text, so the test itself does not have to build and serialise a deeply nested
  // value. DOI and title would match, which leaves the nesting as the one reason to fail.
  const std::string body =
      R"({"message":{"items":[{"DOI":"10.1/x","title":["Frogs"],"x":)" + deep + "}]}}";
  // At Debug level the client also writes the first work to the log, and serialising a value
  // descends through its nesting. The answer therefore has to be refused before that step as well
  // as without it.
  for (const auto level : {log::Level::Warning, log::Level::Debug}) {
    SCOPED_TRACE(static_cast<int>(level));
    const LogLevel kept(level);
    service.answer(200, {}, body);
    auto lookup = client();
    expect_failure(lookup, {"nested too deeply"});
  }
}

TEST_F(CrossrefClientTest, OversizedAnswerFailsTheLookup) {
  auto big = work("10.1/x", "Frogs");
  // The 5 MiB sit in a field the lookup does not need, beside a matching title and DOI, so size
  // alone decides.
  big["abstract"] = std::string(5 * 1024 * 1024, 'a');
  service.answer_json(works({big}));
  auto lookup = client();
  expect_failure(lookup, {"answer is larger than"});
}

TEST_F(CrossrefClientTest, DoiWithALineFeedFailsTheLookup) {
  // The line feed travels as a JSON escape and is a real line feed again after parsing. Passed on,
  // it would split the DOI over two lines of text.
  service.answer_json(works({work("10.1/x\n2. Second reference", "Frogs")}));
  auto lookup = client();
  expect_failure(lookup, {"not a usable DOI"});
}

TEST_F(CrossrefClientTest, LongRequestedWaitsEndTheLookup) {
  // Each case asks for one wait that is too long by itself, through Retry-After or through the
  // pace headers. For the pace after a 429, the first back-off would be 1 s, but 10 s / 1 is
  // longer and is what gets refused.
  struct Case {
    const char* name;
    int status;
    testing::HeaderList headers;
    std::string reason;
  } cases[] = {
      {"Retry-After of 30 s", 429, {{"Retry-After", "30"}}, "Crossref asked to wait 30 s"},
      {"Retry-After of a day", 503, {{"Retry-After", "86400"}}, "Crossref asked to wait at least"},
      {"pace of one request in 10 s after a retry",
       429,
       {{"X-Rate-Limit-Limit", "1"}, {"X-Rate-Limit-Interval", "10s"}},
       "Crossref asked to wait 10 s"},
      {"pace of one request in 6 s after a found work",
       200,
       {{"X-Rate-Limit-Limit", "1"}, {"X-Rate-Limit-Interval", "6s"}},
       "Crossref asked to wait 6 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every answer carries a matching work, whatever its status. In the last case the title is
    // found with status 200, and the lookup still fails because of the 6 s pause.
    service.answer(c.status, c.headers, works({work("10.1/x", "Frogs")}).dump());
    auto lookup = client();
    expect_failure(lookup, {c.reason, "; the lookup was given up"});
    EXPECT_EQ(service.requests().size(), 1u) << "not retried";
    // The wait is refused before it starts, so the sleeper has not been called.
    EXPECT_TRUE(take_pauses().empty());
  }
}

TEST_F(CrossrefClientTest, WaitsThatWouldPassTheTimeLimitEndTheLookup) {
  // With a limit of 8 s, the first wait moves the clock from 0 to 5 s. The second would end at 10
  // s, so the lookup stops there without sleeping, and the third answer stays unused.
  for (int i = 0; i < 3; ++i) service.answer(429, {{"Retry-After", "5"}}, "");
  auto lookup = client_for(service.url(), testing::test_settings(), std::chrono::seconds(20),
                           std::chrono::seconds(8));
  expect_failure(lookup, {"the lookup was given up after 8 s"});
  EXPECT_EQ(service.requests().size(), 2u);
  EXPECT_EQ(take_pauses(), std::vector<double>{5.0});
}

TEST_F(CrossrefClientTest, PauseAfterTheLastAnswerIsCutToTheTimeLimit) {
  // After the 5 s wait, the pace of one request in 4 s would end at 9 s. Just 3 s of the 8 remain,
  // so the pause is shortened and the DOI is still returned. Cutting applies to the pause after a
  // final answer; a wait before a retry fails the lookup instead.
  service.answer(429, {{"Retry-After", "5"}}, "");
  service.answer_json(works({work("10.1/x", "Frogs")}),
                      {{"X-Rate-Limit-Limit", "1"}, {"X-Rate-Limit-Interval", "4s"}});
  auto lookup = client_for(service.url(), testing::test_settings(), std::chrono::seconds(20),
                           std::chrono::seconds(8));
  EXPECT_EQ(lookup.doi_from_title(U"Frogs", false), U"doi:10.1/x");
  EXPECT_EQ(take_pauses(), (std::vector<double>{5.0, 3.0}));
}

TEST_F(CrossrefClientTest, SilentServiceIsGivenUpAtTheTimeLimitBeforeTheTimeOut) {
  service.hang();
  // The fixture's clock stands still while the service is silent, so the 300 ms limit has to bound
  // the real wait for the answer too. The shorter of the two times ends it, and the message names
  // the limit, not the 20 s time-out.
  auto lookup = client_for(service.url(), testing::test_settings(), std::chrono::seconds(20),
                           std::chrono::milliseconds(300));
  expect_failure(lookup, {"the lookup was given up after 0.3 s"});
  EXPECT_EQ(service.requests().size(), 1u);
}

}  // namespace
}  // namespace bramblet

// A stopped run never waits out a lookup: a request under way and a wait
// asked for by the service are both abandoned soon after the stop.
#include <atomic>
#include <chrono>
#include <thread>

#include "client_fixture.hpp"
#include "support/run_control.hpp"

namespace bramblet {
namespace {

using testing::test_settings;

class AbandonTest : public testing::CrossrefClientTest {
 protected:
  // A client that really waits, and stops once `stop` is set.
  CrossrefClient stoppable_client() {
    CrossrefClientOptions options;
    options.base_url = service.url();
    options.timeout = std::chrono::seconds(20);
    options.abandon = [this] { return stop.load(); };
    return CrossrefClient(test_settings(), options);
  }

  // Sets `stop` after 200 ms and returns how long the lookup took after that.
  std::chrono::milliseconds time_to_abandon(CrossrefClient& client) {
    std::thread stopper([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      stop = true;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(client.doi_from_title(U"Frogs", false), RunAbandoned);
    stopper.join();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start) -
           std::chrono::milliseconds(200);
  }

  std::atomic<bool> stop = false;
};

TEST_F(AbandonTest, ARequestWithoutAnswerIsAbandoned) {
  service.hang();
  CrossrefClient client = stoppable_client();
  EXPECT_LT(time_to_abandon(client).count(), 1000);
}

TEST_F(AbandonTest, AWaitAskedForByTheServiceIsAbandoned) {
  // "Come back in 5 s": the retry wait is cut short by the stop.
  service.answer(429, {{"Retry-After", "5"}}, "slow down");
  CrossrefClient client = stoppable_client();
  EXPECT_LT(time_to_abandon(client).count(), 1000);
}

}  // namespace
}  // namespace bramblet

// A DOI lookup client wired to a fake Crossref service, with its pauses
// recorded instead of slept.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "crossref/crossref_client.hpp"
#include "fake_crossref.hpp"

namespace bramblet::testing {

inline CrossrefSettings test_settings(bool with_etiquette = true, int threshold = 97) {
  CrossrefSettings settings;
  settings.FUZZY_THRESHOLD = threshold;
  settings.PROJECT_NAME = "Bramblet";
  settings.PROJECT_VERSION = "0.1.0";
  settings.PROJECT_URL = "https://example.org/bramblet";
  if (with_etiquette) {
    settings.ETIQUETTE_EMAIL = "me@example.org";
    settings.ETIQUETTE =
        Etiquette{"Bramblet", "0.1.0", "https://example.org/bramblet", "me@example.org"};
  }
  return settings;
}

// A works answer whose items are the given works.
inline nlohmann::json works(std::vector<nlohmann::json> items) {
  return {{"status", "ok"},
          {"message-type", "work-list"},
          {"message",
           {{"items", nlohmann::json::array_t(items.begin(), items.end())},
            {"next-cursor", "DnF1ZXJ5VGhlbkZldGNo"}}}};
}

inline nlohmann::json work(const std::string& doi, const std::string& title) {
  return {{"DOI", doi}, {"title", nlohmann::json::array({title})}, {"score", 42.5}};
}

class CrossrefClientTest : public ::testing::Test {
 protected:
  CrossrefClientTest() {
    // Requests to the fake service must not go through a proxy from the environment.
    setenv("no_proxy", "127.0.0.1", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
  }

  CrossrefClient client(CrossrefSettings settings = test_settings()) {
    return client_for(service.url(), std::move(settings));
  }

  // The client's clock stands still except in its sleeper, which moves it on
  // by each pause instead of sleeping.
  CrossrefClient client_for(const std::string& url, CrossrefSettings settings = test_settings(),
                            std::chrono::milliseconds timeout = std::chrono::seconds(20),
                            std::chrono::milliseconds time_limit = kLookupTimeLimit) {
    CrossrefClientOptions options;
    options.base_url = url;
    options.timeout = timeout;
    options.time_limit = time_limit;
    options.sleep = [this](std::chrono::duration<double> d) {
      pauses.push_back(d.count());
      now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(d);
    };
    options.clock = [this] { return now; };
    return CrossrefClient(std::move(settings), std::move(options));
  }

  std::vector<double> take_pauses() { return std::exchange(pauses, {}); }

  FakeCrossref service;
  std::vector<double> pauses;
  std::chrono::steady_clock::time_point now{};
};

}  // namespace bramblet::testing

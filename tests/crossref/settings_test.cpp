/*
 * The tests write small settings files into a scratch folder and check what the loaders make of
 * them. The two files are treated differently: a missing config file throws CrossrefError, while a
 * missing email file just means no etiquette. Content that can be read but not used falls back to
 * a threshold of 97 or to no email. The last test loads the project's own resources folder through
 * the same functions.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "common/test_data.hpp"
#include "crossref/crossref_error.hpp"
#include "crossref/crossref_settings.hpp"
#include "support/build_config.hpp"
#include "test_files.hpp"

namespace bramblet {
namespace {

using testing::TempDir;
using testing::write_file;

// A usable value is a number from 0 to 100, both ends included. Whatever else the file holds gives
// 97, so bad content does not stop the program; the string "90" is not converted, and 150 and -1
// are replaced by the default rather than clamped.
TEST(FuzzyThreshold, ReadFromConfigFile) {
  struct Case {
    const char* content;
    int threshold;
  } cases[] = {
      {R"({"fuzzy_matching_threshold": 90})", 90},
      {R"({"other": 1, "fuzzy_matching_threshold": 0})", 0},
      {R"({"fuzzy_matching_threshold": 100})", 100},
      {"{}", 97},     // key absent
      {"", 97},       // empty file: not JSON
      {"{oops", 97},  // not JSON
      {"[90]", 97},   // top level not an object
      {"90", 97},     // top level not an object
      {R"({"fuzzy_matching_threshold": "90"})", 97},
      {R"({"fuzzy_matching_threshold": null})", 97},
      {R"({"fuzzy_matching_threshold": 150})", 97},
      {R"({"fuzzy_matching_threshold": -1})", 97},
      // Scores are whole numbers: score >= 95.5 exactly when score >= 96.
      {R"({"fuzzy_matching_threshold": 95.5})", 96},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    // Each case overwrites the same file, as the stream in write_file truncates it on opening.
    const auto config = write_file(dir / "config.json", c.content);
    EXPECT_EQ(load_fuzzy_threshold(config), c.threshold) << c.content;
  }
}

TEST(FuzzyThresholdFile, MissingOrUnreadableFileNamesIt) {
  TempDir dir;
  // Nothing was written to the folder, so the first path does not exist; the second is the folder
  // itself, which exists but cannot be read as a file.
  for (const auto& path : {dir / "config.json", dir.path()}) {
    try {
      load_fuzzy_threshold(path);
      ADD_FAILURE() << "no failure for " << path;
    } catch (const CrossrefError& error) {
      // The message must hold the full path, so that a user can tell which file to look at.
      EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
  }
}

// A read error part-way is a failure that says why, for both settings files.
// Reading /proc/self/mem fails with EIO at once (this process's address 0).
TEST(SettingsFiles, ReadErrorNamesTheFileAndTheReason) {
  const std::filesystem::path unreadable = "/proc/self/mem";
  // The test depends on Linux's /proc, so it is skipped where the file cannot be opened.
  if (!std::ifstream(unreadable).is_open()) GTEST_SKIP() << unreadable << " cannot be opened";
  // Wrapping both loaders as void() callables drops their different return types and lets one loop
  // body check them.
  for (const auto& load : std::vector<std::function<void()>>{
           [&] { load_fuzzy_threshold(unreadable); }, [&] { load_etiquette_email(unreadable); }}) {
    try {
      load();
      ADD_FAILURE() << "the read error looked like an empty file";
    } catch (const CrossrefError& error) {
      // Path and system error text are matched as one piece, so the reason must directly follow
      // the file name.
      EXPECT_NE(std::string(error.what()).find(unreadable.string() + ": Input/output error"),
                std::string::npos)
          << error.what();
    }
  }
}

TEST(EtiquetteEmail, FirstLineTrimmedWhenItHoldsAnAt) {
  struct Case {
    const char* content;
    std::optional<std::string> email;
  } cases[] = {
      {"me@example.org\n", "me@example.org"},
      {" \t me@example.org  \nother@example.org\n", "me@example.org"},
      {"me@example.org", "me@example.org"},
      {"me@example.org\r\nother", "me@example.org"},
      {"me@example.org\rother", "me@example.org"},
      {"\xEF\xBB\xBFme@example.org\n", "me@example.org"},  // byte-order mark
      {"\nme@example.org\n", std::nullopt},                // first line blank
      {"# put your address here\nme@example.org\n", std::nullopt},
      {"not an address\n", std::nullopt},
      {"", std::nullopt},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const auto file = write_file(dir / "email.txt", c.content);
    EXPECT_EQ(load_etiquette_email(file), c.email) << c.content;
  }
  // Unlike the config file, an absent email file is a normal state and does not throw.
  EXPECT_EQ(load_etiquette_email(dir / "absent.txt"), std::nullopt);
}

TEST(CrossrefSettings, EtiquetteFollowsTheEmail) {
  TempDir dir;
  const auto config = write_file(dir / "config.json", R"({"fuzzy_matching_threshold": 90})");
  const auto email = write_file(dir / "email.txt", "me@example.org\n");

  const auto with = load_crossref_settings(config, email);
  EXPECT_EQ(with.FUZZY_THRESHOLD, 90);
  EXPECT_EQ(with.PROJECT_NAME, "Bramblet");
  EXPECT_EQ(with.PROJECT_VERSION, "0.1.0");
  EXPECT_EQ(with.PROJECT_URL, build_config::kProjectUrl);
  EXPECT_FALSE(with.PROJECT_URL.empty());
  EXPECT_EQ(with.ETIQUETTE_EMAIL, "me@example.org");
  // The extra parentheses keep the commas of the braced list from being read as separators of
  // macro arguments.
  EXPECT_EQ(with.ETIQUETTE,
            (Etiquette{"Bramblet", "0.1.0", build_config::kProjectUrl, "me@example.org"}));

  // The config is the same as before, so the missing email alone is what leaves ETIQUETTE empty.
  const auto without = load_crossref_settings(config, dir / "absent.txt");
  EXPECT_EQ(without.ETIQUETTE_EMAIL, std::nullopt);
  EXPECT_EQ(without.ETIQUETTE, std::nullopt);
}

TEST(CrossrefSettings, MissingConfigStopsStartUp) {
  TempDir dir;
  // The email file is valid here, which leaves the missing config as the cause of the exception.
  const auto email = write_file(dir / "email.txt", "me@example.org\n");
  EXPECT_THROW(load_crossref_settings(dir / "config.json", email), CrossrefError);
}

TEST(CrossrefSettings, ShippedResourcesDocumentTheThresholdAndHoldNoAddress) {
  const auto resources = ::bramblet::testing::source_dir() / "resources";
  const auto settings =
      load_crossref_settings(resources / kConfigFileName, resources / kEtiquetteEmailFileName);
  // 97 is also the fallback value, so this check alone would pass with a broken file; the text
  // search below shows that the key is really there.
  EXPECT_EQ(settings.FUZZY_THRESHOLD, 97);
  EXPECT_EQ(settings.ETIQUETTE_EMAIL, std::nullopt);

  std::ifstream config(resources / kConfigFileName);
  const std::string config_text{std::istreambuf_iterator<char>(config), {}};
  EXPECT_NE(config_text.find("fuzzy_matching_threshold"), std::string::npos);
  EXPECT_NE(config_text.find("_comment"), std::string::npos);

  std::ifstream email(resources / kEtiquetteEmailFileName);
  const std::string email_text{std::istreambuf_iterator<char>(email), {}};
  // An "@" anywhere in the file is ruled out, not just on the first line that the loader reads.
  EXPECT_EQ(email_text.find('@'), std::string::npos);
  EXPECT_FALSE(email_text.empty());
}

}  // namespace
}  // namespace bramblet

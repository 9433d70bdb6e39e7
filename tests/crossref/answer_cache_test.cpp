// The answer cache: a second lookup of a title asks the service nothing, an
// old entry is asked again, and a damaged cache file is survived.
#include "crossref/answer_cache.hpp"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "client_fixture.hpp"
#include "crossref/crossref_error.hpp"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
using testing::test_settings;
using testing::work;
using testing::works;

// The clients in a test share nothing but the file on disk and the day in `today`, so an answer
// that survives from one client to the next must have been written out and read back.
class AnswerCacheTest : public testing::CrossrefClientTest {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
    // `pattern` holds the real directory name afterwards.
    std::string pattern = (fs::temp_directory_path() / "bramblet-cache-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // The "cache" directory is not created here. A first store therefore has to create it, which
    // the 0700 check on the parent directory relies on.
    file = dir / "cache" / kAnswerCacheFileName;
  }
  void TearDown() override { fs::remove_all(dir); }

  // A plain fixture client is built for its options, which hold the fake service's address and the
  // recording sleeper; the cache is then added to them. Each call opens a new AnswerCache on the
  // same file. The lambda reads `today` when it is called, so moving the day also affects clients
  // made earlier.
  CrossrefClient cached_client() {
    CrossrefClient made = client();
    CrossrefClientOptions options = made.options();
    options.cache = std::make_shared<AnswerCache>(file, [this] { return today; });
    return CrossrefClient(test_settings(), options);
  }

  fs::path dir;
  fs::path file;
  std::chrono::system_clock::time_point today =
      std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
};

TEST_F(AnswerCacheTest, ASecondRunAsksTheServiceNothing) {
  service.answer_json(works({work("10.1000/xyz", "Lizards")}));
  // This work's title does not match "Frogs", so the second lookup ends as "not found", which is
  // the negative answer to be cached.
  service.answer_json(works({work("10.1000/other", "Something else")}));
  EXPECT_EQ(cached_client().doi_from_title(U"Lizards", false), U"doi:10.1000/xyz");
  EXPECT_EQ(cached_client().doi_from_title(U"Frogs", false), std::nullopt);
  // Reading the requests also empties the list, so the later check for none covers the new client
  // alone.
  EXPECT_EQ(service.requests().size(), 2u);

  // A new client, as in a new run: both the DOI and the "not found" are kept.
  CrossrefClient again = cached_client();
  EXPECT_EQ(again.doi_from_title(U"Lizards", false), U"doi:10.1000/xyz");
  EXPECT_EQ(again.doi_from_title(U"Frogs", false), std::nullopt);
  EXPECT_TRUE(service.requests().empty());

  // Another match mode is another question.
  service.answer_json(works({work("10.1000/xyz", "Lizards")}));
  EXPECT_EQ(again.doi_from_title(U"Lizards", true), U"doi:10.1000/xyz");
  EXPECT_EQ(service.requests().size(), 1u);

  struct stat info {};
  // The mask drops the file type bits from st_mode and leaves the nine permission bits.
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(AnswerCacheTest, AnEntryOlderThanThirtyDaysIsAskedAgain) {
  service.answer_json(works({work("10.1000/xyz", "Lizards")}));
  EXPECT_EQ(cached_client().doi_from_title(U"Lizards", false), U"doi:10.1000/xyz");
  service.requests();

  today += std::chrono::hours(24 * 29);
  EXPECT_EQ(cached_client().doi_from_title(U"Lizards", false), U"doi:10.1000/xyz");
  EXPECT_TRUE(service.requests().empty()) << "29 days old is still fresh";

  // The entry is now 29 + 2 = 31 days old. Had the hit at 29 days renewed it, it would count as 2
  // days old and the newer DOI would not be fetched.
  today += std::chrono::hours(24 * 2);
  service.answer_json(works({work("10.1000/newer", "Lizards")}));
  EXPECT_EQ(cached_client().doi_from_title(U"Lizards", false), U"doi:10.1000/newer");
  EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(AnswerCacheTest, ADamagedFileIsIgnoredAndRewritten) {
  // The damage moves inward case by case: no text, broken JSON, a list at the top, a list entry
  // that is a number, and an entry whose DOI is a number. The doubled backslash puts a JSON line
  // feed escape into the file, not a raw line feed.
  const char* damaged[] = {"", "{not json", "[1, 2]", "{\"version\": 1, \"entries\": [3]}",
                           "{\"version\": 1, \"entries\": {\"exact\\nLizards\": {\"doi\": 5}}}"};
  for (const char* content : damaged) {
    SCOPED_TRACE(content);
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a client reads the file. Opening it also truncates what the previous round left.
    std::ofstream(file, std::ios::binary) << content;
    service.answer_json(works({work("10.1000/xyz", "Lizards")}));
    EXPECT_EQ(cached_client().doi_from_title(U"Lizards", false), U"doi:10.1000/xyz");
    EXPECT_EQ(service.requests().size(), 1u);
    // Rewritten: the next client finds the answer.
    EXPECT_EQ(cached_client().doi_from_title(U"Lizards", false), U"doi:10.1000/xyz");
    EXPECT_TRUE(service.requests().empty());
  }
}

TEST_F(AnswerCacheTest, AFailureIsNotKept) {
  service.answer(500, {}, "broken");
  EXPECT_THROW(cached_client().doi_from_title(U"Lizards", false), CrossrefError);
  // Drops the failed request, so the final count of 1 belongs to the second lookup and shows that
  // it was not served from the cache.
  service.requests();
  service.answer_json(works({work("10.1000/xyz", "Lizards")}));
  EXPECT_EQ(cached_client().doi_from_title(U"Lizards", false), U"doi:10.1000/xyz");
  EXPECT_EQ(service.requests().size(), 1u);
}

}  // namespace
}  // namespace bramblet

/*
 * Drives the one shared playback registry through four kinds of entry: file requests stored under
 * a caller's key, time downloads under a handle, search pages under an index the registry picks,
 * and record queries under a number. Lookups give the reader a copy or an empty result, and
 * removals answer 0 or -1, so most checks store something, read it back and compare. The fixture
 * clears the registry around every test because its contents would otherwise carry over. Handles
 * share their number range with file keys, and two tests run threads against the registry to check
 * distinct handles and whole copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "store/playback/CPlaybackSessionRegistry.h"

namespace {

class PlaybackSessionRegistryTest : public ::testing::Test {
 protected:
  // Cleared before as well as after, so that entries left by other code in the same process cannot
  // shift the indexes and return codes expected below.
  void SetUp() override { registry().clear(); }
  void TearDown() override { registry().clear(); }

  static CPlaybackSessionRegistry& registry() { return *CPlaybackSessionRegistry::Instance(); }

  static LocalRecordFileEntry file(int start, const char* path) {
    LocalRecordFileEntry e;
    // Zeroing the whole record gives the fields not set here a known value and puts a terminator
    // in the last byte of FilePath.
    std::memset(&e, 0, sizeof e);
    e.StartTime = start;
    e.EndTime = start + 60;
    // At most size - 1 bytes are copied, so the zero in the last byte survives even a path that
    // fills the array.
    std::strncpy(e.FilePath, path, sizeof e.FilePath - 1);
    return e;
  }

  // Builds files that follow each other without a gap: with three files the starts are 1000, 1060
  // and 1120, and each ends where the next begins.
  static PlaybackFileRequest request(int key, int files) {
    PlaybackFileRequest r;
    r.key = key;
    r.deviceId = 5;
    r.channel = 2;
    r.windowId = key;
    for (int i = 0; i < files; ++i) r.files.push_back(file(1000 + i * 60, "a.h265x"));
    return r;
  }

  static SearchResultPage page(int device, int files) {
    SearchResultPage p;
    p.deviceId = device;
    p.fileCount = files;
    // The items are one flat byte buffer, filled with the device number so that pages of different
    // devices differ in content as well as in size.
    p.items.assign(size_t(files) * SearchResultPage::kRecordItemSize, uint8_t(device));
    return p;
  }
};

TEST_F(PlaybackSessionRegistryTest, FileSessionsAreCopiedInAndOutAndReplacedByKey) {
  PlaybackFileRequest r = request(256, 3);
  registry().addFileSession(r);
  // Changing the caller's request afterwards does not reach the stored one.
  r.files.clear();
  auto stored = registry().fileSession(256);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->files.size(), 3u);
  EXPECT_EQ(stored->currentFile()->StartTime, 1000);

  // A copy handed out is the reader's own.
  stored->currentIndex = 2;
  // This has to be a fresh lookup: the copy in stored now says 2, while the registry must still
  // say 0.
  EXPECT_EQ(registry().fileSession(256)->currentIndex, 0);

  // The same key again replaces the request.
  registry().addFileSession(request(256, 1));
  EXPECT_EQ(registry().fileSession(256)->files.size(), 1u);

  EXPECT_FALSE(registry().fileSession(257));
  EXPECT_EQ(registry().removeFileSession(257), -1);
  EXPECT_EQ(registry().removeFileSession(256), 0);
  EXPECT_FALSE(registry().fileSession(256));
  EXPECT_EQ(registry().removeFileSession(256), -1);
}

TEST_F(PlaybackSessionRegistryTest, UpdateChangesTheStoredRequestButNeverItsKey) {
  registry().addFileSession(request(300, 2));
  // The callback edits the request under its key 300. The index change is kept, but the 999
  // written to the key is dropped, otherwise the table and the request would disagree about where
  // it is stored.
  EXPECT_TRUE(registry().updateFileSession(300, [](PlaybackFileRequest& r) {
    ++r.currentIndex;
    r.key = 999;
  }));
  auto stored = registry().fileSession(300);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->currentIndex, 1);
  EXPECT_EQ(stored->key, 300);
  EXPECT_FALSE(registry().fileSession(999));
  // The callback must not run when the key is unknown; running it would fail the test by itself,
  // apart from the false result.
  EXPECT_FALSE(
      registry().updateFileSession(301, [](PlaybackFileRequest&) { FAIL() << "unknown key changed"; }));

  // Past the last file there is no current file.
  registry().updateFileSession(300, [](PlaybackFileRequest& r) { ++r.currentIndex; });
  EXPECT_EQ(registry().fileSession(300)->currentFile(), nullptr);
}

TEST_F(PlaybackSessionRegistryTest, TimeSessionsByHandle) {
  TimeRangeRequest t;
  t.handle = registry().newHandle();
  t.begin = 1700000000;
  t.end = 1700003600;
  t.deviceId = 9;
  registry().addTimeDownload(t);
  auto stored = registry().timeDownload(t.handle);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->end - stored->begin, 3600);
  EXPECT_EQ(stored->deviceId, 9);
  // No window was set on the request, so -1 is what a download without a window reads as.
  EXPECT_EQ(stored->windowId, -1);
  EXPECT_EQ(registry().removeTimeDownload(t.handle), 0);
  EXPECT_EQ(registry().removeTimeDownload(t.handle), -1);
  EXPECT_FALSE(registry().timeDownload(t.handle));
}

// A freed index is handed out again before the range grows: with 0, 1 and 2 taken and 1 removed,
// the next page gets 1 and the one after it gets 3.
TEST_F(PlaybackSessionRegistryTest, SearchPagesTakeTheFirstFreeIndex) {
  EXPECT_EQ(registry().addSearchResult(page(1, 2)), 0);
  EXPECT_EQ(registry().addSearchResult(page(2, 1)), 1);
  EXPECT_EQ(registry().addSearchResult(page(3, 4)), 2);
  EXPECT_EQ(registry().removeSearchResult(1), 0);
  EXPECT_EQ(registry().removeSearchResult(1), -1);
  EXPECT_EQ(registry().addSearchResult(page(4, 1)), 1);
  EXPECT_EQ(registry().addSearchResult(page(5, 1)), 3);

  auto third = registry().searchResult(2);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->deviceId, 3);
  EXPECT_EQ(third->fileCount, 4);
  EXPECT_EQ(third->items.size(), 4 * SearchResultPage::kRecordItemSize);
  EXPECT_FALSE(registry().searchResult(7));
}

TEST_F(PlaybackSessionRegistryTest, ANewSearchOwnerDropsThePagesUpToTheFirstGap) {
  for (int i = 0; i < 4; ++i) registry().addSearchResult(page(i + 1, 1));
  registry().removeSearchResult(2);
  // Pages sit at 0, 1 and 3. The walk starts at 0, removes two pages, meets the hole at 2 and
  // returns the number removed.
  EXPECT_EQ(registry().removeSearchResultsInOrder(), 2);
  EXPECT_FALSE(registry().searchResult(0));
  EXPECT_FALSE(registry().searchResult(1));
  // The walk stops at the gap: page 3 stays.
  EXPECT_TRUE(registry().searchResult(3));
  // Index 0 is empty now, so the walk ends at once although page 3 is still stored.
  EXPECT_EQ(registry().removeSearchResultsInOrder(), 0);
}

TEST_F(PlaybackSessionRegistryTest, RecordQueriesCopyOutOrAnswerMinusOne) {
  CPlaybackSessionRegistry::RecordQueryContext out{};
  EXPECT_EQ(registry().recordQuery(4, &out), -1);
  CPlaybackSessionRegistry::RecordQueryContext context{};
  // The first and the last slot are marked so that a copy that stops short shows up in the
  // comparison.
  context[0] = 7;
  context[CPlaybackSessionRegistry::kRecordQuerySize - 1] = 9;
  registry().addRecordQuery(4, context);
  // A null target gives -1 although the entry exists; the next lookup succeeds, so the entry was
  // not lost.
  EXPECT_EQ(registry().recordQuery(4, nullptr), -1);
  ASSERT_EQ(registry().recordQuery(4, &out), 0);
  EXPECT_EQ(out, context);
  EXPECT_EQ(registry().removeRecordQuery(4), 0);
  EXPECT_EQ(registry().removeRecordQuery(4), -1);
}

TEST_F(PlaybackSessionRegistryTest, HandlesNeverMeetAPlaybackKeyOrAHandleInUse) {
  const int32_t first = registry().newHandle();
  EXPECT_GE(first, CPlaybackSessionRegistry::kFirstHandle);
  // The next two numbers are taken by sessions stored under them.
  registry().addFileSession(request(first + 1, 1));
  TimeRangeRequest t;
  t.handle = first + 2;
  registry().addTimeDownload(t);
  // One number is held by a file session and one by a time download, so the counter has to check
  // both tables before it settles on first + 3.
  EXPECT_EQ(registry().newHandle(), first + 3);
}

TEST_F(PlaybackSessionRegistryTest, HandlesFromManyThreadsAreDistinct) {
  constexpr int kThreads = 6;
  constexpr int kEach = 500;
  // The outer vector has its full size before any thread starts, and each thread appends to its
  // own inner vector, so the test itself needs no lock.
  std::vector<std::vector<int32_t>> taken(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) taken[size_t(t)].push_back(registry().newHandle());
    });
  for (auto& th : threads) th.join();
  std::set<int32_t> all;
  for (const auto& v : taken) all.insert(v.begin(), v.end());
  // The set drops repeats, so one handle given out twice would make it smaller than 6 * 500 =
  // 3000.
  EXPECT_EQ(all.size(), size_t(kThreads * kEach));
}

TEST_F(PlaybackSessionRegistryTest, ReadersNeverSeeAHalfWrittenRequest) {
  // One thread replaces, advances and removes a request while another reads
  // it: every copy is whole (its list matches its own size stamp) or absent.
  constexpr int kKey = 260;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int round = 0; round < 400; ++round) {
      const int files = 1 + round % 40;
      PlaybackFileRequest r = request(kKey, files);
      // The provider field carries the file count as a stamp. A copy mixing two rounds, say 5
      // files with a stamp of 6, would fail the reader's comparison.
      r.provider = files;
      registry().addFileSession(r);
      // Each add starts the index at 0 and this raises it once, so a reader may see 0 or 1.
      registry().updateFileSession(kKey, [](PlaybackFileRequest& s) { ++s.currentIndex; });
      // Removing in rounds 0, 3, 6 and so on lets the reader also meet the absent state.
      if (round % 3 == 0) registry().removeFileSession(kKey);
    }
    done = true;
  });
  while (!done.load()) {
    if (auto r = registry().fileSession(kKey)) {
      ASSERT_EQ(r->files.size(), size_t(r->provider));
      ASSERT_LE(r->currentIndex, 1);
    }
  }
  writer.join();
}

TEST_F(PlaybackSessionRegistryTest, ClearEmptiesEveryTable) {
  registry().addFileSession(request(256, 1));
  TimeRangeRequest t;
  t.handle = registry().newHandle();
  registry().addTimeDownload(t);
  registry().addSearchResult(page(1, 1));
  registry().addRecordQuery(1, {});
  registry().clear();
  CPlaybackSessionRegistry::RecordQueryContext out{};
  EXPECT_FALSE(registry().fileSession(256));
  EXPECT_FALSE(registry().timeDownload(t.handle));
  EXPECT_FALSE(registry().searchResult(0));
  // The target is not null here, so -1 can come from the missing entry alone.
  EXPECT_EQ(registry().recordQuery(1, &out), -1);
}

}  // namespace

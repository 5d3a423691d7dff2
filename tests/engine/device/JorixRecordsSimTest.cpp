// Record search, playback and download through the device-SDK connection,
// against devicesim's record catalogue (one file per minute per channel over
// the hours before it started).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <cstring>
#include <ctime>
#include <mutex>

#include "AnnexBDecoder.h"
#include "DeviceSim.h"
#include "DeviceTestEnvironment.h"
#include "SimDeviceTest.h"
#include "StreamCollector.h"
#include "device/ISocketInterFace.h"

namespace {

constexpr int kMinute = 60;

// What one search delivered, call by call.
struct SearchLog {
  std::mutex mutex;
  std::vector<int> counts;
  std::vector<int> types;
  std::vector<RecordFileItem> items;
  bool nullItems = false;
  int device = 0;

  static void onPage(int32_t device, const RecordFileItem* items, int32_t count, void* user) {
    auto* self = static_cast<SearchLog*>(user);
    std::lock_guard<std::mutex> lock(self->mutex);
    self->device = device;
    self->counts.push_back(count);
    if (!items) self->nullItems = true;
    for (int i = 0; i < count; ++i) {
      self->types.push_back(items[i].recordType);
      self->items.push_back(items[i]);
    }
  }
  // The last call: -1 or -2, or 0 as the only call (nothing found). A 0
  // after pages is an empty page and the end mark still follows.
  bool finished() {
    std::lock_guard<std::mutex> lock(mutex);
    return !counts.empty() && (counts.back() < 0 || (counts.back() == 0 && counts.size() == 1));
  }
};

struct Progress {
  std::atomic<int> calls{0};
  std::atomic<bool> ended{false};
  static void onPosition(int32_t, int32_t, int32_t current, void* user) {
    auto* self = static_cast<Progress*>(user);
    ++self->calls;
    if (current == -1) self->ended = true;
  }
};

class JorixRecords : public SimDeviceTest {
 protected:
  void SetUp() override {
    SimDeviceTest::SetUp();
    if (HasFatalFailure()) return;
    const std::time_t now = std::time(nullptr);
    base = int32_t(now - now % kMinute - 4 * 3600);
  }

  RecordQuery query(int minutes, int channel = 0, int type = 0) {
    RecordQuery q;
    std::memset(&q, 0, sizeof q);
    q.loginHandle = login;
    q.deviceId = 31;
    q.channel = channel;
    q.begin = base;
    q.end = base + minutes * kMinute;
    q.nRecordType = type;
    q.pageCapacity = 512;
    return q;
  }

  void search(const RecordQuery& q, SearchLog& log) {
    ASSERT_EQ(conn->FindRecordFile(q, &SearchLog::onPage, &log), 0);
    ASSERT_TRUE(kelmtest::waitUntil([&] { return log.finished(); }));
  }

  LocalRecordFileEntry entryOf(const RecordFileItem& item) {
    LocalRecordFileEntry e;
    std::memset(&e, 0, sizeof e);
    e.Channel = uint8_t(item.channel);
    e.FileSize = item.size;
    std::memcpy(e.FilePath, item.fileName, sizeof e.FilePath);
    e.StartTime = base;
    e.EndTime = base + kMinute;
    return e;
  }

  int32_t base = 0;
};

}  // namespace

TEST_F(JorixRecords, SearchDeliversPagesOf64ThenTheEndMark) {
  SearchLog log;
  search(query(150), log);
  EXPECT_EQ(log.counts, (std::vector<int>{64, 64, 22, -2}));
  EXPECT_EQ(log.device, 31);
  EXPECT_FALSE(log.nullItems);
  // Every file once, in time order, typed by the tag in its name.
  ASSERT_EQ(log.items.size(), 150u);
  for (size_t i = 1; i < log.items.size(); ++i)
    EXPECT_LT(std::strcmp(log.items[i - 1].fileName, log.items[i].fileName), 0) << i;
  for (int type : log.types) EXPECT_TRUE(type == 1 || type == 2 || type == 3 || type == 4) << type;
}

TEST_F(JorixRecords, ExactlyOnePageIsFollowedByAnEmptyPageAndTheEndMark) {
  SearchLog log;
  search(query(64), log);
  EXPECT_EQ(log.counts, (std::vector<int>{64, 0, -2}));
  EXPECT_FALSE(log.nullItems);
}

TEST_F(JorixRecords, NothingFoundAndTypedSearches) {
  SearchLog none;
  search(query(30, 9), none);  // a channel the device does not have
  EXPECT_EQ(none.counts, (std::vector<int>{0}));

  SearchLog motion;
  search(query(60, 0, 2), motion);
  ASSERT_FALSE(motion.types.empty());
  for (int type : motion.types) EXPECT_EQ(type, 2);
  EXPECT_EQ(motion.counts.back(), -2);
}

TEST_F(JorixRecords, ManySearchesAtOnceAllAnswer) {
  constexpr int kSearches = 70;  // more than the workers
  std::vector<std::unique_ptr<SearchLog>> logs;
  for (int i = 0; i < kSearches; ++i) {
    logs.push_back(std::make_unique<SearchLog>());
    ASSERT_EQ(conn->FindRecordFile(query(3), &SearchLog::onPage, logs.back().get()), 0);
  }
  for (auto& log : logs) {
    ASSERT_TRUE(kelmtest::waitUntil([&] { return log->finished(); }));
    EXPECT_EQ(log->counts, (std::vector<int>{3, -2}));
  }
}

TEST_F(JorixRecords, PlaybackByFileDeliversFramesAndObeysControls) {
  SearchLog log;
  search(query(2), log);
  ASSERT_FALSE(log.items.empty());
  const LocalRecordFileEntry entry = entryOf(log.items.front());
  StreamCollector frames;
  // One user value serves both callbacks: the collector takes no positions.
  const int32_t play =
      conn->PlaybackByRecordFile(login, 0, &entry, nullptr, &StreamCollector::onData, &frames, nullptr);
  ASSERT_GT(play, 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return frames.stats().video >= 10; }));
  EXPECT_TRUE(conn->PlayBackPause(play, 0, 0, true));
  EXPECT_TRUE(conn->PlayBackPause(play, 0, 0, false));
  EXPECT_TRUE(conn->PlayBackSeek(play, 5, 0, 0, 0));
  EXPECT_GT(conn->PlayBackFast(play, 0, 1), 0);
  EXPECT_GT(conn->PlayBackFast(play, 0, 0), 0);
  EXPECT_TRUE(conn->StopPlayBack(play, 0, 0));
  EXPECT_FALSE(conn->StopPlayBack(play, 0, 0)) << "a stopped handle is gone";
  const auto s = frames.stats();
  EXPECT_EQ(s.malformed, 0);
  EXPECT_GT(s.keys, 0);
  const kelmtest::DecodeSummary decoded = kelmtest::decodeAll(s.codec, frames.videoPayloads());
  EXPECT_TRUE(decoded.ok);
  EXPECT_GT(decoded.pictures, 0);
}

TEST_F(JorixRecords, DownloadByTimeNamesTheFileAndWritesIt) {
  const QString folder = dataRoot() + "/downloads";
  ASSERT_TRUE(QDir().mkpath(folder));
  char name[40];
  std::memset(name, 'x', sizeof name);
  Progress progress;
  const int32_t download =
      conn->DownLoadByTime(login, 0, base, base + 2 * kMinute, name, folder.toUtf8().constData(),
                           &Progress::onPosition, 0, &progress);
  ASSERT_GT(download, 0);
  ASSERT_LT(std::strlen(name), 32u) << "the name is cut to 32 bytes with its zero";
  ASSERT_GT(std::strlen(name), 0u);
  const QString path = folder + "/" + QString::fromUtf8(name);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return progress.ended.load() || QFileInfo(path).size() > 0; }));
  EXPECT_TRUE(conn->StopDownLoad(download, 0, 0));
  EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST_F(JorixRecords, DownloadByFileWritesTheTargetPath) {
  SearchLog log;
  search(query(1), log);
  ASSERT_EQ(log.items.size(), 1u);
  const LocalRecordFileEntry entry = entryOf(log.items.front());
  const QString path = dataRoot() + "/one.h264";
  Progress progress;
  const int32_t download = conn->DownLoadByRecordFile(login, 0, &entry, path.toUtf8().constData(),
                                                      &Progress::onPosition, &progress);
  ASSERT_GT(download, 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return progress.ended.load() || QFileInfo(path).size() > 0; }));
  EXPECT_TRUE(conn->StopDownLoad(download, 0, 0));
  EXPECT_GT(QFileInfo(path).size(), 0);
}

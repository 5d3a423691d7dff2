// Record search, playback and download against devicesim's record catalogue
// (one-minute files over the hours before it started).
#include <unistd.h>

#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include "SdkTestBase.h"
#include "framehead/PrivateFrameHeader.h"
#include "kelmbase/LocalTime.h"

namespace {

// Splits a time into local calendar fields. tm_year counts from 1900 and tm_mon from 0, so 124 and
// 0 become 2024 and 1.
void setFields(int32_t out[6], std::time_t when) {
  std::tm t{};
  localtime_r(&when, &t);
  int32_t v[6] = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
  std::copy(v, v + 6, out);
}

// The reverse of setFields, also in local time, so times that went out in a condition can be
// compared with those that come back. The fields it does not read have no effect on the result.
std::time_t toTime(const SdkDateTime& d) {
  return kelmbase::localSeconds({d.year, d.month, d.day, d.hour, d.minute, d.second});
}

// Shared between the SDK's callbacks and the test. The counters and the flag are atomic so that
// waits can poll them without the mutex; the list needs it.
struct Progress {
  std::mutex mutex;
  std::vector<std::pair<int, int>> positions;
  std::atomic<int> frames{0};
  std::atomic<int> keyFrames{0};
  std::atomic<bool> ended{false};
};

void onPosition(int32_t, int32_t total, int32_t current, void* user) {
  auto* p = static_cast<Progress*>(user);
  std::lock_guard<std::mutex> lock(p->mutex);
  p->positions.push_back({total, current});
  // Set after the position is stored, so whoever sees ended also finds the end mark in the list. A
  // failed transfer does not set it, and a wait on ended then times out.
  if (current == -1) p->ended = true;
}

int onData(int32_t, int32_t, const uint8_t* buffer, uint32_t size, void* user) {
  auto* p = static_cast<Progress*>(user);
  // The size check keeps a buffer of three bytes or fewer from being read past its end.
  if (size > 3 && buffer[3] == 0xFC) ++p->keyFrames;
  ++p->frames;
  return 1;
}

class KestoRecord : public SdkTestBase {
 protected:
  void SetUp() override {
    SdkTestBase::SetUp();
    h = login();
    ASSERT_GT(h, 0);
    // Four hours back lies inside the catalogue, on a minute boundary.
    std::time_t now = std::time(nullptr);
    // Taking off the remainder rounds down to the minute: 1000000030 % 60 is 10, which gives
    // 1000000020, and four hours less is 999985620. The files are a minute long, so a range
    // starting here covers whole files.
    start = now - now % 60 - 4 * 3600;
  }
  // Builds a search range from absolute times. Type 0 matches files of every type, which is why
  // 150 minutes give 150 files below.
  SdkFindCondition condition(int channel, int type, std::time_t begin, std::time_t end) {
    SdkFindCondition c{};
    c.channel = channel;
    c.fileType = type;
    setFields(c.begin, begin);
    setFields(c.end, end);
    return c;
  }
  int32_t h = 0;
  std::time_t start = 0;
};

TEST_F(KestoRecord, SearchPagesThroughMatchingFiles) {
  SdkFindCondition c = condition(1, 0, start, start + 150 * 60);
  std::vector<SdkFileRecord> page(64);
  std::vector<int> counts;
  std::vector<std::string> names;
  // Three calls are enough; the limit of five ends the loop if the paging never reaches a short
  // page.
  for (int call = 0; call < 5; ++call) {
    int count = -1;
    ASSERT_EQ(KESTO_FindFile(h, &c, page.data(), uint32_t(page.size() * sizeof(SdkFileRecord)), &count, 5000),
              1);
    counts.push_back(count);
    for (int i = 0; i < count; ++i) names.push_back(page[size_t(i)].fileName);
    // A full page may have more behind it, while a short one is the last.
    if (count != 64) break;
    // Continue after the 64th file, as the engine does.
    const SdkDateTime& e = page[63].end;
    int32_t next[6] = {e.year, e.month, e.day, e.hour, e.minute, e.second};
    std::copy(next, next + 6, c.begin);
  }
  // 150 files in pages of 64: 64 + 64 leaves 22.
  EXPECT_EQ(counts, (std::vector<int>{64, 64, 22}));
  ASSERT_EQ(names.size(), 150u);
  // A set drops duplicates, so a file returned on two pages would make it smaller than 150.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 150u);
  EXPECT_EQ(page[0].channel, 1);
  EXPECT_GT(page[0].size, 0);
}

TEST_F(KestoRecord, SearchFiltersByType) {
  SdkFindCondition c = condition(0, 1, start, start + 60 * 60);
  std::vector<SdkFileRecord> page(64);
  int count = 0;
  ASSERT_EQ(KESTO_FindFile(h, &c, page.data(), uint32_t(page.size() * sizeof(SdkFileRecord)), &count, 5000),
            1);
  // Of the 60 one-minute files in the hour, ten have type 1, and their names carry the mark
  // checked below.
  EXPECT_EQ(count, 10);
  for (int i = 0; i < count; ++i)
    EXPECT_NE(std::string(page[size_t(i)].fileName).find("[A]"), std::string::npos);
  // Nothing found is a success with no files; a channel beyond the device too.
  SdkFindCondition none = condition(99, 0, start, start + 600);
  // count still holds 10 from the search before, so reading 0 afterwards shows that the call wrote
  // it.
  ASSERT_EQ(
      KESTO_FindFile(h, &none, page.data(), uint32_t(page.size() * sizeof(SdkFileRecord)), &count, 5000), 1);
  EXPECT_EQ(count, 0);
}

TEST_F(KestoRecord, PlaybackByFileEndsWithTheLastPosition) {
  SdkFindCondition c = condition(2, 0, start, start + 60);
  SdkFileRecord file{};
  int count = 0;
  ASSERT_EQ(KESTO_FindFile(h, &c, &file, sizeof(file), &count, 5000), 1);
  ASSERT_EQ(count, 1);
  // Both callbacks write through this pointer until the playback is stopped, so it has to live
  // past KESTO_StopPlayBack.
  Progress p;
  int32_t play = KESTO_PlayBackByFile(h, &file, &onPosition, &onData, &p);
  ASSERT_GT(play, 0);
  // Pictures must be arriving before the seek, or the key frame count taken next would say nothing
  // about a restart.
  ASSERT_TRUE(kelmtest::waitUntil([&] { return p.frames >= 5; }));
  // Jump near the end: pictures restart with a key frame and the file ends.
  int keysBefore = p.keyFrames;
  // Second 58 of a 60-second file leaves two seconds to play, so the end comes soon.
  ASSERT_EQ(KESTO_PlayBackControl(play, KESTO_PB_SEEK, 58, 0), 1);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return p.ended.load(); }));
  EXPECT_GT(p.keyFrames, keysBefore);
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    // At least one ordinary position, whose total is the file's length of 60 seconds, and then the
    // end mark.
    ASSERT_GE(p.positions.size(), 2u);
    EXPECT_EQ(p.positions.back().second, -1);
    EXPECT_EQ(p.positions.front().first, 60);
  }
  EXPECT_EQ(KESTO_StopPlayBack(play), 1);
  // 0 is what a failed start returns, and stopping it has to be refused.
  EXPECT_EQ(KESTO_StopPlayBack(0), 0);
}

// Frames the device sent before it took a seek are still on their way when
// the seek leaves; none of them may reach the program after the seek.
TEST_F(KestoRecord, AfterASeekOnlyPicturesOfTheNewPositionArrive) {
  SdkFindCondition c = condition(2, 0, start, start + 60);
  SdkFileRecord file{};
  int count = 0;
  ASSERT_EQ(KESTO_FindFile(h, &c, &file, sizeof(file), &count, 5000), 1);
  ASSERT_EQ(count, 1);
  // Lets the test hold the SDK's reader inside a callback, so that old frames are certain to be
  // waiting when the seek leaves. The callbacks capture nothing and reach this through the user
  // pointer.
  struct Seen {
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;  // the reader waits in the first position report
    bool release = false;
    std::vector<int64_t> frames;  // key frames: their time; other frames: -1
  } seen;
  auto onHeldPosition = [](int32_t, int32_t, int32_t, void* user) {
    auto* s = static_cast<Seen*>(user);
    std::unique_lock lock(s->mutex);
    // Once released, later position reports pass straight through; without this they would each
    // set holding again.
    if (s->release) return;
    s->holding = true;
    s->changed.notify_all();
    // Waiting gives up the mutex, so the test can inspect the state while the reader stays blocked
    // here.
    s->changed.wait(lock, [&] { return s->release; });
  };
  auto onFrame = [](int32_t, int32_t, const uint8_t* data, uint32_t size, void* user) {
    auto* s = static_cast<Seen*>(user);
    framehead::FrameHeader head;
    int64_t time = -1;
    // A frame that is no key frame, or whose header does not parse, is stored as -1, as it has no
    // time to compare.
    if (framehead::parseHeader(data, size, head) && head.kind == framehead::FrameKind::KeyFrame) {
      const framehead::FrameTime t = framehead::unpackFrameTime(head.packedTime);
      time = int64_t(kelmbase::localSeconds({t.year, t.month, t.day, t.hour, t.minute, t.second}));
    }
    std::lock_guard lock(s->mutex);
    s->frames.push_back(time);
    s->changed.notify_all();
    return 1;
  };
  const int32_t play = KESTO_PlayBackByFile(h, &file, onHeldPosition, onFrame, &seen);
  ASSERT_GT(play, 0);
  // The reader stops at the first position report, after a second of
  // pictures; the device has sent more of its lead meanwhile.
  {
    std::unique_lock lock(seen.mutex);
    ASSERT_TRUE(seen.changed.wait_for(lock, std::chrono::seconds(20), [&] { return seen.holding; }));
  }
  // Sent while the reader is still held and with the mutex free. The frames already on their way
  // belong to the first seconds of the file and have to be thrown away.
  ASSERT_EQ(KESTO_PlayBackControl(play, KESTO_PB_SEEK, 30, 0), 1);
  size_t before = 0;
  {
    std::unique_lock lock(seen.mutex);
    // Counted before the release, while the reader cannot deliver anything, so every frame from
    // this index on arrived after the seek.
    before = seen.frames.size();
    seen.release = true;
    seen.changed.notify_all();
    // More than 30 pictures is over a second at 25 fps, enough for leftover frames to show up if
    // they were passed on.
    ASSERT_TRUE(seen.changed.wait_for(lock, std::chrono::seconds(20),
                                      [&] { return seen.frames.size() > before + 30; }));
    // An exact match: a leftover frame would have an earlier time, and a first picture that is no
    // key frame would be -1.
    ASSERT_EQ(seen.frames[before], int64_t(start + 30))
        << "the first picture after the seek is its key frame";
    for (size_t i = before; i < seen.frames.size(); ++i)
      if (seen.frames[i] >= 0) { EXPECT_GE(seen.frames[i], int64_t(start + 30)) << i; }
  }
  EXPECT_EQ(KESTO_StopPlayBack(play), 1);
}

TEST_F(KestoRecord, DownloadByFileWritesTheRecording) {
  SdkFindCondition c = condition(0, 0, start, start + 60);
  SdkFileRecord file{};
  int count = 0;
  ASSERT_EQ(KESTO_FindFile(h, &c, &file, sizeof(file), &count, 5000), 1);
  // The process id keeps test runs at the same time from writing to one file.
  std::string path = ::testing::TempDir() + "/kesto_download_" + std::to_string(::getpid()) + ".h264";
  Progress p;
  int32_t d = KESTO_DownloadByFile(h, &file, path.c_str(), &onPosition, &p, 0);
  ASSERT_GT(d, 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return p.ended.load(); }));
  // The download is stopped before the file is read, so nothing is still writing to it.
  EXPECT_EQ(KESTO_StopDownload(d), 1);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Removed before the checks, so a failing one does not leave the file behind.
  std::filesystem::remove(path);
  // The file is whole private-format frames: a minute at 25 fps.
  size_t off = 0;
  int pictures = 0;
  std::time_t firstTime = 0;
  // Walks from header to header, each step being the header size plus the payload length. A wrong
  // length would land in the middle of a frame, where the next header fails to parse.
  while (off < bytes.size()) {
    framehead::FrameHeader hdr;
    ASSERT_TRUE(framehead::parseHeader(bytes.data() + off, bytes.size() - off, hdr)) << "at " << off;
    if (hdr.kind == framehead::FrameKind::KeyFrame && pictures == 0) {
      auto t = framehead::unpackFrameTime(hdr.packedTime);
      // The two zeros fill fields that toTime does not read.
      firstTime = toTime(SdkDateTime{t.year, t.month, t.day, 0, t.hour, t.minute, t.second, 0});
    }
    // Other kinds of frame are stepped over without being counted as pictures.
    pictures += hdr.kind == framehead::FrameKind::KeyFrame || hdr.kind == framehead::FrameKind::DeltaFrame;
    off += hdr.headerSize + hdr.payloadLength;
  }
  // Ending exactly on the file's size means the last frame was not cut off.
  EXPECT_EQ(off, bytes.size());
  // 60 seconds at 25 pictures each, 1500 in all, so nothing was lost or written twice.
  EXPECT_EQ(pictures, 60 * 25);
  EXPECT_EQ(firstTime, toTime(file.begin));
}

TEST_F(KestoRecord, DownloadByTimeNamesItsFile) {
  SdkFindCondition c = condition(1, 0, start, start + 120);
  // A folder of its own: the device's name is the same for every run.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  Progress p;
  int32_t d = KESTO_DownloadByTime(h, &c, folder.c_str(), 1, &onPosition, &p, 0);
  ASSERT_GT(d, 0);
  // The call writes the chosen name into the condition, and it is there as soon as the call
  // returns, long before the download ends.
  std::string name = c.fileName;
  ASSERT_FALSE(name.empty());
  ASSERT_TRUE(kelmtest::waitUntil([&] { return p.ended.load(); }));
  EXPECT_EQ(KESTO_StopDownload(d), 1);
  std::string path = folder + "/" + name;
  EXPECT_GT(std::filesystem::file_size(path), 0u);
}

// Two downloads of one range into one folder at once (the same channel of
// two devices, or the same range again) write a file each: the device gives
// both one name, and the second file is numbered instead of sharing the
// first's.
TEST_F(KestoRecord, TwoDownloadsTheDeviceNamesAlikeWriteAFileEach) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  SdkFindCondition first = condition(1, 0, start, start + 120);
  // Copied before the first call, because that call writes its file name into first.
  SdkFindCondition second = first;
  Progress p1, p2;
  const int32_t d1 = KESTO_DownloadByTime(h, &first, folder.c_str(), 1, &onPosition, &p1, 0);
  const int32_t d2 = KESTO_DownloadByTime(h, &second, folder.c_str(), 1, &onPosition, &p2, 0);
  ASSERT_GT(d1, 0);
  ASSERT_GT(d2, 0);
  const std::string name = first.fileName;
  ASSERT_EQ(name.substr(name.size() - 5), ".h264");
  // The number goes before the extension: x.h264 is followed by x_2.h264. Each condition gets the
  // name of its own file.
  EXPECT_EQ(std::string(second.fileName), name.substr(0, name.size() - 5) + "_2.h264");
  ASSERT_TRUE(kelmtest::waitUntil([&] { return p1.ended.load() && p2.ended.load(); }));
  EXPECT_EQ(KESTO_StopDownload(d1), 1);
  EXPECT_EQ(KESTO_StopDownload(d2), 1);
  const auto size1 = std::filesystem::file_size(folder + "/" + first.fileName);
  EXPECT_GT(size1, 0u);
  EXPECT_EQ(std::filesystem::file_size(folder + "/" + second.fileName), size1) << "the same range, whole";
  // Counts the folder's entries, so a third file left behind by either download would fail the
  // test.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            2);
}

TEST_F(KestoRecord, ADownloadWhoseFileRefusesWritesEndsAtOnceWithTheError) {
  // /dev/full takes the file's creation and refuses every write, as a full disk does.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  SdkFindCondition c = condition(0, 0, start, start + 60);
  SdkFileRecord file{};
  int count = 0;
  ASSERT_EQ(KESTO_FindFile(h, &c, &file, sizeof(file), &count, 5000), 1);
  Progress p;
  int32_t d = KESTO_DownloadByFile(h, &file, "/dev/full", &onPosition, &p, 0);
  // The start succeeds because the file can be opened; the write error can reach the program only
  // through the position callback.
  ASSERT_GT(d, 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] {
    std::lock_guard<std::mutex> lock(p.mutex);
    // Polls the list and not ended, which a failure does not set.
    return !p.positions.empty() && p.positions.back().second == KESTO_POSITION_FAILED;
  }));
  EXPECT_EQ(KESTO_StopDownload(d), 1);
  std::lock_guard<std::mutex> lock(p.mutex);
  // On failure the total holds the error code, here the one for a failed write.
  EXPECT_EQ(p.positions.back().first, KESTO_ERR_FILE_WRITE);
  // Never reported as finished.
  for (const auto& [total, current] : p.positions) EXPECT_NE(current, KESTO_POSITION_END);
}

TEST_F(KestoRecord, UnknownFilesAreRefused) {
  SdkFileRecord file{};
  std::snprintf(file.fileName, sizeof(file.fileName), "/no/such/file.h264");
  Progress p;
  // Refused at the start with 0, so there is no handle to stop and no position report to wait for.
  EXPECT_EQ(KESTO_PlayBackByFile(h, &file, &onPosition, &onData, &p), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
  SdkFindCondition c = condition(0, 0, start - 24 * 3600, start - 23 * 3600);  // before the catalogue
  // By time, each callback has a user pointer of its own, while playback by file shares one
  // between both.
  EXPECT_EQ(KESTO_PlayBackByTime(h, &c, &onData, &p, &onPosition, &p), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
}

}  // namespace

// Playing a recorded stream file: position, seek, steps both ways, pause,
// speed, play time and the end of the file.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "PlayerTestSupport.h"
#include "plivex/FrameSlot.h"
#include "plivex/StreamFile.h"

using namespace plivextest;
using kelmtest::waitFor;

namespace {

class FilePlayTest : public ::testing::Test {
 protected:
  static constexpr int kPort = 300;
  void SetUp() override {
    app();
    m_path = writeStreamFile("file_play.h264", framehead::VideoCodec::H264, true);
    ASSERT_FALSE(m_path.empty());
  }
  void TearDown() override { releasePort(kPort); }

  // Index of the shown picture, from the play time in milliseconds.
  static int64_t shownIndex() { return PLIVEX_GetPlayedTimeEx(kPort) * 25 / 1000; }
  static bool showsIndex(int64_t i) {
    return waitFor([&] { return shownIndex() == i && statsOf(kPort).decoded > 0; });
  }

  std::string m_path;
  const int m_frames = smallSpec().frames;
};

TEST_F(FilePlayTest, IndexesEveryVideoFrame) {
  auto file = plivex::StreamFile::open(m_path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->videoCount(), m_frames);
  EXPECT_EQ(file->frameRate(), 25u);
  EXPECT_EQ(file->width(), 320u);
  EXPECT_EQ(file->keyEntryAtOrBefore(15), file->entryOfVideo(10));
  // Frame 30 of a 25 fps stream lies one second after its start.
  EXPECT_EQ(file->epochSecondsOfVideo(25) - file->epochSecondsOfVideo(0), 1);
}

// Damaged files: bytes that are not frames are skipped, a last frame cut
// short is left out; every whole picture stays reachable.
TEST_F(FilePlayTest, IndexesDamagedAndCutFiles) {
  const auto& stream = privateStream(framehead::VideoCodec::H264, true);
  std::vector<size_t> starts;
  for (size_t at = 0; at < stream.size();) {
    framehead::FrameHeader h;
    ASSERT_TRUE(framehead::parseHeader(stream.data() + at, stream.size() - at, h));
    starts.push_back(at);
    at += h.headerSize + h.payloadLength;
  }
  auto write = [](const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  std::vector<uint8_t> damaged(stream.begin(), stream.begin() + ptrdiff_t(starts[7]));
  damaged.insert(damaged.end(), 100, 0xAB);
  damaged.insert(damaged.end(), stream.begin() + ptrdiff_t(starts[7]), stream.end());
  const std::string damagedPath = m_path + ".damaged";
  write(damagedPath, damaged);
  auto file = plivex::StreamFile::open(damagedPath);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->videoCount(), m_frames);

  // Cut inside the last video frame (the stream ends with its audio frame).
  const std::vector<uint8_t> cut(stream.begin(), stream.begin() + ptrdiff_t(starts[starts.size() - 2] + 20));
  const std::string cutPath = m_path + ".cut";
  write(cutPath, cut);
  file = plivex::StreamFile::open(cutPath);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->videoCount(), m_frames - 1);
  std::remove(damagedPath.c_str());
  std::remove(cutPath.c_str());
}

// A recording cut short inside its last chunk (a crash, a full disk): only
// whole chunks are indexed, so playback reaches the real last picture and
// the position reaches its end.
TEST_F(FilePlayTest, AnAviCutInsideItsLastChunkPlaysToItsLastWholePicture) {
  const std::string avi = m_path + ".avi";
  std::atomic<int> finished{0};
  ASSERT_EQ(PLIVEX_ConvertToAvi(
                m_path.c_str(), avi.c_str(), 2,
                [](int64_t done, int64_t total, void* user) {
                  if (done == total) static_cast<std::atomic<int>*>(user)->store(done > 0 ? 1 : -1);
                },
                &finished),
            1);
  ASSERT_TRUE(waitFor([&] { return finished.load() != 0; }));
  ASSERT_EQ(finished.load(), 1);

  // Walk the chunks after the 2,048-byte head; cut 10 bytes into the last video chunk.
  std::FILE* f = std::fopen(avi.c_str(), "rb");
  ASSERT_TRUE(f);
  std::vector<uint8_t> bytes(size_t(std::filesystem::file_size(avi)));
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  size_t lastVideo = 0;
  for (size_t at = 2048; at + 8 <= bytes.size();) {
    const bool video = std::memcmp(bytes.data() + at, "00dc", 4) == 0;
    if (!video && std::memcmp(bytes.data() + at, "01wb", 4) != 0) break;
    if (video) lastVideo = at;
    at += 8 + framehead::getLe32(bytes.data() + at + 4);
  }
  ASSERT_GT(lastVideo, 2048u);
  bytes.resize(lastVideo + 8 + 10);
  f = std::fopen(avi.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);

  auto file = plivex::StreamFile::open(avi);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->videoCount(), m_frames - 1);
  plivex::Packet packet;
  for (size_t i = 0; i < file->entryCount(); ++i) EXPECT_TRUE(file->read(i, packet)) << "entry " << i;

  std::atomic<int> ends{0};
  ASSERT_EQ(PLIVEX_OpenFile(kPort, avi.c_str()), 1);
  ASSERT_EQ(PLIVEX_SetFileEndCallBack(
                kPort, [](int32_t, void* u) { ++*static_cast<std::atomic<int>*>(u); }, &ends),
            1);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(PLIVEX_Fast(kPort), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_TRUE(waitFor([&] { return ends.load() == 1; }));
  EXPECT_EQ(statsOf(kPort).decoded, uint64_t(m_frames - 1));
  EXPECT_FLOAT_EQ(PLIVEX_GetPlayPos(kPort), 1.0f);
  std::remove(avi.c_str());
}

TEST_F(FilePlayTest, PlaysToTheEndAndReportsIt) {
  std::atomic<int> ends{0};
  ASSERT_EQ(PLIVEX_OpenFile(kPort, m_path.c_str()), 1);
  ASSERT_EQ(PLIVEX_SetFileEndCallBack(
                kPort, [](int32_t, void* u) { ++*static_cast<std::atomic<int>*>(u); }, &ends),
            1);
  ASSERT_EQ(PLIVEX_Fast(kPort), 1);  // before play: starts at double speed
  EXPECT_EQ(PLIVEX_GetSpeed(kPort), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_TRUE(waitFor([&] { return ends.load() == 1; }));
  EXPECT_EQ(statsOf(kPort).decoded, uint64_t(m_frames));
  EXPECT_FLOAT_EQ(PLIVEX_GetPlayPos(kPort), 1.0f);
  EXPECT_EQ(shownIndex(), m_frames - 1);
}

TEST_F(FilePlayTest, SeekStepAndPositionAgree) {
  ASSERT_EQ(PLIVEX_OpenFile(kPort, m_path.c_str()), 1);
  ASSERT_EQ(PLIVEX_SetPlayPos(kPort, 0.5f), 1);  // before play: play starts there
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_EQ(PLIVEX_Pause(kPort, 1), 1);
  const int64_t middle = std::lround(0.5 * (m_frames - 1));
  // Paused right after play: the picture shown is at or just after the seek target.
  ASSERT_TRUE(waitFor([&] { return shownIndex() >= middle; }));

  ASSERT_EQ(PLIVEX_SetPlayPos(kPort, 0.5f), 1);
  ASSERT_TRUE(showsIndex(middle));
  EXPECT_NEAR(PLIVEX_GetPlayPos(kPort), 0.5f, 1.0f / float(m_frames - 1));

  // Steps forward, then back across a key frame (10 is one).
  ASSERT_EQ(PLIVEX_SetPlayPos(kPort, 9.0f / float(m_frames - 1)), 1);
  ASSERT_TRUE(showsIndex(9));
  ASSERT_EQ(PLIVEX_OneByOne(kPort), 1);
  ASSERT_TRUE(showsIndex(10));
  ASSERT_EQ(PLIVEX_OneByOne(kPort), 1);
  ASSERT_TRUE(showsIndex(11));
  for (int64_t expected : {10, 9, 8}) {
    ASSERT_EQ(PLIVEX_OneByOneBack(kPort), 1);
    ASSERT_TRUE(showsIndex(expected)) << "shows " << shownIndex();
  }
  ASSERT_EQ(PLIVEX_SetPlayPos(kPort, 0.0f), 1);
  ASSERT_TRUE(showsIndex(0));
  EXPECT_EQ(PLIVEX_OneByOneBack(kPort), 0);  // nothing before the first picture

  // The play time comes from the frame headers: frame 0 is the start time.
  const framehead::FrameTime t = startTime();
  const QDateTime start(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
  EXPECT_EQ(PLIVEX_GetPlayedTime(kPort), uint32_t(start.toSecsSinceEpoch()));
  ASSERT_EQ(PLIVEX_SetPlayPos(kPort, 1.0f), 1);
  ASSERT_TRUE(showsIndex(m_frames - 1));
  EXPECT_EQ(PLIVEX_GetPlayedTime(kPort), uint32_t(start.toSecsSinceEpoch() + (m_frames - 1) / 25));
}

TEST_F(FilePlayTest, PauseHoldsThePictureAndResumeGoesOn) {
  ASSERT_EQ(PLIVEX_OpenFile(kPort, m_path.c_str()), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_EQ(PLIVEX_Pause(kPort, 1), 1);
  // A picture the short play before the pause cannot have reached, so that
  // once it shows, the seek (and all its decoding) is done.
  const int64_t middle = (m_frames - 1) / 2;
  ASSERT_EQ(PLIVEX_SetPlayPos(kPort, float(middle) / float(m_frames - 1)), 1);
  ASSERT_TRUE(showsIndex(middle));
  const auto before = statsOf(kPort).decoded;
  // A step shows exactly one more picture.
  ASSERT_EQ(PLIVEX_OneByOne(kPort), 1);
  ASSERT_TRUE(showsIndex(middle + 1));
  EXPECT_EQ(statsOf(kPort).decoded, before + 1);
  ASSERT_EQ(PLIVEX_Pause(kPort, 0), 1);
  ASSERT_TRUE(waitFor([&] { return shownIndex() == m_frames - 1; }));
}

TEST_F(FilePlayTest, ResumingWithoutAWindowKeepsTheSurface) {
  StalledSurface surface;
  ASSERT_EQ(PLIVEX_OpenFile(kPort, m_path.c_str()), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&surface)), 1);
  ASSERT_EQ(PLIVEX_Pause(kPort, 1), 1);
  ASSERT_EQ(PLIVEX_Pause(kPort, 0), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_TRUE(surface.slot());
  EXPECT_TRUE(surface.slot()->hasSurface());
  const int before = surface.notified.load();
  ASSERT_TRUE(waitFor([&] { return surface.notified.load() > before; }));
}

TEST_F(FilePlayTest, SpeedStepsAreBounded) {
  ASSERT_EQ(PLIVEX_OpenFile(kPort, m_path.c_str()), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(PLIVEX_Fast(kPort), 1);
  EXPECT_EQ(PLIVEX_GetSpeed(kPort), 4);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(PLIVEX_Slow(kPort), 1);
  EXPECT_EQ(PLIVEX_GetSpeed(kPort), -4);
  ASSERT_EQ(PLIVEX_Stop(kPort), 1);
  EXPECT_EQ(PLIVEX_OneByOne(kPort), 0);
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_ORDER);
}

TEST_F(FilePlayTest, RefusesBadFilesAndPositions) {
  EXPECT_EQ(PLIVEX_OpenFile(kPort, "/nonexistent/file.h264"), 0);
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_FILE);
  EXPECT_EQ(PLIVEX_OpenFile(kPort, nullptr), 0);
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_PARAMETER);
  ASSERT_EQ(PLIVEX_OpenFile(kPort, m_path.c_str()), 1);
  for (float bad : {-0.1f, 1.5f, std::nanf("")}) EXPECT_EQ(PLIVEX_SetPlayPos(kPort, bad), 0) << bad;
}

}  // namespace

namespace {

// The end-of-file callback runs on the port's decode thread: it may ask the
// port questions, but cannot stop its own port (that would wait for itself).
TEST_F(FilePlayTest, FileEndCallbackMayQueryButNotStopItsOwnPort) {
  struct Seen {
    std::atomic<int> stopResult{-1};
    std::atomic<int> error{-1};
    std::atomic<float> position{-1.0f};
  } seen;
  auto onEnd = [](int32_t port, void* user) {
    auto* s = static_cast<Seen*>(user);
    s->position = PLIVEX_GetPlayPos(port);
    s->stopResult = PLIVEX_Stop(port);
    s->error = PLIVEX_GetLastError(port);
  };
  ASSERT_EQ(PLIVEX_OpenFile(kPort, m_path.c_str()), 1);
  ASSERT_EQ(PLIVEX_SetFileEndCallBack(kPort, onEnd, &seen), 1);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(PLIVEX_Fast(kPort), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_TRUE(waitFor([&] { return seen.stopResult.load() != -1; }));
  EXPECT_EQ(seen.stopResult.load(), 0);
  EXPECT_EQ(seen.error.load(), PLIVEX_ERR_ORDER);
  EXPECT_FLOAT_EQ(seen.position.load(), 1.0f);
  EXPECT_EQ(PLIVEX_Stop(kPort), 1);
}

}  // namespace

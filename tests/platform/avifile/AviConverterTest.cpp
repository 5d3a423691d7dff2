// Conversion of a stream file to AVI on the converter's worker thread.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "avifile/AviConverter.h"
#include "platform/strymo/PrivateStreamBuilder.h"

using namespace streamtest;
using avifile::AviConverter;
using framehead::FrameKind;
using framehead::VideoCodec;

namespace {

// Generous bound for a conversion of a few hundred kilobytes.
constexpr auto kWaitBound = std::chrono::seconds(30);

void writeFile(const std::string& path, const Bytes& b) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Ten key-frame groups of filler pictures with audio; about 400 KB.
Bytes fillerStream(bool withKeyFrames = true) {
  const uint32_t t = framehead::packFrameTime({2026, 5, 6, 7, 8, 9});
  Bytes s;
  // Ten key pictures of 8000 bytes, 90 delta pictures of 3000 and 100 audio pieces of 320 make
  // 382,000 payload bytes before headers. Without key frames the pictures at i = 0, 10, 20 and so
  // on become delta frames too, which the converter answers with NoVideo.
  for (int i = 0; i < 100; ++i) {
    if (withKeyFrames && i % 10 == 0)
      append(s, keyFrame(VideoCodec::H264, 25, 352, 288, t, fillerPayload(8000, uint8_t(i))));
    else
      append(s, shortFrame(FrameKind::DeltaFrame, fillerPayload(3000, uint8_t(i))));
    append(s, audioFrame(fillerPayload(320, uint8_t(i))));
  }
  return s;
}

// Collects the progress calls and lets a test wait for the last one.
struct ProgressLog {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::pair<int64_t, int64_t>> calls;
  bool ended = false;

  // The callback keeps a pointer to this log, so the log has to outlive the conversion; the test
  // declares it before the converter for that reason.
  AviConverter::Progress function() {
    return [this](int64_t pos, int64_t total) {
      std::lock_guard<std::mutex> l(m);
      calls.emplace_back(pos, total);
      // Equal values mark the end in both outcomes: (total, total) after success, (-1, -1) after a
      // failure or a cancel.
      if (pos == total) {
        ended = true;
        cv.notify_all();
      }
    };
  }
  // Returns false on a timeout. The predicate also covers an end reported before the wait began.
  bool waitEnd() {
    std::unique_lock<std::mutex> l(m);
    return cv.wait_for(l, kWaitBound, [this] { return ended; });
  }
};

class AviConverterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }
  QTemporaryDir m_dir;
};

TEST_F(AviConverterTest, ConvertsOnItsWorkerAndEndsWithPositionEqualToTotal) {
  const Bytes stream = fillerStream();
  writeFile(path("in.h264"), stream);
  ProgressLog log;
  AviConverter c;
  ASSERT_TRUE(c.start(path("in.h264"), path("out.avi"), log.function()));
  ASSERT_TRUE(log.waitEnd());
  // The last report comes from the worker itself, so the test waits for the worker to finish
  // before it asks running() and reads log.calls without the mutex.
  c.wait();
  EXPECT_EQ(c.result(), AviConverter::Result::Ok);
  EXPECT_FALSE(c.running());

  ASSERT_GE(log.calls.size(), 2u);
  const int64_t total = int64_t(stream.size());
  int64_t last = 0;
  // Before the last report, positions must rise strictly from above 0 and stay below the total; an
  // early equal pair would look like the end.
  for (size_t i = 0; i + 1 < log.calls.size(); ++i) {
    EXPECT_EQ(log.calls[i].second, total);
    EXPECT_GT(log.calls[i].first, last);
    EXPECT_LT(log.calls[i].first, total);
    last = log.calls[i].first;
  }
  EXPECT_EQ(log.calls.back(), std::make_pair(total, total));

  // 100 pictures and 100 audio chunks in the index.
  std::ifstream f(path("out.avi"), std::ios::binary);
  // In the AVI layout the main header's data starts at byte 32, which puts its frame count at 48
  // and its stream count at 56. The 2048 bytes also include the movie list's size field at 2040.
  Bytes head(2048);
  f.read(reinterpret_cast<char*>(head.data()), 2048);
  EXPECT_EQ(framehead::getLe32(head.data() + 48), 100u);
  EXPECT_EQ(framehead::getLe32(head.data() + 56), 2u);
  // A RIFF size counts from the byte after its own field, here 2044, so a size of 1000 would end
  // the list at 3044. The index chunk starts there; past its 4-byte id stands its size, 16 bytes
  // for each of 200 entries, or 3200.
  const uint32_t movieEnd = framehead::getLe32(head.data() + 2040) + 2044;
  f.seekg(movieEnd + 4);
  uint8_t size[4];
  f.read(reinterpret_cast<char*>(size), 4);
  EXPECT_EQ(framehead::getLe32(size), 200u * 16);
}

TEST_F(AviConverterTest, TheLastReportMayReadTheResultAndStartTheNextConversion) {
  writeFile(path("in.h264"), fillerStream());
  AviConverter c;
  std::mutex m;
  std::condition_variable cv;
  std::vector<AviConverter::Result> seenAtEnd;
  bool secondStarted = false, secondEnded = false;
  ASSERT_TRUE(c.start(path("in.h264"), path("first.avi"), [&](int64_t pos, int64_t total) {
    if (pos != total) return;
    // m stays locked through the nested start(). The second conversion's callback takes it only at
    // its own end and waits there until this callback has returned; a start() that converted
    // before returning would lock the mutex twice.
    std::lock_guard<std::mutex> l(m);
    seenAtEnd.push_back(c.result());
    secondStarted = c.start(path("in.h264"), path("second.avi"), [&](int64_t p2, int64_t t2) {
      if (p2 != t2) return;
      std::lock_guard<std::mutex> l2(m);
      seenAtEnd.push_back(c.result());
      secondEnded = true;
      cv.notify_all();
    });
  }));
  {
    std::unique_lock<std::mutex> l(m);
    ASSERT_TRUE(cv.wait_for(l, kWaitBound, [&] { return secondEnded; }));
  }
  // The callbacks refer to the locals of this test, so the worker must be done before they are
  // read without the mutex or destroyed.
  c.wait();
  EXPECT_TRUE(secondStarted);
  EXPECT_EQ(seenAtEnd,
            (std::vector<AviConverter::Result>{AviConverter::Result::Ok, AviConverter::Result::Ok}));
  EXPECT_TRUE(std::filesystem::exists(path("first.avi")));
  EXPECT_TRUE(std::filesystem::exists(path("second.avi")));
}

TEST_F(AviConverterTest, CancelStopsAndRemovesTheTarget) {
  writeFile(path("in.h264"), fillerStream());
  AviConverter c;
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::pair<int64_t, int64_t>> calls;
  bool ended = false;
  ASSERT_TRUE(c.start(path("in.h264"), path("out.avi"), [&](int64_t pos, int64_t total) {
    c.cancel();  // at the first report
    std::lock_guard<std::mutex> l(m);
    calls.emplace_back(pos, total);
    if (pos == total) {
      ended = true;
      cv.notify_all();
    }
  }));
  {
    std::unique_lock<std::mutex> l(m);
    ASSERT_TRUE(cv.wait_for(l, kWaitBound, [&] { return ended; }));
  }
  c.wait();
  EXPECT_EQ(c.result(), AviConverter::Result::Cancelled);
  // One report that asks for the cancel, then the (-1, -1) end. A third call would mean the
  // converter went on past the request.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls.back(), std::make_pair(int64_t(-1), int64_t(-1)));
  EXPECT_FALSE(std::filesystem::exists(path("out.avi")));
  EXPECT_FALSE(std::filesystem::exists(path("out.avi.idx")));
}

TEST_F(AviConverterTest, FailuresEndTheProgressAndLeaveNoTarget) {
  writeFile(path("nokey.h264"), fillerStream(false));
  writeFile(path("empty.h264"), Bytes{});
  writeFile(path("ok.h264"), fillerStream());
  const std::atomic<bool> noCancel{false};
  // Four ways to fail: no source file, pictures without a key frame, a source of zero bytes, and a
  // good stream whose target folder does not exist.
  struct Case {
    const char* source;
    std::string target;
    AviConverter::Result want;
  } cases[] = {
      {"missing.h264", path("a.avi"), AviConverter::Result::SourceUnreadable},
      {"nokey.h264", path("b.avi"), AviConverter::Result::NoVideo},
      {"empty.h264", path("c.avi"), AviConverter::Result::NoVideo},
      {"ok.h264", path("no/such/folder/d.avi"), AviConverter::Result::TargetUnwritable},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.source);
    std::vector<std::pair<int64_t, int64_t>> calls;
    auto r = AviConverter::convert(
        path(cs.source), cs.target, [&](int64_t p, int64_t t) { calls.emplace_back(p, t); }, noCancel);
    EXPECT_EQ(r, cs.want);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), std::make_pair(int64_t(-1), int64_t(-1)));
    EXPECT_FALSE(std::filesystem::exists(cs.target));
  }
}

TEST_F(AviConverterTest, FailureNeverRemovesWhatIsNotARegularFile) {
  writeFile(path("nokey.h264"), fillerStream(false));
  writeFile(path("elsewhere.bin"), Bytes{1, 2, 3});
  std::filesystem::create_symlink(path("elsewhere.bin"), path("link.avi"));
  const std::atomic<bool> noCancel{false};
  EXPECT_EQ(AviConverter::convert(path("nokey.h264"), path("link.avi"), nullptr, noCancel),
            AviConverter::Result::NoVideo);
  // is_symlink() looks at the link itself, while exists() would follow it to elsewhere.bin and say
  // nothing certain about the link.
  EXPECT_TRUE(std::filesystem::is_symlink(path("link.avi")));
}

TEST_F(AviConverterTest, OneConversionAtATimeAndTheDestructorWaitsForIt) {
  writeFile(path("in.h264"), fillerStream());
  // These stand outside the converter's block because its destructor waits for the worker, whose
  // callback still uses them.
  std::mutex m;
  std::condition_variable cv;
  bool reported = false, release = false;
  {
    AviConverter c;
    ASSERT_TRUE(c.start(path("in.h264"), path("out.avi"), [&](int64_t, int64_t) {
      // Holds the worker in its first report until release is set, so the conversion is still
      // running while the test asks. Waiting gives up m, and reports after the release pass
      // straight through.
      std::unique_lock<std::mutex> l(m);
      reported = true;
      cv.notify_all();
      cv.wait_for(l, kWaitBound, [&] { return release; });
    }));
    std::unique_lock<std::mutex> l(m);
    ASSERT_TRUE(cv.wait_for(l, kWaitBound, [&] { return reported; }));
    EXPECT_TRUE(c.running());
    EXPECT_FALSE(c.start(path("in.h264"), path("other.avi"), nullptr));
    EXPECT_EQ(c.result(), AviConverter::Result::Running);
    // The cancel comes before the release, so the woken worker finds the request and removes
    // out.avi. Released first, it could finish and leave the file.
    c.cancel();
    release = true;
    cv.notify_all();
    l.unlock();
  }  // the destructor waits for the worker
  EXPECT_FALSE(std::filesystem::exists(path("out.avi")));
  EXPECT_FALSE(std::filesystem::exists(path("other.avi")));
}

}  // namespace

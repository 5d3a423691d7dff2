// Live and playback streams through a port into a software surface.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <thread>

#include "PlayerTestSupport.h"
#include "plivex/PortRegistry.h"
#include "plivex/SoftwareSurface.h"

using namespace plivextest;
using kelmtest::waitFor;

namespace {

// One row of the parameter table below: the whole live test body runs once for each row, so a new
// codec or block size needs only a new row.
struct LiveCase {
  // Serves as the test's suffix and as part of its snapshot file names, so it must be unique and
  // hold only letters, digits and underscores, as GoogleTest demands of parameter names.
  const char* name;
  framehead::VideoCodec codec;
  size_t piece;  // input block size: whole frames are not required
};

class LiveStreamTest : public ::testing::TestWithParam<LiveCase> {
 protected:
  // The cases share this port number, while the tests further down take 11 to 18, one each, so
  // that state left on one port can't reach another test.
  static constexpr int kPort = 10;
  void SetUp() override { app(); }
  // GoogleTest runs this even when a failed ASSERT leaves the body early, so the next case can
  // open the same port again.
  void TearDown() override { releasePort(kPort); }
};

// Goes through the calls in the order a live client makes them: open, choose the mode, play, then
// feed. Decoding and painting happen on their own time, so each result is polled with waitFor
// before anything that depends on it is read.
TEST_P(LiveStreamTest, DecodesToTheAnnouncedSizeAndSnapshotsIt) {
  const LiveCase& c = GetParam();
  const auto shape = smallSpec(c.codec);
  plivex::SoftwareSurface surface;
  surface.resize(160, 120);
  surface.show();

  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_SetStreamOpenMode(kPort, PLIVEX_STREAM_LIVE), 1);
  // The cast passes the address of the IVideoSurface part, which need not be the address of the
  // whole widget object.
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&surface)), 1);
  ASSERT_TRUE(feed(kPort, privateStream(c.codec, true), c.piece));

  // The count must match exactly: a picture lost where two input blocks meet would leave it short
  // and the wait would fail.
  ASSERT_TRUE(waitFor([&] { return statsOf(kPort).decoded == uint64_t(shape.frames); }))
      << "decoded " << statsOf(kPort).decoded;
  int32_t w = 0, h = 0;
  ASSERT_EQ(PLIVEX_GetPictureSize(kPort, &w, &h), 1);
  EXPECT_EQ(w, shape.width);
  EXPECT_EQ(h, shape.height);

  // The surface converts to its own size when it paints.
  ASSERT_TRUE(waitFor([&] { return surface.convertedCount() > 0; }));
  // This is the size given to resize above, not the stream's; the snapshot below must have the
  // stream's own size, so it can't be taken from the painted image.
  EXPECT_EQ(surface.lastImage().size(), QSize(160, 120));

  // The process id and case name keep test processes running side by side from overwriting each
  // other's snapshot.
  const QString path = QDir::temp().filePath(
      QString("plivex_snap_%1_%2.bmp").arg(QCoreApplication::applicationPid()).arg(c.name));
  // A file left by an earlier run could otherwise be read back as if this run had written it.
  QFile::remove(path);
  ASSERT_EQ(PLIVEX_CatchPic(kPort, path.toUtf8().constData(), PLIVEX_PIC_BY_NAME), 1);
  QImageReader reader(path);
  EXPECT_EQ(reader.format(), "bmp");
  const QImage snapshot = reader.read();
  EXPECT_EQ(snapshot.size(), QSize(shape.width, shape.height));
  QFile::remove(path);
  // Other formats by name.
  const QString png = QDir::temp().filePath(
      QString("plivex_snap_%1_%2.png").arg(QCoreApplication::applicationPid()).arg(c.name));
  ASSERT_EQ(PLIVEX_CatchPic(kPort, png.toUtf8().constData(), PLIVEX_PIC_BY_NAME), 1);
  EXPECT_EQ(QImageReader(png).format(), "png");
  QFile::remove(png);
  EXPECT_EQ(statsOf(kPort).dropped, 0u);

  // The play time is the newest picture's, counted from its key frame's header:
  // picture 29 of a 25 fps stream is one second after the start.
  ASSERT_TRUE(
      waitFor([&] { return statsOf(kPort).presented + statsOf(kPort).skipped == uint64_t(shape.frames); }));
  // Each presented picture's way from its input to the surface, in order.
  const auto timings = plivex::PortRegistry::instance().port(kPort)->slot()->timings();
  // Without this check an empty list would let the loop below pass without comparing anything.
  ASSERT_FALSE(timings.empty());
  // The stamps follow one picture through input, decoding and presentation. Neighbouring stamps
  // may be equal, as two steps can fall within one clock tick; the check above zero shows that the
  // input time was really filled in.
  for (const plivex::PresentedTiming& t : timings) {
    EXPECT_GT(t.inputNs, 0);
    EXPECT_LE(t.inputNs, t.decodeStartNs);
    EXPECT_LE(t.decodeStartNs, t.decodedNs);
    EXPECT_LE(t.decodedNs, t.presentedNs);
  }
  const framehead::FrameTime t = startTime();
  // Built without a time zone, so the header's calendar fields are read as local time, and the
  // played time must use the same reading.
  const QDateTime start(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
  // The fraction of a second is dropped: 29 / 25 counts as 1, not 1.16. The wait above makes sure
  // the last picture has been dealt with, or an earlier picture's time could be returned.
  EXPECT_EQ(PLIVEX_GetPlayedTime(kPort), uint32_t(start.toSecsSinceEpoch() + (shape.frames - 1) / shape.fps));
}

// A block of 1 << 20 bytes can hold many frames at once. 997 is prime, so its cuts drift against
// any power-of-two layout and can fall inside headers as well as picture data.
INSTANTIATE_TEST_SUITE_P(Codecs, LiveStreamTest,
                         ::testing::Values(LiveCase{"h264_whole", framehead::VideoCodec::H264, 1 << 20},
                                           LiveCase{"h264_odd_pieces", framehead::VideoCodec::H264, 997},
                                           LiveCase{"h265_pieces", framehead::VideoCodec::H265, 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StreamPortTest, RefusesCallsOutOfOrderAndBadPorts) {
  constexpr int kPort = 11;
  const uint8_t byte = 0;
  EXPECT_EQ(PLIVEX_InputData(kPort, &byte, 1), 0);
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_ORDER);
  EXPECT_EQ(PLIVEX_Play(kPort, nullptr), 0);
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_ORDER);
  int32_t w, h;
  EXPECT_EQ(PLIVEX_GetPictureSize(kPort, &w, &h), 0);
  EXPECT_EQ(PLIVEX_GetPictureSize(kPort, nullptr, &h), 0);
  // The port isn't open either, yet the error is the parameter one: the null pointer is reported
  // ahead of the wrong order.
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_PARAMETER);

  for (int bad : {-1, 512, 100000}) {
    EXPECT_EQ(PLIVEX_OpenStream(bad, nullptr, 0, 1024000), 0) << bad;
    // A number outside the range has no port to keep its error, so it is read from the global one.
    EXPECT_EQ(PLIVEX_GetLastError(PLIVEX_GLOBAL_PORT), PLIVEX_ERR_PARAMETER);
  }
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 0, 1024000), 1);
  EXPECT_EQ(PLIVEX_OpenStream(kPort, nullptr, 0, 1024000), 0);  // already open
  EXPECT_EQ(PLIVEX_OpenFile(kPort, "/nonexistent"), 0);
  EXPECT_EQ(PLIVEX_CatchPic(kPort, "/tmp/x.bmp", 0), 0);  // nothing decoded
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_NO_PICTURE);
  // The refused calls above must leave the first stream open: one close succeeds, and a second
  // finds nothing to close.
  EXPECT_EQ(PLIVEX_CloseStream(kPort), 1);
  EXPECT_EQ(PLIVEX_CloseStream(kPort), 0);
}

TEST(StreamPortTest, LiveInputNeverBlocksAndDropsOldestWhenDecodingStalls) {
  constexpr int kPort = 12;
  const auto shape = smallSpec();
  const auto& stream = privateStream(framehead::VideoCodec::H264, false);
  // The smallest buffer holds only part of the stream; the decoder is paused.
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 1), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  // Pausing before the first input keeps the decoder from emptying the buffer, so the overflow
  // doesn't depend on how fast the machine decodes.
  ASSERT_EQ(PLIVEX_Pause(kPort, 1), 1);
  // Each feed must succeed although the buffer is long full: live input makes room by dropping and
  // doesn't refuse.
  for (int round = 0; round < 4; ++round) ASSERT_TRUE(feed(kPort, stream, 8192));
  const PLIVEX_FrameStats stalled = statsOf(kPort);
  EXPECT_GT(stalled.dropped, 0u);
  // What is left starts at a key frame: it all decodes once resumed.
  ASSERT_EQ(PLIVEX_Pause(kPort, 0), 1);
  // Each picture ends as decoded or dropped, so the two counts together show when all four rounds
  // are accounted for, whatever the split.
  ASSERT_TRUE(waitFor([&] {
    const auto s = statsOf(kPort);
    return s.decoded + s.dropped >= uint64_t(4 * shape.frames);
  })) << statsOf(kPort).decoded
      << " decoded, " << statsOf(kPort).dropped << " dropped";
  // A remainder would mean that a group lost some of its pictures. With groups of 10, for example,
  // 20 decoded would pass and 23 would not.
  EXPECT_EQ(statsOf(kPort).decoded % uint64_t(shape.gop), 0u) << "only whole groups of pictures remain";
  releasePort(kPort);
}

TEST(StreamPortTest, PlaybackInputAppliesBackPressure) {
  constexpr int kPort = 13;
  constexpr int kRounds = 4;  // more than the smallest buffer holds
  // The rounds are joined into one run of bytes, so that a single offset marks the place to go on
  // from after a refusal.
  std::vector<uint8_t> stream;
  for (int i = 0; i < kRounds; ++i) {
    const auto& once = privateStream(framehead::VideoCodec::H264, false);
    stream.insert(stream.end(), once.begin(), once.end());
  }
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 1), 1);
  ASSERT_EQ(PLIVEX_SetStreamOpenMode(kPort, PLIVEX_STREAM_PLAYBACK), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_EQ(PLIVEX_Pause(kPort, 1), 1);
  // Fill until the port refuses; nothing is dropped.
  size_t at = 0;
  bool refused = false;
  while (at < stream.size()) {
    const size_t n = std::min<size_t>(16384, stream.size() - at);
    // The offset moves only when a block is accepted, so after a refusal it still points at the
    // start of the refused block.
    if (!PLIVEX_InputData(kPort, stream.data() + at, uint32_t(n))) {
      refused = true;
      break;
    }
    at += n;
  }
  ASSERT_TRUE(refused);
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_BUFFER_FULL);
  EXPECT_EQ(statsOf(kPort).dropped, 0u);
  // Resumed, the same block is taken and every frame is decoded.
  ASSERT_EQ(PLIVEX_Fast(kPort), 1);
  ASSERT_EQ(PLIVEX_Fast(kPort), 1);
  ASSERT_EQ(PLIVEX_Pause(kPort, 0), 1);
  // The polling is also the retry: each call pushes blocks until one is refused, then returns
  // false with the offset unchanged, and the next call offers that same block again.
  ASSERT_TRUE(waitFor([&] {
    while (at < stream.size()) {
      const size_t n = std::min<size_t>(16384, stream.size() - at);
      if (!PLIVEX_InputData(kPort, stream.data() + at, uint32_t(n))) return false;
      at += n;
    }
    return true;
  }));
  // The exact total shows that a refused block was neither partly taken nor taken twice.
  ASSERT_TRUE(waitFor([&] { return statsOf(kPort).decoded == uint64_t(kRounds * smallSpec().frames); }));
  releasePort(kPort);
}

TEST(StreamPortTest, DecodedCallbackSeesEveryPictureWithItsPlanes) {
  constexpr int kPort = 14;
  struct Seen {
    std::atomic<int> calls{0};
    std::atomic<intptr_t> size{0};
    std::atomic<bool> planes{true};
  } seen;
  // Captures nothing, so that it converts to a plain function pointer; its state comes in through
  // the user pointer instead.
  auto callback = [](int32_t, const uint8_t* y, const uint8_t* u, const uint8_t* v, intptr_t size,
                     int32_t yStride, int32_t uvStride, void* user) {
    auto* s = static_cast<Seen*>(user);
    // The flag only ever goes to false, so one bad call among many still fails the test at the
    // end.
    if (!y || !u || !v || yStride <= 0 || uvStride <= 0) s->planes = false;
    s->size = size;
    // Counted last: once the test thread sees the final count, that call's size and planes are
    // already stored.
    ++s->calls;
  };
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_SetDecCallBack(kPort, callback, &seen), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, false), 65536));
  ASSERT_TRUE(waitFor([&] { return seen.calls.load() == smallSpec().frames; }));
  EXPECT_TRUE(seen.planes);
  // Width sits above the low 16 bits and height in them: 320 * 65536 + 240 = 20971760.
  EXPECT_EQ(seen.size.load(), intptr_t(320) << 16 | 240);
  releasePort(kPort);
}

TEST(StreamPortTest, InfoFramesReachTheirCallback) {
  constexpr int kPort = 15;
  // The vector can't be atomic, so one mutex guards all the fields. They are written under a
  // single lock, so whoever sees the new kind also sees the value and data that came with it.
  struct Seen {
    std::mutex mutex;
    int kind = -1, value = -1;
    std::vector<uint8_t> data;
  } seen;
  auto callback = [](int32_t, int32_t value, int32_t kind, const uint8_t* data, int32_t length, void* user) {
    auto* s = static_cast<Seen*>(user);
    std::lock_guard lock(s->mutex);
    s->kind = kind;
    s->value = value;
    s->data.assign(data, data + length);
  };
  // The first two bytes are the kind and the value, and 40 data bytes follow. The header announces
  // all 42, while the callback is handed only the last 40.
  std::vector<uint8_t> payload{4, 7};
  for (int i = 0; i < 40; ++i) payload.push_back(uint8_t(i));
  std::vector<uint8_t> frame(framehead::kShortHeaderSize);
  framehead::writeShortHeader(frame.data(), framehead::FrameKind::Extra, uint32_t(payload.size()));
  frame.insert(frame.end(), payload.begin(), payload.end());

  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_SetInfoFrameCallBack_V2(kPort, callback, &seen), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_EQ(PLIVEX_InputData(kPort, frame.data(), uint32_t(frame.size())), 1);
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard lock(seen.mutex);
    return seen.kind == 4;
  }));
  std::lock_guard lock(seen.mutex);
  EXPECT_EQ(seen.value, 7);
  EXPECT_EQ(seen.data, std::vector<uint8_t>(payload.begin() + 2, payload.end()));
  releasePort(kPort);
}

}  // namespace

namespace {

// A playback input waiting for the decoder to make room gives up when the
// port stops, instead of holding the stop back.
TEST(StreamPortTest, StopReleasesAnInputWaitingForRoom) {
  constexpr int kPort = 16;
  const auto& once = privateStream(framehead::VideoCodec::H264, false);
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 1), 1);
  ASSERT_EQ(PLIVEX_SetStreamOpenMode(kPort, PLIVEX_STREAM_PLAYBACK), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_EQ(PLIVEX_Pause(kPort, 1), 1);
  constexpr size_t kPiece = 16384;
  std::atomic<bool> refused{false};
  std::atomic<size_t> taken{0};
  std::thread input([&] {
    // The round limit ends the thread even if no input is ever refused; the check of the flag
    // after the join then tells the two endings apart.
    for (int round = 0; round < 100 && !refused; ++round)
      for (size_t at = 0; at < once.size() && !refused; at += kPiece) {
        const size_t n = std::min<size_t>(kPiece, once.size() - at);
        if (PLIVEX_InputData(kPort, once.data() + at, uint32_t(n)))
          taken += n;
        else
          refused = true;
      }
  });
  // Most of the smallest buffer (64 KiB) is taken: the input soon waits for room.
  const bool filled = waitFor([&] { return taken.load() >= 40 * 1024; });
  // The result is kept rather than asserted here: an ASSERT returning before the join would
  // destroy a running std::thread, which ends the whole process. The check of the fill waits for
  // the same reason.
  const int stopped = PLIVEX_Stop(kPort);
  input.join();
  ASSERT_TRUE(filled) << taken.load();
  EXPECT_EQ(stopped, 1);
  EXPECT_TRUE(refused);
  EXPECT_EQ(statsOf(kPort).dropped, 0u);
  const uint8_t byte = 0;
  EXPECT_EQ(PLIVEX_InputData(kPort, &byte, 1), 0);  // stopped: no input until it plays again
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_ORDER);
  releasePort(kPort);
}

}  // namespace

namespace {

// With a fluency level a live port paces its last few pictures at the frame
// rate instead of showing them at once; nothing is lost either way.
TEST(StreamPortTest, FluencyPacesLivePicturesWithoutLosingAny) {
  constexpr int kPort = 17;
  StalledSurface surface;
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  // A level out of range is refused with a parameter error, and the port still accepts a valid one
  // afterwards.
  EXPECT_EQ(PLIVEX_SetFluency(kPort, 99), 0);
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_PARAMETER);
  ASSERT_EQ(PLIVEX_SetFluency(kPort, 3), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&surface)), 1);
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, false), 65536));
  const uint64_t frames = uint64_t(smallSpec().frames);
  // One less than all: each newer picture takes the place of one not yet shown, and the last has
  // no successor to replace it.
  ASSERT_TRUE(waitFor([&] { return statsOf(kPort).skipped == frames - 1; })) << statsOf(kPort).skipped;
  EXPECT_EQ(statsOf(kPort).decoded, frames);
  EXPECT_EQ(statsOf(kPort).dropped, 0u);
  releasePort(kPort);
  // Set back by hand so that the level can't carry over to a later use of this port number.
  PLIVEX_SetFluency(kPort, 0);
}

// Paced by their arrival, the pictures of a live port with a fluency level
// all reach the surface, in the order they came.
TEST(StreamPortTest, FluencyShowsEveryLivePictureInItsOrder) {
  constexpr int kPort = 18;
  app();
  plivex::SoftwareSurface surface;
  surface.resize(160, 120);
  surface.show();
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_SetFluency(kPort, 4), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&surface)), 1);
  // Small pieces: each picture arrives with a time of its own.
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, false), 997));
  const uint64_t frames = uint64_t(smallSpec().frames);
  const auto slot = plivex::PortRegistry::instance().port(kPort)->slot();
  // Publishing comes before showing, so this wait covers the decoder's side and the next one the
  // surface's.
  ASSERT_TRUE(waitFor([&] { return slot->published() == frames; })) << slot->published();
  ASSERT_TRUE(waitFor([&] { return statsOf(kPort).presented + statsOf(kPort).skipped == frames; }));
  EXPECT_EQ(statsOf(kPort).decoded, frames);
  EXPECT_EQ(statsOf(kPort).dropped, 0u);
  // Indexes start at 0, so the last of 30 pictures would be number 29.
  EXPECT_EQ(slot->latest().index, int64_t(frames) - 1);
  const auto timings = slot->timings();
  ASSERT_FALSE(timings.empty());
  // Equal times are allowed, since one input block can complete more than one picture.
  for (size_t i = 1; i < timings.size(); ++i) EXPECT_LE(timings[i - 1].inputNs, timings[i].inputNs) << i;
  releasePort(kPort);
  PLIVEX_SetFluency(kPort, 0);
}

}  // namespace

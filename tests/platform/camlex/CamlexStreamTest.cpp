// Live video: the RTSP stream read with libavformat and handed out as private
// frames whose headers carry the announced codec and size, decodable,
// stopped promptly even while a read is blocked, and opened again when the
// connection breaks.
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <chrono>
#include <cstring>

#include "CamlexTestBase.h"
#include "FrameCollector.h"
#include "RealPlay.h"
#include "WaitFor.h"

namespace {

using framehead::FrameKind;
using framehead::VideoCodec;

// Runs the library's real-play calls against the simulated camera and checks both what reaches the
// callback and what the camera sees of its connections. The library tests log in first, start
// plays on the returned handle and wait for a condition rather than sleep, because frames arrive
// while the test body runs on. The collector and the camera's count of playing streams are the two
// sides compared: one shows deliveries, the other whether a connection is open. Derived fixtures
// change only the camera's configuration, which the base set-up reads before the test body starts.
class CamlexStreamTest : public CamlexTestBase {
 protected:
  // Returns the play's handle, or 0 when the start is refused, with the reason left in
  // CAMLEX_GetLastError. Every play started here delivers into the one collector, so a test with
  // two plays tells their frames apart by CollectedFrame::play.
  int32_t startPlay(int32_t handle, int channel, int stream) {
    CamlexClientInfo client{};
    client.channel = channel;
    client.stream = stream;
    return CAMLEX_RealPlayStart(handle, client, &FrameCollector::onData, &collector);
  }

  // The library holds a bare pointer to this object as the callback's user value. It must outlive
  // the plays, which holds because the base TearDown calls CAMLEX_Cleanup before googletest
  // destroys the fixture.
  FrameCollector collector;
};

// The stream number to ask for, and what the headers of its key frames must then say.
struct StreamCase {
  int stream;
  VideoCodec codec;
  int width, height, fps;
};

TEST_F(CamlexStreamTest, FramesCarryTheAnnouncedCodecAndSizeAndDecode) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  for (const StreamCase& c :
       {StreamCase{0, VideoCodec::H264, 640, 360, 25}, StreamCase{1, VideoCodec::H265, 320, 184, 15}}) {
    SCOPED_TRACE(c.stream);
    // Both cases share the collector. Without this the second case would find the first play's
    // frames at the front, and the check of the play handle would fail.
    collector.clear();
    const int32_t play = startPlay(handle, 0, c.stream);
    ASSERT_GT(play, 0) << CAMLEX_GetLastError();
    // Two key frames mean that a whole group of pictures, delta frames included, has arrived. It
    // also means that frames.front() below is never called on an empty vector.
    ASSERT_TRUE(kelmtest::waitFor([&] { return collector.keyFrames() >= 2; }));
    ASSERT_GT(CAMLEX_RealPlayStop(play), 0);
    const auto frames = collector.frames();

    // The first frame is a key frame; video frames before it are dropped.
    framehead::FrameHeader first;
    ASSERT_TRUE(framehead::parseHeader(frames.front().bytes.data(), frames.front().bytes.size(), first));
    EXPECT_EQ(first.kind, FrameKind::KeyFrame);
    int audio = 0;
    std::vector<CollectedFrame> video;
    for (const CollectedFrame& f : frames) {
      framehead::FrameHeader h;
      ASSERT_TRUE(framehead::parseHeader(f.bytes.data(), f.bytes.size(), h));
      EXPECT_EQ(f.play, play);
      EXPECT_EQ(f.info.infoKind, CAMLEX_INFO_PRIVATE_FRAME);
      EXPECT_EQ(f.info.progressDone, 0);
      EXPECT_EQ(f.info.progressTotal, 0);
      EXPECT_EQ(f.info.frameKind, int(h.kind));
      // Header and payload fill the delivered buffer exactly, so a missing tail and stray bytes
      // after the payload both fail here.
      EXPECT_EQ(h.headerSize + h.payloadLength, f.bytes.size());
      if (h.kind == FrameKind::Audio) {
        EXPECT_EQ(h.audioCodec, framehead::kAudioCodecAlaw);
        ++audio;
        continue;
      }
      video.push_back(f);
      // Codec, size and rate are compared on key frames only; delta frames are checked through the
      // decoder below.
      if (h.kind == FrameKind::KeyFrame) {
        EXPECT_EQ(h.codec, c.codec);
        EXPECT_EQ(int(h.width), c.width);
        EXPECT_EQ(int(h.height), c.height);
        EXPECT_EQ(int(h.frameRate), c.fps);
        EXPECT_EQ(f.info.width, c.width);
        EXPECT_EQ(f.info.height, c.height);
      }
    }
    EXPECT_GT(audio, 0);
    const DecodeResult decoded = decodeFrames(video, c.codec);
    EXPECT_FALSE(decoded.errors);
    // One picture per video frame: a picture split over two frames, or two pictures merged into
    // one, would make the counts differ even if the decoder reported no error.
    EXPECT_EQ(decoded.pictures, static_cast<int>(video.size()));
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
  }
}

TEST_F(CamlexStreamTest, BadChannelsAndHandlesAreRefused) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  // The valid channel is 0, so 1 is the first number past the end and -1 below lies before the
  // start.
  EXPECT_EQ(startPlay(handle, 1, 0), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_PARAM);
  EXPECT_EQ(startPlay(handle, -1, 0), 0);
  EXPECT_EQ(startPlay(handle + 100, 0, 0), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_INVALID_HANDLE);
  EXPECT_EQ(CAMLEX_RealPlayStop(12345), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_INVALID_HANDLE);
  // A stream number past the channel's profiles falls back to its smallest picture.
  const int32_t play = startPlay(handle, 0, 7);
  ASSERT_GT(play, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return collector.keyFrames() >= 1; }));
  // The profiles measure 640x360 and 320x184, that is 230400 against 58880 pixels, so stream 7
  // must end up on the H.265 one. The first frame can be asked for its codec because delivery
  // begins with a key frame.
  EXPECT_EQ(collector.frames().front().info.codec, int(VideoCodec::H265));
  EXPECT_EQ(CAMLEX_ChannelRefresh(handle, 0, 0), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_NOT_SUPPORTED);
}

TEST_F(CamlexStreamTest, StopEndsABlockedReadPromptly) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  const int32_t play = startPlay(handle, 0, 0);
  ASSERT_GT(play, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return collector.count() >= 5; }));
  camera->setStreamsFrozen(true);
  // Once the client has taken what was sent (the parser keeps the last
  // picture until the next one starts), its reader waits inside libavformat.
  const long long sent = camera->sentVideoFrames();
  // The sent count is read after the freeze, so the target stands still. Each comparison adds 0 or
  // 1: with 12 pictures sent, the wait ends once 11 video frames have been collected.
  ASSERT_TRUE(kelmtest::waitFor([&] {
    long long video = 0;
    for (const auto& f : collector.frames()) video += f.info.frameKind != 0xFA;
    return video >= sent - 1;
  }));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_GT(CAMLEX_RealPlayStop(play), 0);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // Without the interrupt the read would only end at the stall time-out.
  EXPECT_LT(elapsed, std::chrono::milliseconds(camlex::RealPlay::kStallTimeoutMs / 2));
  // The connection is gone and nothing more is delivered.
  const size_t after = collector.count();
  // The count is taken before the streams thaw, so a play that was still connected would receive
  // new pictures and raise it. The comparison comes only after the camera has seen the connection
  // close.
  camera->setStreamsFrozen(false);
  ASSERT_TRUE(kelmtest::waitFor([&] { return camera->playingStreams() == 0; }));
  EXPECT_EQ(collector.count(), after);
}

TEST_F(CamlexStreamTest, ABrokenStreamIsOpenedAgain) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  const int32_t play = startPlay(handle, 0, 0);
  ASSERT_GT(play, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return collector.keyFrames() >= 1; }));
  camera->dropStreams();
  // Checked at once, so that the wait below cannot be satisfied by the old connection.
  ASSERT_EQ(camera->playingStreams(), 0);
  // Drops the first connection's key frames, which would otherwise meet half of the next
  // condition.
  collector.clear();
  // A new connection, and pictures again.
  ASSERT_TRUE(kelmtest::waitFor([&] { return camera->playingStreams() == 1 && collector.keyFrames() >= 1; }));
  // The handle from the first start is still valid: reopening happens inside the play and gives
  // the caller no new handle.
  EXPECT_GT(CAMLEX_RealPlayStop(play), 0);
}

TEST_F(CamlexStreamTest, LogoutAndCleanupEndTheirPlays) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  const int32_t a = startPlay(handle, 0, 0);
  const int32_t b = startPlay(handle, 0, 1);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  // Both connections must be up before the logout, or it would have less to end than the test
  // means to show.
  ASSERT_TRUE(kelmtest::waitFor([&] { return camera->playingStreams() == 2; }));
  EXPECT_GT(CAMLEX_Logout(handle), 0);
  const size_t after = collector.count();
  // The logout has already ended this play, so its handle is no longer known and the stop returns
  // 0.
  EXPECT_EQ(CAMLEX_RealPlayStop(a), 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return camera->playingStreams() == 0; }));
  EXPECT_EQ(collector.count(), after);

  const int32_t again = login();
  ASSERT_GT(startPlay(again, 0, 0), 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return camera->playingStreams() == 1; }));
  // No stop or logout comes first, so cleanup alone has to end the running play. TearDown calls it
  // a second time.
  CAMLEX_Cleanup();
  const size_t final = collector.count();
  ASSERT_TRUE(kelmtest::waitFor([&] { return camera->playingStreams() == 0; }));
  EXPECT_EQ(collector.count(), final);
}

// A play stopped from inside its own callback.
struct SelfStopper {
  // Atomic because the callback increments it while the test body polls it.
  std::atomic<int> calls{0};
  static int onData(int32_t play, const CamlexFrameInfo*, const uint8_t*, uint32_t, void* user) {
    auto* self = static_cast<SelfStopper*>(user);
    // The post-increment lets only the first call stop the play. A later call would still be
    // counted, which is how the test notices a delivery after the stop.
    if (self->calls++ == 0) CAMLEX_RealPlayStop(play);
    return 0;
  }
};

TEST_F(CamlexStreamTest, ACallbackMayStopItsOwnPlay) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  SelfStopper stopper;
  CamlexClientInfo client{};
  ASSERT_GT(CAMLEX_RealPlayStart(handle, client, &SelfStopper::onData, &stopper), 0);
  // Waiting for the connection to close as well gives a wrongly continued play time to call again
  // before the count is compared with 1. The stopper is a local, so the play has to be over before
  // the test returns.
  ASSERT_TRUE(kelmtest::waitFor([&] { return stopper.calls.load() >= 1 && camera->playingStreams() == 0; }));
  EXPECT_EQ(stopper.calls.load(), 1);
}

// The device announces a stream address on another host: the stream is still
// read from the device the user logged in to, and the credentials go nowhere else.
class CamlexForeignStreamHostTest : public CamlexStreamTest {
  onvifsim::SimConfig cameraConfig() override {
    auto config = CamlexStreamTest::cameraConfig();
    // This host lies in a range reserved for documentation, so a client that followed the
    // announced address would get no pictures.
    config.streamUriHost = "192.0.2.1";
    return config;
  }
};

TEST_F(CamlexForeignStreamHostTest, StreamsFromTheLoginHost) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  ASSERT_GT(startPlay(handle, 0, 0), 0) << CAMLEX_GetLastError();
  EXPECT_TRUE(kelmtest::waitFor([&] { return collector.keyFrames() >= 1; }));
}

class CamlexStreamPasswordTest : public CamlexStreamTest {
  onvifsim::SimConfig cameraConfig() override {
    auto config = CamlexStreamTest::cameraConfig();
    // Only the RTSP side gets the other password; the ONVIF login still succeeds with the usual
    // one, so the failure falls on the start of the play.
    config.rtspPassword = "another";
    return config;
  }
};

TEST_F(CamlexStreamPasswordTest, ARefusedStreamLoginFailsTheStart) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  EXPECT_EQ(startPlay(handle, 0, 0), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_PASSWORD);
  // Shows that the camera itself turned the login down, rather than the client failing before it
  // asked.
  EXPECT_GT(camera->refusedStreamLogins(), 0);
}

// ffmpeg's own RTSP client reads the simulator's streams too.
TEST_F(CamlexStreamTest, FfprobeReadsTheSimulatorsStreams) {
  const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
  if (ffprobe.isEmpty()) GTEST_SKIP() << "ffprobe is not installed (scripts/install-deps.sh installs it)";
  struct Case {
    const char* profile;
    const char* expected;
    bool forceTcp;
  };
  for (const Case& c : {Case{"profile_main", "h264,640,360", true}, Case{"profile_sub", "hevc,320,184", true},
                        Case{"profile_main", "h264,640,360", false}}) {
    SCOPED_TRACE(c.profile);
    // The setters take the password as plain text and FullyEncoded escapes it on output, an @
    // becoming %40 for example. Joined by hand, its reserved characters would break the address
    // apart.
    QUrl url;
    url.setScheme("rtsp");
    url.setHost("127.0.0.1");
    url.setPort(camera->rtspPort());
    url.setPath(QString("/media/") + c.profile);
    url.setUserName(kUser);
    url.setPassword(kPassword);
    QStringList args{"-v", "error"};
    if (c.forceTcp)
      args << "-rtsp_transport"
           << "tcp";
    // With p=0 the csv writer leaves out the section name, so the output is just the values, such
    // as h264,640,360 and a newline that trimmed() removes.
    args << "-select_streams"
         << "v:0"
         << "-show_entries"
         << "stream=codec_name,width,height"
         << "-of"
         << "csv=p=0" << url.toString(QUrl::FullyEncoded);
    QProcess probe;
    probe.start(ffprobe, args);
    ASSERT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toStdString(), c.expected);
  }
}

}  // namespace

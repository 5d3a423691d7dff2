// A channel fed with a camera-like private stream, or with devicesim's live
// stream through the device SDK, shows pictures in a video surface and hands
// the program's draw callback the picture size, frame rate and bit rate of
// the last second.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <mutex>

#include "GivenSurface.h"
#include "MediaTestSupport.h"
#include "WaitFor.h"
#include "devicesim/DeviceSim.h"
#include "media/CDecodeSoftChannel.h"
#include "plivex/FrameSlot.h"
#include "plivex/PlivexApi.h"
#include "plivex/SoftwareSurface.h"
#include "store/CDataCenter.h"
#include "vornet/KestoSdk.h"

namespace {

using kelmtest::waitFor;
using media::CDecodeSoftChannel;

struct DrawSeen {
  std::mutex mutex;
  int calls = 0;
  int port = -1, width = 0, height = 0, frameRate = 0, bitRate = 0;
  void* painter = nullptr;
  void* surface = nullptr;
  int callsNow() {
    std::lock_guard lock(mutex);
    return calls;
  }
};

void onDraw(int port, void* painter, void* surface, int width, int height, int frameRate, int bitRate,
            void* user) {
  auto* seen = static_cast<DrawSeen*>(user);
  std::lock_guard lock(seen->mutex);
  ++seen->calls;
  seen->port = port;
  seen->painter = painter;
  seen->surface = surface;
  seen->width = width;
  seen->height = height;
  seen->frameRate = frameRate;
  seen->bitRate = bitRate;
}

class ChannelPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mediatest::app();
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    m_surface = std::make_unique<plivex::SoftwareSurface>();
    m_surface->resize(320, 240);
    m_surface->show();
    m_given = std::make_unique<enginetest::GivenSurface>(m_surface.get());
  }
  void TearDown() override { CDataCenter::UnInstance(); }

  // Feeds frames [from, to) of the stream, one block per frame.
  uint64_t feed(CDecodeSoftChannel& channel, size_t from, size_t to) {
    uint64_t bytes = 0;
    for (size_t i = from; i < to && i < m_frames.size(); ++i) {
      EXPECT_TRUE(channel.InputData(0, m_frames[i].data(), uint32_t(m_frames[i].size()), 0, 0, 0, 0));
      bytes += m_frames[i].size();
    }
    return bytes;
  }

  QTemporaryDir m_home;
  std::unique_ptr<plivex::SoftwareSurface> m_surface;  // after the application
  std::unique_ptr<enginetest::GivenSurface> m_given;   // before the surface goes
  std::vector<std::vector<uint8_t>> m_frames =
      mediatest::framesOf(mediatest::privateStream(framehead::VideoCodec::H264));
};

TEST_F(ChannelPlayTest, PicturesReachTheSurfaceAndTheDrawCallbackGetsTheRates) {
  constexpr int kPort = 5;
  DrawSeen seen;
  CDataCenter::Instance()->callbacks().registerCallback(0, 0, &onDraw, &seen);

  std::atomic<uint32_t> tick{50000};
  CDecodeSoftChannel channel(kPort);
  channel.setTickSource([&] { return tick.load(); });
  channel.SetPlayWnd(static_cast<plivex::IVideoSurface*>(m_surface.get()));
  ASSERT_TRUE(channel.SetPortMode(1));
  ASSERT_TRUE(channel.open(0, 0, 1));
  ASSERT_TRUE(channel.StartPreview(0));

  const size_t half = m_frames.size() / 2;
  uint64_t bytes = feed(channel, 0, half);
  ASSERT_TRUE(waitFor([&] { return seen.callsNow() > 0 && m_surface->convertedCount() > 0; }));
  {
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.port, kPort);
    EXPECT_NE(seen.painter, nullptr);
    EXPECT_EQ(seen.surface, static_cast<void*>(static_cast<plivex::IVideoSurface*>(m_surface.get())));
    EXPECT_EQ(seen.width, 1920) << "before a frame-buffer size the callback gets 1920 x 1080";
    EXPECT_EQ(seen.height, 1080);
    EXPECT_EQ(seen.frameRate, 0) << "no second has passed yet";
  }

  // One second later on the channel's clock the window closes at the next paint.
  tick += 1000;
  channel.SetFrameBufferSize(0, 0, 0, 640, 480, 0, 0);
  bytes += feed(channel, half, m_frames.size());
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard lock(seen.mutex);
    return seen.frameRate > 0;
  }));
  std::lock_guard lock(seen.mutex);
  EXPECT_EQ(seen.bitRate, int(bytes * 8 / 1024)) << "kbit of everything fed within the one second";
  EXPECT_GE(seen.frameRate, 1);
  EXPECT_LE(seen.frameRate, int(mediatest::streamSpec(framehead::VideoCodec::H264).frames));
  EXPECT_EQ(seen.width, 640);
  EXPECT_EQ(seen.height, 480);
  EXPECT_TRUE(channel.Stop(0, 0));
  EXPECT_TRUE(channel.close(0));
}

TEST_F(ChannelPlayTest, PortsFrom256OnHaveNoDrawCallback) {
  constexpr int kPort = 260;
  DrawSeen seen;
  CDecodeSoftChannel channel(kPort);
  channel.SetPlayWnd(static_cast<plivex::IVideoSurface*>(m_surface.get()));
  ASSERT_TRUE(channel.open(0, 0, 1));
  ASSERT_TRUE(channel.StartPreview(0));
  EXPECT_EQ(channel.SetCallBackType(CDecodeSoftChannel::kCallbackDraw, &onDraw, &seen), 1);
  feed(channel, 0, m_frames.size());
  PLIVEX_FrameStats stats{};
  ASSERT_TRUE(waitFor([&] {
    PLIVEX_GetFrameStats(kPort, &stats);
    return stats.presented > 0 && m_surface->convertedCount() > 0;
  }));
  EXPECT_EQ(seen.callsNow(), 0);
  channel.Stop(0, 0);
  channel.close(0);
}

// A page closes while a request to play into one of its windows is still
// queued: the program takes the surface back and destroys it, and the late
// play leaves it alone (under ASan a touch of the freed widget fails here).
TEST_F(ChannelPlayTest, APlayIntoASurfaceTakenBackAndDestroyedFailsWithoutTouchingIt) {
  constexpr int kPort = 6;
  CDecodeSoftChannel channel(kPort);
  auto gone = std::make_unique<plivex::SoftwareSurface>();
  auto given = std::make_unique<enginetest::GivenSurface>(gone.get());
  channel.SetPlayWnd(given->handle());
  ASSERT_TRUE(channel.open(0, 0, 1));
  given.reset();
  gone.reset();
  EXPECT_FALSE(channel.StartPreview(0));
  channel.Stop(0, 0);

  // The same port plays into a surface still given.
  channel.SetPlayWnd(m_given->handle());
  ASSERT_TRUE(channel.StartPreview(0));
  feed(channel, 0, m_frames.size());
  EXPECT_TRUE(waitFor([&] { return m_surface->convertedCount() > 0; }));
  channel.Stop(0, 0);
  channel.close(0);
}

// The live road from a device: devicesim's stream through the device SDK into
// a channel, pictures in the surface, and the draw callback with the frame
// rate and bit rate the device really sends.
class DeviceStreamPlayTest : public ChannelPlayTest {
 protected:
  void SetUp() override {
    ChannelPlayTest::SetUp();
    std::string error;
    kelmtest::DeviceSim::Options options;
    options.main = "352x288@25:noaudio";
    ASSERT_TRUE(m_sim.start(options, &error)) << error;
    ASSERT_NE(KESTO_Init(nullptr, nullptr), 0);
    KESTO_SetConnectSettings(kConnectTimeoutMs, 1);
    SdkDeviceInfo info{};
    int loginError = 0;
    m_login =
        KESTO_Login("127.0.0.1", m_sim.devicePort(1), "admin", "", &info, &loginError, KESTO_LOGIN_DIRECT);
    ASSERT_GT(m_login, 0) << loginError;
  }
  void TearDown() override {
    KESTO_Cleanup();  // no data callback runs after it: the channel may go
    m_channel.reset();
    m_sim.stop();
    ChannelPlayTest::TearDown();
  }

  // The SDK's data thread hands every block to the channel, as a real-play session does.
  struct Feed {
    CDecodeSoftChannel* channel = nullptr;
    std::atomic<uint64_t> bytes{0};
    std::atomic<int64_t> firstNs{0}, lastNs{0};
  };
  static int onData(int32_t, int32_t kind, const uint8_t* buffer, uint32_t size, void* user) {
    auto* feed = static_cast<Feed*>(user);
    if (kind != KESTO_DATA_PRIVATE_FRAME) return 1;
    const int64_t now = plivex::monotonicNs();
    int64_t none = 0;
    feed->firstNs.compare_exchange_strong(none, now);
    feed->lastNs = now;
    feed->bytes += size;
    feed->channel->InputData(0, buffer, size, 0, 0, 0, 0);
    return 1;
  }

  // Short enough that a device that does not answer fails fast.
  static constexpr int kConnectTimeoutMs = 1500;
  kelmtest::DeviceSim m_sim;
  int32_t m_login = 0;
  std::unique_ptr<CDecodeSoftChannel> m_channel;
  Feed m_feed;
};

TEST_F(DeviceStreamPlayTest, ADeviceStreamShowsInTheSurfaceWithItsFrameAndBitRate) {
  constexpr int kPort = 7;
  DrawSeen seen;
  CDataCenter::Instance()->callbacks().registerCallback(0, 0, &onDraw, &seen);
  m_channel = std::make_unique<CDecodeSoftChannel>(kPort);
  CDecodeSoftChannel& channel = *m_channel;
  channel.SetPlayWnd(static_cast<plivex::IVideoSurface*>(m_surface.get()));
  ASSERT_TRUE(channel.open(0, 0, 1));
  ASSERT_TRUE(channel.StartPreview(0));
  Feed& feed = m_feed;
  feed.channel = &channel;
  SdkRealPlayClient client{0, 0, {}};
  const int32_t play = KESTO_RealPlayStart(m_login, &client);
  ASSERT_GT(play, 0);
  ASSERT_NE(KESTO_SetRealDataCallback(play, &DeviceStreamPlayTest::onData, &feed), 0);

  // The first one-second window closes at a paint after a second of stream.
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard lock(seen.mutex);
    return seen.frameRate > 0 && seen.bitRate > 0;
  }));
  EXPECT_GT(m_surface->convertedCount(), 0u);
  const double seconds = double(feed.lastNs - feed.firstNs) / 1e9;
  const double sentKbps = double(feed.bytes) * 8 / 1024 / std::max(seconds, 0.001);
  KESTO_RealPlayStop(play, 0);
  std::lock_guard lock(seen.mutex);
  EXPECT_EQ(seen.port, kPort);
  EXPECT_EQ(seen.width, 1920) << "the frame-buffer size before SetFrameBufferSize";
  EXPECT_EQ(seen.height, 1080);
  // The device sends 25 pictures a second; paints come when the GUI thread gets to them.
  EXPECT_GE(seen.frameRate, 10);
  EXPECT_LE(seen.frameRate, 40);
  EXPECT_GT(seen.bitRate, sentKbps / 2) << "sent " << sentKbps << " kbit/s";
  EXPECT_LT(seen.bitRate, sentKbps * 2) << "sent " << sentKbps << " kbit/s";
  EXPECT_TRUE(channel.Stop(0, 0));
  EXPECT_TRUE(channel.close(0));
}

}  // namespace

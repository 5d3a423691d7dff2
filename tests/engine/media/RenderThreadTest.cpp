// The fisheye render thread's parts that need no OpenGL: the probe's version
// rule, the command queue, the picture hand-over, the information frames
// that start and stop the thread, and the decode channel's hand-off (the
// thread made by the first picture, released by Stop with the player
// drawing again). The drawing itself: FisheyeRenderTest (under Xvfb).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <thread>
#include <vector>

#include "MediaTestSupport.h"
#include "WaitFor.h"
#include "framehead/InfoFrame.h"
#include "media/CDecodeSoftChannel.h"
#include "media/COpenGLThread.h"
#include "media/GlExtensions.h"
#include "media/LatestPicture.h"
#include "media/RenderQueue.h"
#include "plivex/PlivexApi.h"
#include "store/CDataCenter.h"
#include "store/SharedValues.h"

namespace {

using kelmtest::waitFor;
using media::COpenGLThread;
using media::LatestPicture;
using media::RenderCommand;
using media::RenderQueue;

TEST(OpenGlProbeTest, AnswersByTheShadingLanguageVersion) {
  struct Case {
    const char* version;
    bool accepted;
  };
  const Case cases[] = {
      {"1.20", false},
      {"1.30 NVIDIA via Cg compiler", false},
      {"1.50", true},
      {"3.30", true},
      {"4.50", true},
      {"4.60 NVIDIA", true},
      {"1.5", false},  // shorter than a version
      {"", false},
      {"OpenGL ES GLSL ES 1.00", false},
      {"OpenGL ES GLSL ES 3.00", true},
      {"OpenGL ES GLSL ES 3.20", true},
      {"OpenGL ES GLSL ES ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(media::shadingVersionAccepted(c.version), c.accepted) << c.version;
}

TEST(RenderQueueTest, KeepsOrderPutsTheStopFirstAndCoalescesDraws) {
  RenderQueue queue;
  queue.post({COpenGLThread::kCreate});
  queue.post({COpenGLThread::kDrawPicture});
  queue.post({COpenGLThread::kRedraw});  // a draw is waiting: nothing more
  queue.post({COpenGLThread::kTouch, 2, 10, 20, 0});
  queue.postFirst({COpenGLThread::kRelease});
  std::vector<RenderCommand> taken;
  RenderCommand c;
  while (queue.take(c, std::chrono::milliseconds(0))) taken.push_back(c);
  ASSERT_EQ(taken.size(), 4u);
  EXPECT_EQ(taken[0].code, COpenGLThread::kRelease);
  EXPECT_EQ(taken[1].code, COpenGLThread::kCreate);
  EXPECT_EQ(taken[2].code, COpenGLThread::kDrawPicture);
  EXPECT_EQ(taken[3].code, COpenGLThread::kTouch);
  EXPECT_EQ(taken[3].b, 10);
  EXPECT_EQ(taken[3].c, 20);
  // Once the draw was taken, the next one queues again.
  queue.post({COpenGLThread::kRedraw});
  EXPECT_FALSE(queue.empty());
  queue.clear();
  EXPECT_TRUE(queue.empty());
  queue.post({COpenGLThread::kRedraw});
  EXPECT_TRUE(queue.take(c, std::chrono::milliseconds(0)));
  EXPECT_FALSE(queue.take(c, std::chrono::milliseconds(5)));
}

TEST(RenderQueueTest, ATakerWakesForAPostFromAnotherThread) {
  RenderQueue queue;
  std::thread poster([&] { queue.post({COpenGLThread::kResize}); });
  RenderCommand c;
  EXPECT_TRUE(queue.take(c, std::chrono::milliseconds(20000)));
  EXPECT_EQ(c.code, COpenGLThread::kResize);
  poster.join();
}

TEST(LatestPictureTest, CopiesTheNewestPictureAndRefusesBadOnes) {
  constexpr int kWidth = 32, kHeight = 18, kPad = 8;
  const int yStride = kWidth + kPad, uvStride = kWidth / 2 + kPad;
  std::vector<uint8_t> y(size_t(yStride) * kHeight, 0xEE), u(size_t(uvStride) * kHeight / 2, 0x11),
      v(u.size(), 0x22);
  for (int row = 0; row < kHeight; ++row)
    for (int x = 0; x < kWidth; ++x) y[size_t(row * yStride + x)] = uint8_t(row);
  const intptr_t size = intptr_t(kWidth) << 16 | kHeight;
  LatestPicture latest;
  LatestPicture::Picture out;
  EXPECT_FALSE(latest.take(out));
  struct Bad {
    const char* why;
    intptr_t size;
    int32_t yStride, uvStride;
    bool nullPlane;
  };
  const Bad bad[] = {
      {"too small", intptr_t(8) << 16 | 8, yStride, uvStride, false},
      {"too large", intptr_t(9000) << 16 | kHeight, 9000, 4500, false},
      {"luma line short", size, kWidth - 1, uvStride, false},
      {"chroma line short", size, yStride, kWidth / 2 - 1, false},
      {"missing plane", size, yStride, uvStride, true},
  };
  for (const Bad& b : bad)
    EXPECT_FALSE(
        latest.put(y.data(), b.nullPlane ? nullptr : u.data(), v.data(), b.size, b.yStride, b.uvStride))
        << b.why;
  EXPECT_FALSE(latest.take(out));

  ASSERT_TRUE(latest.put(y.data(), u.data(), v.data(), size, yStride, uvStride));
  y[0] = 99;  // a newer picture replaces the one not yet taken
  ASSERT_TRUE(latest.put(y.data(), u.data(), v.data(), size, yStride, uvStride));
  ASSERT_TRUE(latest.take(out));
  EXPECT_EQ(out.width, kWidth);
  EXPECT_EQ(out.height, kHeight);
  EXPECT_EQ(out.sizeWord(), size);
  ASSERT_EQ(out.y.size(), size_t(kWidth * kHeight));  // packed: no padding
  EXPECT_EQ(out.y[0], 99);
  EXPECT_EQ(out.y[size_t(5 * kWidth + 3)], 5);
  EXPECT_EQ(out.u, std::vector<uint8_t>(size_t(kWidth / 2 * kHeight / 2), 0x11));
  EXPECT_FALSE(latest.take(out));
}

// Information frames of a port, as the player hands them on.
std::vector<uint8_t> fisheyeInfo(int8_t kind) {
  const auto info = framehead::makeFisheyeInfo(kind, {100, -200, 3700, 190, 15});
  return std::vector<uint8_t>(info.begin(), info.end());
}

int32_t renderOption(int port) {
  int32_t value = -1;
  PLIVEX_GetPortOption(port, PLIVEX_OPTION_RENDER, &value);
  return value;
}

class RenderThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { mediatest::app(); }
  void TearDown() override {
    const int32_t on = 1;
    PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &on);
  }
  static constexpr int kPort = 41;
};

TEST_F(RenderThreadTest, AFisheyeLensStartsTheThreadAndNoneStopsIt) {
  COpenGLThread thread(kPort, nullptr);
  EXPECT_FALSE(thread.isRunning());
  // Another port's frame, a frame cut short and an unknown kind change nothing.
  const std::vector<uint8_t> fisheye = fisheyeInfo(framehead::kFisheyeCircle);
  thread.onInfoFrame(kPort + 1, 0, framehead::kInfoKindFisheye, fisheye.data(), int(fisheye.size()));
  thread.onInfoFrame(-1, 0, framehead::kInfoKindFisheye, fisheye.data(), int(fisheye.size()));
  thread.onInfoFrame(kPort, 0, framehead::kInfoKindFisheye, fisheye.data(), int(fisheye.size()) - 1);
  thread.onInfoFrame(kPort, 0, 5, fisheye.data(), int(fisheye.size()));
  EXPECT_FALSE(thread.isRunning());
  EXPECT_EQ(renderOption(kPort), 1);

  thread.onInfoFrame(kPort, 0, framehead::kInfoKindFisheye, fisheye.data(), int(fisheye.size()));
  EXPECT_TRUE(thread.isRunning());
  EXPECT_EQ(renderOption(kPort), 0) << "the player stops drawing the window";
  // The same lens again keeps it running.
  thread.onInfoFrame(kPort, 0, framehead::kInfoKindFisheye, fisheye.data(), int(fisheye.size()));
  EXPECT_TRUE(thread.isRunning());

  const std::vector<uint8_t> none = fisheyeInfo(framehead::kFisheyeNone);
  thread.onInfoFrame(kPort, 0, framehead::kInfoKindFisheye, none.data(), int(none.size()));
  EXPECT_FALSE(thread.isRunning()) << "stopped and waited for";
  EXPECT_EQ(renderOption(kPort), 1) << "the player draws again";
}

TEST_F(RenderThreadTest, StopWaitsForTheThreadAndDestroyingARunningOneStopsIt) {
  const std::vector<uint8_t> fisheye = fisheyeInfo(framehead::kFisheyeFullWidth);
  {
    auto thread = std::make_unique<COpenGLThread>(kPort, nullptr);
    thread->onInfoFrame(kPort, 0, framehead::kInfoKindFisheye, fisheye.data(), int(fisheye.size()));
    ASSERT_TRUE(thread->isRunning());
    thread->StopRender(kPort);
    EXPECT_FALSE(thread->isRunning());
    EXPECT_FALSE(thread->hasRenderer());
    // A stopped thread starts again.
    thread->StartRender(kPort, nullptr);
    EXPECT_TRUE(thread->isRunning());
  }  // destroyed while running: stops and waits (no abort for a running QThread)
  COpenGLThread again(kPort, nullptr);
  again.onInfoFrame(kPort, 0, framehead::kInfoKindFisheye, fisheye.data(), int(fisheye.size()));
  EXPECT_TRUE(again.isRunning());
}

TEST_F(RenderThreadTest, GesturesAndPicturesWithoutARendererAreDropped) {
  COpenGLThread thread(kPort, nullptr);
  std::vector<uint8_t> plane(64 * 64, 128);
  thread.setYuvTexture(kPort, plane.data(), plane.data(), plane.data(), intptr_t(64) << 16 | 64, 64, 32);
  thread.touchEvent(COpenGLThread::kTouchDown, 10, 10, 0);
  thread.onSetVRMountAndShapeType(1, 5);
  EXPECT_FALSE(thread.isRunning());
  EXPECT_EQ(thread.presentedCount(), 0u);
}

// The decode channel: the first decoded picture makes the render thread once
// OpenGL works; Stop releases it and the player draws the window again.
class ChannelRenderHandOffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mediatest::app();
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
  }
  void TearDown() override { CDataCenter::UnInstance(); }

  void feed(media::CDecodeSoftChannel& channel, size_t frames) {
    for (size_t i = 0; i < frames && i < m_frames.size(); ++i)
      ASSERT_TRUE(channel.InputData(0, m_frames[i].data(), uint32_t(m_frames[i].size()), 0, 0, 0, 0));
  }

  static constexpr int kPort = 42;
  QTemporaryDir m_home;
  std::vector<std::vector<uint8_t>> m_frames =
      mediatest::framesOf(mediatest::privateStream(framehead::VideoCodec::H264));
};

TEST_F(ChannelRenderHandOffTest, NoRenderThreadWhileOpenGlDoesNotWork) {
  CDataCenter::Instance()->setOpenGLState(SharedValues::kOpenGLMissing);
  media::CDecodeSoftChannel channel(kPort);
  ASSERT_TRUE(channel.open(0, 0, 1));
  ASSERT_TRUE(channel.StartPreview(0));
  feed(channel, m_frames.size());
  PLIVEX_FrameStats stats{};
  ASSERT_TRUE(waitFor([&] { return PLIVEX_GetFrameStats(kPort, &stats) && stats.decoded >= 5; }));
  EXPECT_EQ(channel.renderThread(), nullptr);
  EXPECT_TRUE(channel.Stop(0, 0));
  EXPECT_TRUE(channel.close(0));
}

TEST_F(ChannelRenderHandOffTest, TheFirstPictureMakesTheThreadAndStopReleasesIt) {
  CDataCenter::Instance()->setOpenGLState(SharedValues::kOpenGLWorks);
  media::CDecodeSoftChannel channel(kPort);
  ASSERT_TRUE(channel.open(0, 0, 1));
  ASSERT_TRUE(channel.StartPreview(0));
  EXPECT_EQ(CDataCenter::current()->openGLState(), SharedValues::kOpenGLWorks) << "probed once only";
  feed(channel, 3);
  ASSERT_TRUE(waitFor([&] { return channel.renderThread() != nullptr; }));
  EXPECT_FALSE(channel.renderThread()->isRunning()) << "made, not started: the stream is no fisheye one";
  // The device announces its fisheye lens inside the stream.
  const std::vector<uint8_t> info = fisheyeInfo(framehead::kFisheyeCircle);
  const std::vector<uint8_t> frame =
      framehead::makeInfoFrame(framehead::kInfoKindFisheye, 0, info.data(), info.size());
  ASSERT_TRUE(channel.InputData(0, frame.data(), uint32_t(frame.size()), 0, 0, 0, 0));
  feed(channel, m_frames.size());
  ASSERT_TRUE(waitFor([&] { return renderOption(kPort) == 0; }));
  EXPECT_TRUE(channel.Stop(0, 0));
  EXPECT_EQ(channel.renderThread(), nullptr);
  EXPECT_EQ(renderOption(kPort), 1) << "the player draws the window again";
  EXPECT_TRUE(channel.close(0));
}

TEST_F(ChannelRenderHandOffTest, PortsWithoutANativeWindowGetNoRenderThread) {
  CDataCenter::Instance()->setOpenGLState(SharedValues::kOpenGLWorks);
  media::CDecodeSoftChannel channel(media::CDecodeSoftChannel::kFisheyePorts);
  ASSERT_TRUE(channel.open(0, 0, 1));
  ASSERT_TRUE(channel.StartPreview(0));
  feed(channel, m_frames.size());
  PLIVEX_FrameStats stats{};
  ASSERT_TRUE(waitFor([&] {
    return PLIVEX_GetFrameStats(media::CDecodeSoftChannel::kFisheyePorts, &stats) && stats.decoded >= 5;
  }));
  EXPECT_EQ(channel.renderThread(), nullptr);
  EXPECT_TRUE(channel.Stop(0, 0));
  EXPECT_TRUE(channel.close(0));
}

}  // namespace

// A port's application callbacks: once a call that removes one returns, it is
// neither running nor called again; and a callback may ask its own port.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <atomic>
#include <future>
#include <string>

#include "PlayerTestSupport.h"

using namespace plivextest;
using kelmtest::waitFor;

namespace {

struct HeldDecodedCallback {
  std::atomic<int> calls{0};
  std::atomic<bool> inside{false};
  std::atomic<bool> release{false};

  static void onPicture(int32_t, const uint8_t*, const uint8_t*, const uint8_t*, intptr_t, int32_t, int32_t,
                        void* user) {
    auto* self = static_cast<HeldDecodedCallback*>(user);
    ++self->calls;
    self->inside = true;
    while (!self->release) std::this_thread::yield();
    self->inside = false;
  }
};

TEST(PortCallbackTest, RemovingACallbackWaitsForItsRunningCallAndEndsItsCalls) {
  constexpr int kPort = 60;
  app();
  HeldDecodedCallback held;
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_SetDecCallBack(kPort, &HeldDecodedCallback::onPicture, &held), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, false), 65536));
  ASSERT_TRUE(waitFor([&] { return held.inside.load(); }));

  auto removed =
      std::async(std::launch::async, [&] { return PLIVEX_SetDecCallBack(kPort, nullptr, nullptr); });
  // The decode thread is still inside the callback: the removal must wait.
  EXPECT_EQ(removed.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  held.release = true;
  EXPECT_EQ(removed.get(), 1);
  EXPECT_FALSE(held.inside.load());
  const int callsAtRemoval = held.calls.load();
  // The rest of the stream decodes without the removed callback.
  ASSERT_TRUE(waitFor([&] { return statsOf(kPort).decoded == uint64_t(smallSpec().frames); }));
  EXPECT_EQ(held.calls.load(), callsAtRemoval);
  releasePort(kPort);
}

// A port tells a picture size only once it has that picture to give: a
// caller that sees a size (the engine's capture right after an open) gets
// the snapshot. Asked while the first picture is still on its way from the
// decoder, there is neither.
TEST(PortCallbackTest, APictureSizeIsToldOnlyOnceThePictureCanBeCaptured) {
  constexpr int kPort = 62;
  app();
  struct Seen {
    std::atomic<int> calls{0};
    int32_t sizeResult = -1, captureResult = -1;
    std::string path;
  } seen;
  seen.path =
      (QDir::tempPath() + QStringLiteral("/first-picture-%1.bmp").arg(QCoreApplication::applicationPid()))
          .toStdString();
  auto onPicture = [](int32_t port, const uint8_t*, const uint8_t*, const uint8_t*, intptr_t, int32_t,
                      int32_t, void* user) {
    auto* s = static_cast<Seen*>(user);
    if (s->calls++ > 0) return;
    int32_t width = 0, height = 0;
    s->sizeResult = PLIVEX_GetPictureSize(port, &width, &height);
    s->captureResult = PLIVEX_CatchPic(port, s->path.c_str(), PLIVEX_PIC_BY_NAME);
  };
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_SetDecCallBack(kPort, onPicture, &seen), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, false), 65536));
  ASSERT_TRUE(waitFor([&] { return statsOf(kPort).decoded == uint64_t(smallSpec().frames); }));
  PLIVEX_SetDecCallBack(kPort, nullptr, nullptr);
  EXPECT_EQ(seen.sizeResult, seen.captureResult) << "a size without its picture, or the reverse";
  int32_t width = 0, height = 0;
  EXPECT_EQ(PLIVEX_GetPictureSize(kPort, &width, &height), 1);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(PLIVEX_CatchPic(kPort, seen.path.c_str(), PLIVEX_PIC_BY_NAME), 1);
  QFile::remove(QString::fromStdString(seen.path));
  releasePort(kPort);
}

// The file callback runs in PLIVEX_OpenFile, after the port has the file: it
// may ask the port about it.
TEST(PortCallbackTest, TheFileCallbackMayAskItsPortAboutTheFile) {
  constexpr int kPort = 61;
  app();
  const std::string path = writeStreamFile("callback.h264", framehead::VideoCodec::H264, false);
  struct Seen {
    int64_t frames = -1;
    int32_t width = 0, height = 0;
    int32_t sizeResult = -1;
  } seen;
  auto onIndexed = [](int32_t port, int64_t frames, void* user) {
    auto* s = static_cast<Seen*>(user);
    s->frames = frames;
    s->sizeResult = PLIVEX_GetPictureSize(port, &s->width, &s->height);
  };
  ASSERT_EQ(PLIVEX_SetFileRefCallBack(kPort, onIndexed, &seen), 1);
  ASSERT_EQ(PLIVEX_OpenFile(kPort, path.c_str()), 1);
  EXPECT_EQ(seen.frames, smallSpec().frames);
  EXPECT_EQ(seen.sizeResult, 1);
  EXPECT_EQ(seen.width, 320);
  EXPECT_EQ(seen.height, 240);
  PLIVEX_SetFileRefCallBack(kPort, nullptr, nullptr);
  releasePort(kPort);
}

}  // namespace

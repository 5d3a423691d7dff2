// Live pictures from devicesim: private-format frames in order, decodable at
// the announced size, main and sub stream, refresh, and stopping (also from
// inside the data callback).
#include <atomic>

#include "AnnexBDecoder.h"
#include "SdkTestBase.h"

namespace {

struct Collected {
  std::mutex mutex;
  std::vector<std::vector<uint8_t>> frames;
  std::atomic<int> calls{0};
  std::atomic<int> stopAfter{0};
  int32_t handle = 0;

  size_t size() {
    std::lock_guard<std::mutex> lock(mutex);
    return frames.size();
  }
  std::vector<std::vector<uint8_t>> copy() {
    std::lock_guard<std::mutex> lock(mutex);
    return frames;
  }
  size_t videoFrames() {
    size_t n = 0;
    for (const auto& f : copy()) n += f.size() > 3 && (f[3] == 0xFC || f[3] == 0xFD);
    return n;
  }
};

int collect(int32_t handle, int32_t kind, const uint8_t* buffer, uint32_t size, void* user) {
  auto* c = static_cast<Collected*>(user);
  EXPECT_EQ(kind, KESTO_DATA_PRIVATE_FRAME);
  EXPECT_EQ(handle, c->handle);
  {
    std::lock_guard<std::mutex> lock(c->mutex);
    c->frames.emplace_back(buffer, buffer + size);
  }
  if (++c->calls == c->stopAfter) KESTO_RealPlayStop(handle, 0);
  return 1;
}

class KestoLive : public SdkTestBase {
 protected:
  int32_t startPlay(int channel, int stream, Collected& c) {
    SdkRealPlayClient client{channel, stream, {}};
    int32_t h = KESTO_RealPlayStart(loginHandle, &client);
    if (h > 0) {
      c.handle = h;
      EXPECT_NE(KESTO_SetRealDataCallback(h, &collect, &c), 0);
    }
    return h;
  }
  void SetUp() override {
    SdkTestBase::SetUp();
    loginHandle = login();
    ASSERT_GT(loginHandle, 0);
  }
  int32_t loginHandle = 0;
};

// Checks the headers of a run of frames and decodes its pictures.
void checkStream(const std::vector<std::vector<uint8_t>>& frames, unsigned width, unsigned height, bool audio,
                 framehead::VideoCodec codec = framehead::VideoCodec::H264) {
  ASSERT_FALSE(frames.empty());
  framehead::FrameHeader first;
  ASSERT_TRUE(framehead::parseHeader(frames[0].data(), frames[0].size(), first));
  // Every stream starts with a key frame that announces the picture.
  ASSERT_EQ(first.kind, framehead::FrameKind::KeyFrame);
  EXPECT_EQ(first.codec, codec);
  EXPECT_EQ(first.width, width);
  EXPECT_EQ(first.height, height);
  EXPECT_EQ(first.frameRate, 25u);
  EXPECT_GE(framehead::unpackFrameTime(first.packedTime).year, 2024);
  kelmtest::AnnexBDecoder decoder(first.codec);
  ASSERT_TRUE(decoder.valid());
  int video = 0, audioFrames = 0, keyIndex = -1;
  for (const auto& f : frames) {
    framehead::FrameHeader h;
    ASSERT_TRUE(framehead::parseHeader(f.data(), f.size(), h));
    ASSERT_EQ(h.headerSize + h.payloadLength, f.size());
    if (h.kind == framehead::FrameKind::Audio) {
      ++audioFrames;
      EXPECT_EQ(h.audioCodec, framehead::kAudioCodecAlaw);
      continue;
    }
    ASSERT_TRUE(h.kind == framehead::FrameKind::KeyFrame || h.kind == framehead::FrameKind::DeltaFrame);
    if (h.kind == framehead::FrameKind::KeyFrame) {
      // Key frames come every 25 pictures (one second), so the loop is in order.
      if (keyIndex >= 0) { EXPECT_EQ(video - keyIndex, 25); }
      keyIndex = video;
    }
    EXPECT_TRUE(decoder.feed(f.data() + h.headerSize, h.payloadLength)) << "picture " << video;
    ++video;
  }
  EXPECT_TRUE(decoder.flush());
  EXPECT_EQ(decoder.pictures(), video);
  EXPECT_EQ(unsigned(decoder.width()), width);
  EXPECT_EQ(unsigned(decoder.height()), height);
  if (audio) {
    EXPECT_GE(audioFrames, video - 1);
  } else {
    EXPECT_EQ(audioFrames, 0);
  }
}

TEST_F(KestoLive, MainStreamFramesAreValidAndDecodable) {
  Collected c;
  ASSERT_GT(startPlay(0, 0, c), 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return c.videoFrames() >= 60; }));
  EXPECT_EQ(KESTO_RealPlayStop(c.handle, 0), 1);
  checkStream(c.copy(), 352, 288, true);
  EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.streams(1) == 0; }));
}

TEST_F(KestoLive, SubStreamHasItsOwnSizeAndNoAudio) {
  Collected c;
  ASSERT_GT(startPlay(3, 1, c), 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return c.videoFrames() >= 30; }));
  KESTO_RealPlayStop(c.handle, 0);
  checkStream(c.copy(), 176, 144, false);
}

TEST_F(KestoLive, NoCallbackAfterStopReturns) {
  Collected c;
  ASSERT_GT(startPlay(1, 0, c), 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return c.size() >= 5; }));
  ASSERT_EQ(KESTO_RealPlayStop(c.handle, 0), 1);
  int calls = c.calls;
  ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.streams(1) == 0; }));
  EXPECT_EQ(c.calls, calls);
  EXPECT_EQ(KESTO_RealPlayStop(c.handle, 0), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_INVALID_HANDLE);
}

TEST_F(KestoLive, StopFromInsideTheDataCallback) {
  Collected c;
  c.stopAfter = 5;
  ASSERT_GT(startPlay(0, 0, c), 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.streams(1) == 0 && c.calls >= 5; }));
  EXPECT_EQ(c.calls, 5);
}

TEST_F(KestoLive, SeveralChannelsAtOnce) {
  Collected c[4];
  for (int ch = 0; ch < 4; ++ch) ASSERT_GT(startPlay(ch, 0, c[ch]), 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.streams(1) == 4; }));
  for (auto& one : c) ASSERT_TRUE(kelmtest::waitUntil([&] { return one.videoFrames() >= 10; }));
  // Logging out ends the login's streams too.
  EXPECT_EQ(KESTO_Logout(loginHandle), 1);
  EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.streams(1) == 0; }));
}

TEST_F(KestoLive, RefreshSendsAKeyFrameNext) {
  Collected c;
  ASSERT_GT(startPlay(0, 0, c), 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return c.videoFrames() >= 10; }));
  // The loop's own key frames are exactly 25 pictures apart; a refresh starts
  // the loop again at once, which makes a shorter gap. Three refreshes, so a
  // refresh that happens to fall on the loop's own key frame cannot hide it.
  for (int i = 0; i < 3; ++i) {
    size_t seen = c.videoFrames();
    ASSERT_NE(KESTO_ChannelRefresh(loginHandle, 0, 0), 0);
    ASSERT_TRUE(kelmtest::waitUntil([&] { return c.videoFrames() >= seen + 7; }));
  }
  ASSERT_TRUE(kelmtest::waitUntil([&] { return c.videoFrames() >= 100; }));
  KESTO_RealPlayStop(c.handle, 0);
  int video = 0, lastKey = -1, shortGaps = 0;
  for (const auto& f : c.copy()) {
    if (f[3] == 0xFC) {
      if (lastKey >= 0 && video - lastKey < 25) ++shortGaps;
      lastKey = video;
    }
    video += f[3] == 0xFC || f[3] == 0xFD;
  }
  EXPECT_GE(shortGaps, 1);
}

class KestoLiveH265 : public KestoLive {
 protected:
  kelmtest::DeviceSim::Options simOptions() override {
    kelmtest::DeviceSim::Options o;
    o.main = "320x240@25:h265";
    return o;
  }
};

TEST_F(KestoLiveH265, FramesAreValidAndDecodable) {
  Collected c;
  ASSERT_GT(startPlay(0, 0, c), 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return c.videoFrames() >= 30; }));
  KESTO_RealPlayStop(c.handle, 0);
  checkStream(c.copy(), 320, 240, true, framehead::VideoCodec::H265);
}

TEST_F(KestoLive, RefusedRequests) {
  Collected c;
  EXPECT_EQ(startPlay(99, 0, c), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
  EXPECT_EQ(startPlay(0, 7, c), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
  SdkRealPlayClient client{0, 0, {}};
  EXPECT_EQ(KESTO_RealPlayStart(12345, &client), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_INVALID_HANDLE);
  EXPECT_EQ(KESTO_RealPlayStart(loginHandle, nullptr), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
}

}  // namespace

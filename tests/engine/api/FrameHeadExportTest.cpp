/*
 * Compares the frame headers that AddPrivateHead1 writes to memory and AddPrivateHead writes to a
 * FILE with hand-worked bytes, with what parseHeader reads back, and with each other. The type
 * argument picks the layout: 0 gives a key frame a 16-byte header, 1 (delta) and 2 (audio) give 8
 * bytes, and 3 gives none. The payload follows directly, so a target needs room for both. Success
 * returns 1, refusal a negative code.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "KelmClient.h"
#include "framehead/PrivateFrameHeader.h"

namespace {
// The exports are pure functions: no engine runs in these tests.
class FrameHeadExportTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_home.isValid()); }

  // The info borrows the payload pointer, so the caller's buffer must outlive the export calls.
  // Zeroing first gives the fields not set here a fixed value.
  static StreamFrameInfo keyFrameInfo(const uint8_t* payload, uint16_t w, uint16_t h, int fps) {
    StreamFrameInfo info;
    std::memset(&info, 0, sizeof(info));
    info.Payload = payload;
    info.Year = 2024;
    info.Month = 3;
    info.Day = 7;
    info.Hour = 12;
    info.Minute = 34;
    info.Second = 56;
    info.FrameRate = fps;
    info.Width = w;
    info.Height = h;
    return info;
  }

  QTemporaryDir m_home;
};

// Steps of 7 give 1, 8, 15 and so on, repeating only after 256 bytes, so a payload copied a few
// bytes off fails the compare.
std::vector<uint8_t> payloadOf(size_t n) {
  std::vector<uint8_t> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = uint8_t(i * 7 + 1);
  return p;
}
}  // namespace

TEST_F(FrameHeadExportTest, KeyFrameHeaderIsByteExact) {
  const auto payload = payloadOf(100);
  StreamFrameInfo info = keyFrameInfo(payload.data(), 1920, 1080, 25);
  // The non-zero fill makes the header's zero bytes count: they match only if the export really
  // wrote them.
  std::vector<uint8_t> buf(16 + payload.size(), 0xEE);
  ASSERT_EQ(AddPrivateHead1(&info, reinterpret_cast<char*>(buf.data()), 0, int(payload.size())), 1);
  // 0x19 is the frame rate 25; the last two bytes are the picture size in units of 8: 1920 / 8 =
  // 240 = 0xF0 and 1080 / 8 = 135 = 0x87.
  const uint8_t head[] = {0x00, 0x00, 0x01, 0xFC, 0x02, 0x19, 0xF0, 0x87};
  EXPECT_EQ(std::memcmp(buf.data(), head, 8), 0);
  // Packed from the low bit up: second, minute, hour, day, month, then the year counted from 2000,
  // so 2024 is stored as 24.
  const uint32_t time = 56u | 34u << 6 | 12u << 12 | 7u << 17 | 3u << 22 | 24u << 26;
  EXPECT_EQ(framehead::getLe32(buf.data() + 8), time);
  EXPECT_EQ(framehead::getLe32(buf.data() + 12), 100u);
  EXPECT_EQ(std::memcmp(buf.data() + 16, payload.data(), payload.size()), 0);
}

TEST_F(FrameHeadExportTest, UltraHdPictureRoundTrips) {
  const auto payload = payloadOf(8);
  // In units of 8 this picture is 480 by 270, and neither number fits in one byte, so the size has
  // to survive by another route than in the 1920 by 1080 header.
  StreamFrameInfo info = keyFrameInfo(payload.data(), 3840, 2160, 30);
  uint8_t buf[24];
  ASSERT_EQ(AddPrivateHead1(&info, reinterpret_cast<char*>(buf), 0, 8), 1);
  framehead::FrameHeader parsed;
  ASSERT_TRUE(framehead::parseHeader(buf, sizeof(buf), parsed));
  EXPECT_EQ(parsed.kind, framehead::FrameKind::KeyFrame);
  EXPECT_EQ(parsed.codec, framehead::VideoCodec::H264);
  EXPECT_EQ(parsed.width, 3840u);
  EXPECT_EQ(parsed.height, 2160u);
  EXPECT_EQ(parsed.frameRate, 30u);
  EXPECT_EQ(parsed.payloadLength, 8u);
}

TEST_F(FrameHeadExportTest, DeltaAudioAndOtherFrames) {
  const auto payload = payloadOf(1000);
  StreamFrameInfo info = keyFrameInfo(payload.data(), 0, 0, 0);
  std::vector<uint8_t> buf(1008);
  ASSERT_EQ(AddPrivateHead1(&info, reinterpret_cast<char*>(buf.data()), 1, 1000), 1);
  // The length is little-endian over four bytes: 1000 = 0x03E8, stored as E8 03 00 00.
  const uint8_t delta[] = {0x00, 0x00, 0x01, 0xFD, 0xE8, 0x03, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(buf.data(), delta, 8), 0);
  EXPECT_EQ(std::memcmp(buf.data() + 8, payload.data(), 1000), 0);

  ASSERT_EQ(AddPrivateHead1(&info, reinterpret_cast<char*>(buf.data()), 2, 320), 1);
  // Here only the last two bytes hold the length: 320 = 0x0140, stored as 40 01.
  const uint8_t audio[] = {0x00, 0x00, 0x01, 0xFA, 0x0E, 0x02, 0x40, 0x01};
  EXPECT_EQ(std::memcmp(buf.data(), audio, 8), 0);
  EXPECT_EQ(std::memcmp(buf.data() + 8, payload.data(), 320), 0);

  // Clears the earlier frames, so the bytes compared below can come only from this call.
  std::fill(buf.begin(), buf.end(), 0);
  ASSERT_EQ(AddPrivateHead1(&info, reinterpret_cast<char*>(buf.data()), 3, 10), 1);
  EXPECT_EQ(std::memcmp(buf.data(), payload.data(), 10), 0) << "other types get no header";
}

TEST_F(FrameHeadExportTest, FileFormWritesTheSameBytes) {
  const auto payload = payloadOf(64);
  StreamFrameInfo info = keyFrameInfo(payload.data(), 704, 576, 25);
  const QString path = m_home.filePath("stream.bin");
  FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(AddPrivateHead(&info, 0, 64, f), 1);
  EXPECT_EQ(AddPrivateHead(&info, 1, 64, f), 1);
  std::fclose(f);
  std::vector<uint8_t> expected(16 + 64 + 8 + 64);
  AddPrivateHead1(&info, reinterpret_cast<char*>(expected.data()), 0, 64);
  // The delta frame starts at 80, after the key frame's 16 header and 64 payload bytes.
  AddPrivateHead1(&info, reinterpret_cast<char*>(expected.data() + 80), 1, 64);
  FILE* r = std::fopen(path.toLocal8Bit().constData(), "rb");
  ASSERT_NE(r, nullptr);
  // One byte of spare room lets fread notice a file that is too long: it would return 153 instead
  // of 152.
  std::vector<uint8_t> got(expected.size() + 1);
  EXPECT_EQ(std::fread(got.data(), 1, got.size(), r), expected.size());
  std::fclose(r);
  got.resize(expected.size());
  EXPECT_EQ(got, expected);
}

TEST_F(FrameHeadExportTest, NullTargetsAndBadLengthsAreRefused) {
  const auto payload = payloadOf(8);
  StreamFrameInfo info = keyFrameInfo(payload.data(), 1920, 1080, 25);
  // A missing destination gives -2; a missing info or a negative length gives -1.
  EXPECT_EQ(AddPrivateHead(&info, 0, 8, nullptr), -2);
  EXPECT_EQ(AddPrivateHead1(&info, nullptr, 0, 8), -2);
  char buf[32];
  EXPECT_EQ(AddPrivateHead1(nullptr, buf, 0, 8), -1);
  EXPECT_EQ(AddPrivateHead1(&info, buf, 0, -1), -1);
}

TEST_F(FrameHeadExportTest, AudioLongerThanItsLengthFieldIsRefusedAndNothingWritten) {
  // The audio header stores the length in 16 bits: a longer frame would get a
  // header that disagrees with its payload and corrupt the stream after it.
  const auto payload = payloadOf(70000);
  StreamFrameInfo info = keyFrameInfo(payload.data(), 0, 0, 0);
  std::vector<uint8_t> buf(8 + payload.size(), 0x5A);
  // 65536 is the first length that needs a 17th bit; cut to 16 bits it would read as 0.
  EXPECT_EQ(AddPrivateHead1(&info, reinterpret_cast<char*>(buf.data()), 2, 65536), -1);
  for (uint8_t b : buf) ASSERT_EQ(b, 0x5A);
  // The length has to be refused before any header size is added to it, since that sum would
  // overflow an int.
  EXPECT_EQ(AddPrivateHead1(&info, reinterpret_cast<char*>(buf.data()), 2, std::numeric_limits<int>::max()),
            -1);

  const QString path = m_home.filePath("audio.bin");
  FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(AddPrivateHead(&info, 2, 65536, f), -1);
  EXPECT_EQ(std::ftell(f), 0L);
  std::fclose(f);

  // The longest frame the field can carry is written whole and reads back.
  ASSERT_EQ(AddPrivateHead1(&info, reinterpret_cast<char*>(buf.data()), 2, 65535), 1);
  framehead::FrameHeader parsed;
  ASSERT_TRUE(framehead::parseHeader(buf.data(), buf.size(), parsed));
  EXPECT_EQ(parsed.payloadLength, 65535u);
  // Video frames carry a 32-bit length and are not limited.
  EXPECT_EQ(AddPrivateHead1(&info, reinterpret_cast<char*>(buf.data()), 1, 65536), 1);
}

TEST_F(FrameHeadExportTest, AShortWriteIsReportedNotTakenForSuccess) {
  const auto payload = payloadOf(4096);
  StreamFrameInfo info = keyFrameInfo(payload.data(), 0, 0, 0);
  // A stream that accepts nothing, as a full disk would.
  FILE* f = std::fopen(m_home.filePath("ro.bin").toLocal8Bit().constData(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // Mode "r" needs an existing file, hence the open and close above; writes to a read-only stream
  // then fail.
  f = std::fopen(m_home.filePath("ro.bin").toLocal8Bit().constData(), "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(AddPrivateHead(&info, 1, 4096, f), -1);
  std::fclose(f);
}

TEST(FrameHeadExportWithoutEngineTest, WorksBeforeInitAndAfterUnInit) {
  const uint8_t payload[4] = {1, 2, 3, 4};
  StreamFrameInfo info;
  std::memset(&info, 0, sizeof(info));
  info.Payload = payload;
  char buf[12];
  ASSERT_EQ(AddPrivateHead1(&info, buf, 1, 4), 1) << "no engine was ever started";
  EXPECT_EQ(std::memcmp(buf + 8, payload, 4), 0);
  QTemporaryDir home;
  qputenv("NORVDESK_HOME", home.path().toUtf8());
  ASSERT_EQ(Kelm_Client_Init(0, nullptr, nullptr, 0), 0);
  ASSERT_EQ(Kelm_Client_UnInit(), 0);
  EXPECT_EQ(AddPrivateHead1(&info, buf, 1, 4), 1) << "after the engine stopped";
  qunsetenv("NORVDESK_HOME");
}

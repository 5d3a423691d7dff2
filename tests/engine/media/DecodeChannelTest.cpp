// The decode channel's vendor sets and the operations whose answers do not
// need a picture: open and close, the undecoded vendor, the date-time record
// and the picture-size and callback edge cases.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <array>

#include "MediaTestSupport.h"
#include "media/CDecodeSoftChannel.h"
#include "plivex/PlivexApi.h"

namespace {

using media::CDecodeSoftChannel;

// The tests also pass this number straight to the player, to see whether the channel really opened
// the port behind it.
constexpr int kPort = 300;

class DecodeChannelTest : public ::testing::Test {
 protected:
  void SetUp() override { mediatest::app(); }
  // Stops before closing. The results are ignored because many tests end with nothing playing or
  // with the channel already closed.
  void TearDown() override {
    m_channel.Stop(0, 0);
    m_channel.close(0);
  }
  CDecodeSoftChannel m_channel{kPort};
};

TEST_F(DecodeChannelTest, AVendorOutsideEverySetIsRefusedWithoutTouchingThePlayer) {
  constexpr int kUnknownVendor = 3;
  EXPECT_FALSE(m_channel.open(0, kUnknownVendor, 1));
  // The refused open still stores the vendor, so the calls below are answered for vendor 3 and not
  // for the channel's initial one.
  EXPECT_EQ(m_channel.vendor(), kUnknownVendor);
  EXPECT_FALSE(m_channel.isOpen());
  EXPECT_FALSE(m_channel.StartPreview(0));
  const uint8_t block[32] = {};
  EXPECT_FALSE(m_channel.InputData(0, block, sizeof(block), 0, 0, 0, 0));
  EXPECT_FALSE(m_channel.OpenSound(0));
  EXPECT_FALSE(m_channel.SetColor(0, 64, 64, 64, 64));
  EXPECT_FALSE(m_channel.Pause(0, 1));
  // Calls that return a number answer 0 where the others answer false.
  EXPECT_EQ(m_channel.GetPlayPos(0), 0.0f);
  EXPECT_EQ(m_channel.GetVolume(0), 0);
  EXPECT_FALSE(m_channel.CapturePicture(0, "/tmp/never.bmp"));
  EXPECT_FALSE(m_channel.OpenFile(0, kUnknownVendor, "/tmp/never.h264"));
  EXPECT_FALSE(m_channel.Stop(0, 0));
  EXPECT_TRUE(m_channel.SetFishEyeValue(1)) << "outside the player set the fisheye value is a no-op";
  int w = 0, h = 0;
  EXPECT_FALSE(m_channel.GetPictureSize(0, &w, &h));
  EXPECT_EQ(PLIVEX_InputData(kPort, block, sizeof(block)), 0) << "the port was never opened";
}

// Each call reports success as if a player were there, while the player's own port stays closed.
TEST_F(DecodeChannelTest, TheUndecodedVendorSucceedsWithoutAPort) {
  constexpr int kUndecoded = 7;
  EXPECT_TRUE(m_channel.open(0, kUndecoded, 1));
  EXPECT_TRUE(m_channel.StartPreview(0));
  const uint8_t block[32] = {};
  EXPECT_TRUE(m_channel.InputData(0, block, sizeof(block), 0, 0, 0, 0));
  EXPECT_EQ(PLIVEX_InputData(kPort, block, sizeof(block)), 0) << "the player saw no open";
  EXPECT_FALSE(m_channel.StartPlayerRecord(5, "/tmp/never.h264", 0));
}

TEST_F(DecodeChannelTest, OpenTwiceKeepsThePortAndCloseOfAClosedChannelSucceeds) {
  EXPECT_TRUE(m_channel.close(0));
  ASSERT_TRUE(m_channel.open(0, 0, 1));
  EXPECT_TRUE(m_channel.isOpen());
  // A second open with another vendor succeeds on the open port and changes just the vendor.
  EXPECT_TRUE(m_channel.open(0, 8, 1));
  EXPECT_EQ(m_channel.vendor(), 8) << "the vendor word is updated";
  // Opens are not counted: after two of them, a single close leaves the channel closed.
  EXPECT_TRUE(m_channel.close(0));
  EXPECT_FALSE(m_channel.isOpen());
  EXPECT_TRUE(m_channel.close(0));
}

TEST_F(DecodeChannelTest, PlayDateTimeNeeds24BytesOfKind1) {
  ASSERT_TRUE(m_channel.open(0, 0, 0));
  // Six 32-bit fields make the 24 bytes asked for. They start at zero, so a month of at least 1
  // shows that the call filled them in.
  std::array<int32_t, 6> fields{};
  int needed = 0;
  // One byte short is refused, yet the needed size is still reported, so a caller can ask again
  // with a larger buffer.
  EXPECT_FALSE(m_channel.GetPlayDateTime(0, 1, fields.data(), 23, &needed));
  EXPECT_EQ(needed, 24);
  EXPECT_FALSE(m_channel.GetPlayDateTime(0, 2, fields.data(), 24, &needed));
  EXPECT_TRUE(m_channel.GetPlayDateTime(0, 1, fields.data(), 24, &needed));
  // No picture has been fed, so just the ranges are checked. The bound is 1969 and not 1970
  // because time zero, read as local time west of Greenwich, falls on 31 December 1969.
  EXPECT_GE(fields[0], 1969);
  EXPECT_GE(fields[1], 1);
  EXPECT_LE(fields[1], 12);
}

// The channel is never opened here; setting the vendor is enough for these answers.
TEST_F(DecodeChannelTest, EdgeAnswers) {
  m_channel.SetVendor(0);
  EXPECT_FALSE(m_channel.GetPictureSize(0, nullptr, nullptr));
  // A null callback is accepted, which lets a caller remove one.
  EXPECT_TRUE(m_channel.SetStateCallBack(0, nullptr, nullptr));
  EXPECT_FALSE(m_channel.GetExtraInfo(0, 0, 0));
  EXPECT_EQ(m_channel.GetFrameBuffer(), 0);
  EXPECT_EQ(m_channel.SetCallBackType(4, nullptr, nullptr), 0);
  EXPECT_EQ(m_channel.SetVendor(10), 1);
  EXPECT_EQ(m_channel.recordFileName(), "");
  EXPECT_EQ(m_channel.OpenFrameReader(0), 1);
  // With the frame reader open but no frame given yet, the codec is still unknown.
  EXPECT_EQ(m_channel.codec(), -1);
  EXPECT_EQ(m_channel.CloseFrameReader(0), 1);
  std::string tooLong(300, 'a');
  EXPECT_FALSE(m_channel.OpenFile(0, 0, tooLong.c_str()));
  // The refused file name must not leave the channel half open.
  EXPECT_FALSE(m_channel.isOpen());
}

TEST_F(DecodeChannelTest, TheDumpVendorWritesItsOwnFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  constexpr int kDump = 5;
  ASSERT_TRUE(m_channel.open(0, kDump, 1));
  const std::string path = (dir.path() + "/dump.bin").toStdString();
  ASSERT_TRUE(m_channel.StartPlayerRecord(0, path.c_str(), 0));
  const uint8_t block[5] = {1, 2, 3, 4, 5};
  // The result is not checked; the file comparison below shows whether the block arrived.
  m_channel.InputData(0, block, sizeof(block), 0, 0, 0, 0);
  EXPECT_TRUE(m_channel.StopPlayerRecord(0));
  // The first stop ended the recording, so a second one has nothing to end and says so.
  EXPECT_FALSE(m_channel.StopPlayerRecord(0));
  // The file holds the five bytes as they came, with no header around them.
  EXPECT_EQ(mediatest::readFile(path), std::vector<uint8_t>(block, block + 5));
}

}  // namespace

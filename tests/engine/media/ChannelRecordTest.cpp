// The channel's local recordings: AVI files of an H.264 stream from its
// first key frame, the switch of an H.265 stream to a raw file, raw files
// that hold exactly the stream, and the held block of the plan recording.
// Files are read back by libavformat and by the player.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "MediaTestSupport.h"
#include "media/CDecodeSoftChannel.h"
#include "media/LocalRecorder.h"

namespace {

using framehead::VideoCodec;
using media::CDecodeSoftChannel;

// The live channel and file playback use different ports, so playFile can open a finished
// recording while m_channel still holds its own port.
constexpr int kPort = 20;
constexpr int kFilePort = 21;

// googletest builds a new fixture for each test, so no recording, vendor or held block carries
// over from one test to the next.
class ChannelRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mediatest::app();
    ASSERT_TRUE(m_dir.isValid());
  }
  // Runs after a failed ASSERT too, and some tests never open the channel; closing an unopened
  // channel is allowed.
  void TearDown() override { m_channel.close(0); }

  std::string path(const char* name) const { return (m_dir.path() + "/" + name).toStdString(); }

  // Gives one whole frame per InputData call, starting at index `from`. The results are ignored,
  // so a refused frame shows up only in the later picture counts or file comparisons.
  void feedFrames(const std::vector<std::vector<uint8_t>>& frames, size_t from = 0) {
    for (size_t i = from; i < frames.size(); ++i)
      m_channel.InputData(0, frames[i].data(), uint32_t(frames[i].size()), 0, 0, 0, 0);
  }

  // Declared before the channel, so it is destroyed after it: the channel is gone before the
  // folder and its files are removed.
  QTemporaryDir m_dir;
  CDecodeSoftChannel m_channel{kPort};
};

// Two recordings run side by side on one feed, and each must end up as a complete file of its own.
TEST_F(ChannelRecordTest, AnH264StreamIsRecordedAsAviFilesThatReadBack) {
  const auto frames = mediatest::framesOf(mediatest::privateStream(VideoCodec::H264));
  // The expected count comes from the stream's format and not from frames.size(), because the
  // stream also carries audio frames.
  const int pictures = mediatest::streamSpec(VideoCodec::H264).frames;
  ASSERT_TRUE(m_channel.open(0, 0, 1));
  const std::string plan = path("plan.avi");
  const std::string motion = path("motion/motion.avi");  // the folder is made
  ASSERT_TRUE(m_channel.StartLocalRecord(0, plan.c_str()));
  ASSERT_TRUE(m_channel.StartMotionRecord(0, motion.c_str()));
  EXPECT_TRUE(m_channel.IsLocalRecording());
  EXPECT_TRUE(m_channel.IsMotionRecording());
  EXPECT_FALSE(m_channel.IsAlarmRecording());
  // The name is that of the plan recording, although the motion recording was started after it.
  EXPECT_EQ(m_channel.recordFileName(), plan);
  feedFrames(frames);

  // Starts at -1, a value the test never expects back, so the 0 below shows that the stop call
  // wrote its answer.
  int h265 = -1;
  EXPECT_TRUE(m_channel.StopLocalRecord(0, &h265));
  EXPECT_EQ(h265, 0);
  EXPECT_TRUE(m_channel.StopMotionRecord(0, &h265));
  EXPECT_FALSE(m_channel.StopMotionRecord(0, &h265)) << "nothing left to stop";
  EXPECT_FALSE(m_channel.IsLocalRecording());
  for (const std::string& file : {plan, motion}) {
    SCOPED_TRACE(file);
    const mediatest::ReadBack back = mediatest::readWithLibavformat(file);
    ASSERT_TRUE(back.opened);
    EXPECT_EQ(back.videoCodec, AV_CODEC_ID_H264);
    EXPECT_EQ(back.videoPackets, pictures);
    // Packets are counted as they are read and pictures as they are decoded; equal numbers mean
    // that each packet gave a picture, the first one included, so the file begins at a key frame.
    EXPECT_EQ(back.pictures, pictures);
    EXPECT_EQ(back.width, 320);
    // The player opens the same file as a second, separate reader and must reach the same count.
    EXPECT_EQ(mediatest::playFile(kFilePort, file), pictures);
  }
}

// Recording is started before any data arrives, and the feed then begins inside a group of
// pictures, where decoding could not start.
TEST_F(ChannelRecordTest, AnAviRecordingWaitsForAKeyFrame) {
  const auto frames = mediatest::framesOf(mediatest::privateStream(VideoCodec::H264));
  const auto format = mediatest::streamSpec(VideoCodec::H264);
  ASSERT_TRUE(m_channel.open(0, 0, 1));
  const std::string file = path("late.avi");
  ASSERT_TRUE(m_channel.StartAlarmRecord(0, file.c_str()));
  // Video frames (each followed by an audio frame) from the middle of the
  // first group of pictures on.
  feedFrames(frames, 2 * 3);
  // The H.265 answer is optional: a null pointer is accepted here.
  ASSERT_TRUE(m_channel.StopAlarmRecord(0, nullptr));
  const mediatest::ReadBack back = mediatest::readWithLibavformat(file);
  ASSERT_TRUE(back.opened);
  // Video and audio alternate, so index 6 is the fourth picture. Pictures 0 to 2 are never fed,
  // and the rest of the first group has no key frame to lean on, so the whole group is missing: 30
  // pictures in groups of 10 would leave 20. The group must be longer than 3 pictures, or the feed
  // would not start inside it.
  EXPECT_EQ(back.videoPackets, format.frames - format.gop) << "nothing before the second key frame";
  EXPECT_EQ(back.pictures, format.frames - format.gop);
}

// The file name is chosen before the codec is known; only the fed stream shows that it is H.265,
// and the recording has to change its format while it runs.
TEST_F(ChannelRecordTest, AnH265StreamSwitchesAnAviRecordingToARawFile) {
  const std::vector<uint8_t>& stream = mediatest::privateStream(VideoCodec::H265);
  ASSERT_TRUE(m_channel.open(0, 0, 1));
  const std::string file = path("a.avi");
  ASSERT_TRUE(m_channel.StartAlarmRecord(0, file.c_str()));
  feedFrames(mediatest::framesOf(stream));
  EXPECT_EQ(m_channel.codec(), 5);
  int h265 = -1;
  ASSERT_TRUE(m_channel.StopAlarmRecord(0, &h265));
  // A 1 tells the caller that the recording is not under the name it asked for: a.avi has become
  // a.h265.
  EXPECT_EQ(h265, 1);
  // The switch leaves neither the AVI file nor its .idx companion behind.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(file)));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(file + ".idx")));
  const std::string raw = path("a.h265");
  // The comparison covers the private headers and audio frames as well, so no frame that came
  // before the switch may be lost.
  EXPECT_EQ(mediatest::readFile(raw), stream) << "the raw file holds the stream unchanged";
  EXPECT_EQ(mediatest::playFile(kFilePort, raw), mediatest::streamSpec(VideoCodec::H265).frames);
}

TEST_F(ChannelRecordTest, ARawPlanRecordingHoldsTheWholeStreamOnceStopped) {
  const std::vector<uint8_t>& stream = mediatest::privateStream(VideoCodec::H264);
  ASSERT_TRUE(m_channel.open(0, 0, 1));
  // The same H.264 stream becomes an AVI file under plan.avi and a raw file under this name, so
  // the name's ending selects the format.
  const std::string file = path("plan.h264");
  ASSERT_TRUE(m_channel.StartLocalRecord(0, file.c_str()));
  EXPECT_EQ(m_channel.recordFileName(), "") << "a raw plan recording keeps no name";
  feedFrames(mediatest::framesOf(stream));
  // The file must be read after the stop, because the newest block is held back in memory until
  // then.
  ASSERT_TRUE(m_channel.StopLocalRecord(0, nullptr));
  EXPECT_EQ(mediatest::readFile(file), stream) << "the last, held block is in the file too";
  EXPECT_EQ(mediatest::playFile(kFilePort, file), mediatest::streamSpec(VideoCodec::H264).frames);
}

TEST_F(ChannelRecordTest, BlocksLargerThanTheHeldBufferKeepTheirPlace) {
  constexpr int kUndecoded = 7;  // blocks reach the plan recording as they come
  ASSERT_TRUE(m_channel.open(0, kUndecoded, 1));
  const std::string file = path("big.bin");
  ASSERT_TRUE(m_channel.StartLocalRecord(0, file.c_str()));
  // The sizes surround the capacity of the held buffer: one that fits easily, one 5 bytes too
  // large, one that fills it exactly and a small one after it. Each block has its own fill value,
  // so a lost, repeated or swapped block changes the result.
  std::vector<std::vector<uint8_t>> blocks{
      std::vector<uint8_t>(1000, 1), std::vector<uint8_t>(media::LocalRecorder::kHeldCapacity + 5, 2),
      std::vector<uint8_t>(media::LocalRecorder::kHeldCapacity, 3), std::vector<uint8_t>(10, 4)};
  std::vector<uint8_t> expected;
  for (const auto& b : blocks) {
    ASSERT_TRUE(m_channel.InputData(0, b.data(), uint32_t(b.size()), 0, 0, 0, 0));
    expected.insert(expected.end(), b.begin(), b.end());
  }
  ASSERT_TRUE(m_channel.StopLocalRecord(0, nullptr));
  EXPECT_EQ(mediatest::readFile(file), expected);

  // The held block of one recording never reaches the next file.
  const std::string next = path("next.bin");
  ASSERT_TRUE(m_channel.StartLocalRecord(0, next.c_str()));
  // No data is fed between start and stop, so any byte in this file, such as the 10 bytes of value
  // 4 fed last, would come from the recording before.
  ASSERT_TRUE(m_channel.StopLocalRecord(0, nullptr));
  EXPECT_TRUE(mediatest::readFile(next).empty());
}

// Start acts as a switch for its kind: on, then off with a false result, then on again. The
// channel is never opened here, so starting a recording does not depend on an open port.
TEST_F(ChannelRecordTest, StartingARecordingKindTwiceEndsItAndTheNextStartOpensANewFile) {
  const std::string first = path("one.avi");
  const std::string second = path("two.h264");
  ASSERT_TRUE(m_channel.StartMotionRecord(0, first.c_str()));
  EXPECT_FALSE(m_channel.StartMotionRecord(0, second.c_str()));
  EXPECT_FALSE(m_channel.IsMotionRecording());
  EXPECT_TRUE(m_channel.StartMotionRecord(0, second.c_str()));
  EXPECT_TRUE(m_channel.IsMotionRecording());
  EXPECT_TRUE(m_channel.StopMotionRecord(0, nullptr));
  // The file exists although no frame was ever fed.
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(second)));
}

TEST_F(ChannelRecordTest, AFolderThatCannotBeMadeRefusesTheStart) {
  // Two folders, "no" and "no/such", would have to be made; the motion folder of the first test
  // needed just one.
  EXPECT_FALSE(m_channel.StartLocalRecord(0, path("no/such/folder.avi").c_str())) << "one level only";
  EXPECT_FALSE(m_channel.IsLocalRecording());
  EXPECT_FALSE(m_channel.StartLocalRecord(0, nullptr));
  // A name of 300 characters is refused, as a null name is.
  EXPECT_FALSE(m_channel.StartLocalRecord(0, std::string(300, 'x').c_str()));
}

}  // namespace

// Our AVI files as an ordinary demuxer and decoder see them: libavformat opens
// them, the video decodes picture by picture and the audio is 16-bit PCM.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <map>
#include <memory>

#include "AnnexBDecoder.h"
#include "SmallStream.h"
#include "avifile/AviConverter.h"
#include "avifile/AviWriter.h"
#include "ffmpegutil/FfmpegObjects.h"
#include "synthvideo/SyntheticVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using avifile::AviConverter;
using avifile::AviWriter;
using framehead::VideoCodec;

// libx265's encoder keeps some allocations past its close; the synthetic
// H.265 streams of these tests come from it. Read by LeakSanitizer only.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265\n"; }

namespace {

using ffmpegutil::CodecContextPtr;
using ffmpegutil::FormatContextPtr;
using ffmpegutil::FramePtr;
using ffmpegutil::PacketPtr;

synthvideo::StreamFormat specFor(VideoCodec codec) { return kelmtest::smallStreamProfile(codec, "AVI"); }

// Encoding runs once per codec, and later calls get the cached bytes. Elements of a std::map stay
// in place when others are added, so the returned reference remains valid. An empty stream, which
// makes the test skip, is cached as well.
const std::vector<uint8_t>& streamFor(VideoCodec codec) {
  static std::map<VideoCodec, std::vector<uint8_t>> cache;
  auto it = cache.find(codec);
  if (it == cache.end())
    it = cache.emplace(codec, synthvideo::makePrivateStream(specFor(codec), true, {2026, 12, 16, 22, 0, 0}))
             .first;
  return it->second;
}

// decodeFile() returns these defaults when it gives up early, so a file that cannot be opened
// fails the expectations on the counts. The frame rate of 0/1 keeps av_q2d() from dividing by
// zero.
struct Decoded {
  int videoStreams = 0, audioStreams = 0;
  AVCodecID videoCodec = AV_CODEC_ID_NONE;
  int width = 0, height = 0;
  int pictures = 0;
  int decodeErrors = 0;
  AVCodecID audioCodec = AV_CODEC_ID_NONE;
  int sampleRate = 0, channels = 0, bitsPerSample = 0;
  int64_t audioBytes = 0;
  AVRational frameRate{0, 1};
};

Decoded decodeFile(const std::string& path) {
  Decoded d;
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return d;
  // Ownership is taken only after a successful open, because avformat_open_input() frees the
  // context itself on failure.
  FormatContextPtr fmt(raw);
  if (avformat_find_stream_info(fmt.get(), nullptr) < 0) return d;
  int video = -1, audio = -1;
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    const AVCodecParameters* p = fmt->streams[i]->codecpar;
    if (p->codec_type == AVMEDIA_TYPE_VIDEO) {
      ++d.videoStreams;
      // With several video streams the last one wins; the counter shows the caller that there was
      // more than one.
      video = int(i);
      d.videoCodec = p->codec_id;
      d.frameRate = fmt->streams[i]->avg_frame_rate;
    } else if (p->codec_type == AVMEDIA_TYPE_AUDIO) {
      ++d.audioStreams;
      audio = int(i);
      d.audioCodec = p->codec_id;
      d.sampleRate = p->sample_rate;
      d.channels = p->ch_layout.nb_channels;
      d.bitsPerSample = p->bits_per_coded_sample;
    }
  }
  if (video < 0) return d;
  // Our files carry their parameter sets in the key frames (Annex-B), so a
  // decoder needs nothing from the stream header.
  kelmtest::AnnexBDecoder decoder(d.videoCodec);
  if (!decoder.valid()) return d;
  PacketPtr pkt(av_packet_alloc());
  // A negative result ends the loop at the end of the file and on a read error alike. A packet
  // holds a reference to its data, which has to be dropped before the packet is filled again.
  while (av_read_frame(fmt.get(), pkt.get()) >= 0) {
    if (pkt->stream_index == video)
      decoder.feed(pkt->data, size_t(pkt->size));
    else if (pkt->stream_index == audio)
      d.audioBytes += pkt->size;
    av_packet_unref(pkt.get());
  }
  // A decoder may hold back pictures for reordering, so the totals are read only after the flush;
  // without it the last pictures could be missing.
  decoder.flush();
  d.pictures = decoder.pictures();
  d.decodeErrors = decoder.errors();
  d.width = decoder.width();
  d.height = decoder.height();
  return d;
}

class AviDecode : public ::testing::TestWithParam<VideoCodec> {
 protected:
  void SetUp() override {
    av_log_set_level(AV_LOG_ERROR);
    ASSERT_TRUE(m_dir.isValid());
  }
  std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }
  QTemporaryDir m_dir;
};

TEST_P(AviDecode, ConvertedRecordingOpensAndDecodesEveryPicture) {
  const VideoCodec codec = GetParam();
  const auto& stream = streamFor(codec);
  if (stream.empty()) GTEST_SKIP() << "encoder unavailable";
  const auto profile = specFor(codec);
  {
    // The inner block closes the file, so the buffered bytes are written out before convert()
    // opens it.
    std::ofstream f(path("rec.bin"), std::ios::binary);
    f.write(reinterpret_cast<const char*>(stream.data()), std::streamsize(stream.size()));
  }
  const std::atomic<bool> noCancel{false};
  ASSERT_EQ(AviConverter::convert(path("rec.bin"), path("rec.avi"), nullptr, noCancel),
            AviConverter::Result::Ok);

  Decoded d = decodeFile(path("rec.avi"));
  EXPECT_EQ(d.videoStreams, 1);
  EXPECT_EQ(d.videoCodec, codec == VideoCodec::H264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_HEVC);
  EXPECT_EQ(d.pictures, profile.frames);
  EXPECT_EQ(d.decodeErrors, 0);
  EXPECT_EQ(d.width, profile.width);
  EXPECT_EQ(d.height, profile.height);
  EXPECT_EQ(av_q2d(d.frameRate), double(profile.fps));
  EXPECT_EQ(d.audioStreams, 1);
  EXPECT_EQ(d.audioCodec, AV_CODEC_ID_PCM_S16LE);
  EXPECT_EQ(d.sampleRate, 8000);
  EXPECT_EQ(d.channels, 1);
  EXPECT_EQ(d.bitsPerSample, 16);
  // One picture comes with 8000 / fps mono samples of two bytes. At 25 pictures a second that is
  // 320 samples, or 640 bytes. The division is an integer one, so 30 would give 266 samples.
  EXPECT_EQ(d.audioBytes, int64_t(profile.frames) * (8000 / profile.fps) * 2);
}

INSTANTIATE_TEST_SUITE_P(Codecs, AviDecode, ::testing::Values(VideoCodec::H264, VideoCodec::H265),
                         [](const auto& info) { return info.param == VideoCodec::H264 ? "H264" : "H265"; });

// Sends the 256 possible A-law bytes through libavcodec and holds its samples against both of our
// ways: expandAlaw() for a buffer and alawToLinear() for a single byte.
TEST(AlawTable, EqualsLibavcodecG711Decoding) {
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_PCM_ALAW);
  ASSERT_NE(codec, nullptr);
  CodecContextPtr dec(avcodec_alloc_context3(codec));
  // Raw A-law has no header that could tell the decoder its format, so the rate and the mono
  // layout are set before it is opened.
  dec->sample_rate = 8000;
  av_channel_layout_default(&dec->ch_layout, 1);
  ASSERT_EQ(avcodec_open2(dec.get(), codec, nullptr), 0);
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[size_t(i)] = uint8_t(i);
  PacketPtr pkt(av_packet_alloc());
  ASSERT_EQ(av_new_packet(pkt.get(), 256), 0);
  std::copy(all.begin(), all.end(), pkt->data);
  ASSERT_EQ(avcodec_send_packet(dec.get(), pkt.get()), 0);
  FramePtr frame(av_frame_alloc());
  ASSERT_EQ(avcodec_receive_frame(dec.get(), frame.get()), 0);
  // One byte gives one sample. Count and format are asserted first because the frame's data is
  // then read as 256 signed 16-bit values.
  ASSERT_EQ(frame->nb_samples, 256);
  ASSERT_EQ(frame->format, AV_SAMPLE_FMT_S16);
  const int16_t* ref = reinterpret_cast<const int16_t*>(frame->data[0]);
  std::vector<uint8_t> pcm(512);
  AviWriter::expandAlaw(all.data(), all.size(), pcm.data());
  for (int i = 0; i < 256; ++i) {
    // The low byte comes first in the output: the bytes F8 FF join to 0xFFF8, which is -8 as a
    // signed 16-bit value.
    const int16_t ours = int16_t(uint16_t(pcm[size_t(2 * i)] | pcm[size_t(2 * i + 1)] << 8));
    EXPECT_EQ(ours, ref[i]) << "A-law byte " << i;
    EXPECT_EQ(AviWriter::alawToLinear(uint8_t(i)), ref[i]);
  }
}

}  // namespace

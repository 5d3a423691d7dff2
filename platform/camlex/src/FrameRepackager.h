// Turns RTSP packets into frames of the private frame format
// (framehead/PrivateFrameHeader.h): H.264/H.265 access units in Annex-B form
// with the 16-byte header on key frames (codec, picture size, frame rate,
// time) and the 8-byte header on the others, and G.711 A-law audio with the
// audio header. Key frames always carry their parameter sets, so a decoder
// can start at any of them; frames (audio too) before the first key frame are
// dropped. A packet that holds no picture (an access unit delimiter, SEI
// or parameter sets alone) gives no frame: its units go before the next one.
// The picture size is read from each key frame's parameter sets (the stream
// may change it), falling back to what the profile announced.
//
// Threads: one instance per play, used by the play's thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "camlex/CamlexRecords.h"
#include "ffmpegutil/FfmpegObjects.h"
#include "ffmpegutil/PaddedBuffer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace camlex {

struct StreamHints {
  int width = 0, height = 0;  // announced by the media profile; 0 unknown
  int frameRate = 0;          // announced frame-rate limit; 0 unknown
};

class FrameRepackager {
 public:
  // Prepares for the streams of an opened source (video index required, audio may be -1).
  void reset(const AVFormatContext* context, int videoIndex, int audioIndex, const StreamHints& hints);

  // The private frame of a packet in out and its description in info; false
  // when the packet is dropped (other stream, before the first key frame,
  // audio that is not A-law, empty).
  bool repackage(const AVPacket& packet, std::vector<uint8_t>& out, CamlexFrameInfo& info);

  // What the parser last read to find the picture size (tests check its padding).
  const ffmpegutil::PaddedBuffer& parserInput() const { return m_parserInput; }

 private:
  bool repackageVideo(const AVPacket& packet, std::vector<uint8_t>& out, CamlexFrameInfo& info);
  bool repackageAudio(const AVPacket& packet, std::vector<uint8_t>& out, CamlexFrameInfo& info);
  bool hasParameterSets(const uint8_t* data, size_t size) const;
  bool isKeyFrame(const AVPacket& packet) const;
  void readPictureSize(const uint8_t* data, size_t size);
  void noteTimestamp(int64_t pts);
  int frameRate() const;

  int m_videoIndex = -1;
  int m_audioIndex = -1;
  AVCodecID m_codec = AV_CODEC_ID_NONE;
  bool m_audioAlaw = false;
  AVRational m_videoTimeBase{1, 90000};
  std::vector<uint8_t> m_parameterSets;  // Annex-B parameter sets from the session description
  std::vector<uint8_t> m_held;           // units of picture-less packets, for the next picture
  StreamHints m_hints;
  int m_width = 0, m_height = 0;
  bool m_seenKey = false;
  uint32_t m_sequence = 0;
  int64_t m_lastPts = AV_NOPTS_VALUE;
  int64_t m_ptsStep = 0;     // recent distance between video frames, in the time base
  int64_t m_maxPtsStep = 1;  // the longest distance taken as a frame interval
  ffmpegutil::CodecContextPtr m_parserCodec;
  ffmpegutil::ParserPtr m_parser;
  // The parser reads past the end of its input: it gets a padded copy of the key frame.
  ffmpegutil::PaddedBuffer m_parserInput;
};

}  // namespace camlex

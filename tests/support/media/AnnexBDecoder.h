// Plain libavcodec decoding of H.264/H.265 Annex-B frames, one packet per
// frame: how the media tests check what a stream, a file or a connection
// delivers, and the baseline the player benchmark measures against. Not
// thread-safe; one decoder per stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "ffmpegutil/FfmpegObjects.h"
#include "framehead/PrivateFrameHeader.h"

namespace kelmtest {

class AnnexBDecoder {
 public:
  struct Options {
    int threads = 1;        // slice threads; 1 keeps tests deterministic and cheap
    bool lowDelay = false;  // AV_CODEC_FLAG_LOW_DELAY, as the player decodes live streams
  };
  // Called for every picture that comes out, while it is valid.
  using PictureSink = std::function<void(const AVFrame& picture)>;

  explicit AnnexBDecoder(framehead::VideoCodec codec, Options options);
  explicit AnnexBDecoder(framehead::VideoCodec codec) : AnnexBDecoder(codec, Options{}) {}
  // H.264 or HEVC as a demuxer names them.
  AnnexBDecoder(AVCodecID codec, Options options);
  explicit AnnexBDecoder(AVCodecID codec) : AnnexBDecoder(codec, Options{}) {}
  AnnexBDecoder(const AnnexBDecoder&) = delete;
  AnnexBDecoder& operator=(const AnnexBDecoder&) = delete;

  bool valid() const { return m_context != nullptr; }
  void setPictureSink(PictureSink sink) { m_sink = std::move(sink); }

  // One frame's bytes; false when the decoder refused them or failed.
  bool feed(const uint8_t* data, size_t size);
  bool feed(const std::vector<uint8_t>& payload) { return feed(payload.data(), payload.size()); }
  // End of the stream: the pictures still inside come out.
  bool flush();

  int pictures() const { return m_pictures; }
  int errors() const { return m_errors; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // The last picture that came out; null before the first.
  const AVFrame* lastPicture() const { return m_pictures > 0 ? m_last.get() : nullptr; }

 private:
  bool receiveAll();

  ffmpegutil::CodecContextPtr m_context;
  ffmpegutil::PacketPtr m_packet;
  ffmpegutil::FramePtr m_frame;  // receives
  ffmpegutil::FramePtr m_last;   // the newest picture
  PictureSink m_sink;
  int m_pictures = 0;
  int m_errors = 0;
  int m_width = 0;
  int m_height = 0;
};

// Decodes every payload, then flushes.
struct DecodeSummary {
  bool ok = false;  // the decoder opened and took every payload
  int pictures = 0;
  int width = 0, height = 0;
};
DecodeSummary decodeAll(framehead::VideoCodec codec, const std::vector<std::vector<uint8_t>>& payloads);

}  // namespace kelmtest

// H.264/H.265 decoding of one port's video with libavcodec.
//
// Opened on the first key frame (its header names the codec) and reopened
// when the codec changes. No frame threading (each extra frame thread delays
// output by one frame); slice threading for large pictures. Decode thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ffmpegutil/FfmpegObjects.h"
#include "plivex/Packet.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace plivex {

class VideoDecoder {
 public:
  // A decoded frame and the `tag` of the packet it came from.
  using FrameSink = std::function<void(AVFrame* frame, int64_t tag)>;
  // Rows [y, y + height) of `picture` (shown as `width` x `height`) are
  // final while it is still being decoded, in order from the top; `rows`
  // is 0 for a band of one field, which is no whole rows of the picture.
  using BandSink = std::function<void(const AVFrame& picture, int width, int height, int y, int rows)>;

  VideoDecoder();

  // Decodes one video packet; `tag` comes back with its frame. Returns false
  // on a decoding error (the next key frame recovers). Deltas before the
  // first key frame are skipped.
  bool decode(const Packet& packet, int64_t tag, const FrameSink& sink);
  // Drains the frames still inside the decoder (end of a file).
  void drain(const FrameSink& sink);
  // Forgets buffered state (seek); the next packet must be a key frame.
  void flush();

  // Where finished rows go as they are decoded (codecs that tell them, one
  // decoding thread only: slice threads finish rows out of order). Called
  // on the decode thread inside decode(). Before the decoder opens.
  void setBandSink(BandSink sink) { m_bandSink = std::move(sink); }

  // Decoding threads used for pictures of this size (slice threads beyond one).
  static int threadsFor(unsigned width, unsigned height);

  bool isOpen() const { return m_context != nullptr; }
  framehead::VideoCodec codec() const { return m_codec; }
  const std::string& lastError() const { return m_lastError; }

 private:
  bool open(framehead::VideoCodec codec, unsigned width, unsigned height);
  bool receiveAll(const FrameSink& sink);
  static void onBand(AVCodecContext* context, const AVFrame* picture, int offsets[AV_NUM_DATA_POINTERS],
                     int y, int type, int height);

  ffmpegutil::CodecContextPtr m_context;
  ffmpegutil::FramePtr m_frame;
  ffmpegutil::PacketPtr m_packet;
  framehead::VideoCodec m_codec = framehead::VideoCodec::Unknown;
  bool m_needKey = true;
  std::string m_lastError;
  BandSink m_bandSink;
};

}  // namespace plivex

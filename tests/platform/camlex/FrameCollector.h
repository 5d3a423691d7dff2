// Test helper: collects the private frames a real play delivers, and decodes
// video frames with libavcodec to check that they are whole pictures.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "camlex/CamlexSdk.h"
#include "ffmpegutil/FfmpegObjects.h"
#include "framehead/PrivateFrameHeader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

// Gathers what a real play delivers and turns the video part back into pictures. The callback
// stores a copy of each frame under a mutex, and the test reads counts or a snapshot under the
// same mutex while the play goes on. Such a snapshot, or a selection from it, is then handed to
// the decoder helper, which strips the private headers and reports pictures, size and errors.
struct CollectedFrame {
  CamlexFrameInfo info;
  std::vector<uint8_t> bytes;  // header and payload
  int32_t play;
};

class FrameCollector {
 public:
  static int onData(int32_t play, const CamlexFrameInfo* info, const uint8_t* buffer, uint32_t size,
                    void* user) {
    auto* self = static_cast<FrameCollector*>(user);
    std::lock_guard lock(self->m_mutex);
    self->m_frames.push_back({*info, std::vector<uint8_t>(buffer, buffer + size), play});
    return 0;
  }

  // Returns a copy, so a caller can walk the frames without the lock while new ones arrive.
  std::vector<CollectedFrame> frames() const {
    std::lock_guard lock(m_mutex);
    return m_frames;
  }
  size_t count() const {
    std::lock_guard lock(m_mutex);
    return m_frames.size();
  }
  size_t keyFrames() const {
    std::lock_guard lock(m_mutex);
    size_t n = 0;
    // Judges by the fourth byte alone, without parsing the header. The size test comes first, so a
    // buffer of three bytes or fewer counts as 0 and is not read past its end.
    for (const auto& f : m_frames) n += f.bytes.size() > 3 && f.bytes[3] == 0xFC;
    return n;
  }
  void clear() {
    std::lock_guard lock(m_mutex);
    m_frames.clear();
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<CollectedFrame> m_frames;
};

// Decodes a run of private video frames (from a key frame on); the size of
// the last picture, and how many pictures came out.
struct DecodeResult {
  int pictures = 0;
  int width = 0;
  int height = 0;
  bool errors = false;
};

inline DecodeResult decodeFrames(const std::vector<CollectedFrame>& frames, framehead::VideoCodec codec) {
  DecodeResult result;
  const AVCodec* decoder =
      avcodec_find_decoder(codec == framehead::VideoCodec::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
  ffmpegutil::CodecContextPtr context(decoder ? avcodec_alloc_context3(decoder) : nullptr);
  // A decoder missing from the FFmpeg build leaves the context null and is reported as an error,
  // not as zero pictures without a cause.
  if (!context || avcodec_open2(context.get(), decoder, nullptr) != 0) {
    result.errors = true;
    return result;
  }
  ffmpegutil::PacketPtr packet(av_packet_alloc());
  std::unique_ptr<AVFrame, void (*)(AVFrame*)> picture(av_frame_alloc(),
                                                       [](AVFrame* f) { av_frame_free(&f); });
  // Takes pictures until the decoder has none ready. Running it after each packet keeps the
  // decoder able to accept the next one.
  auto drain = [&] {
    while (avcodec_receive_frame(context.get(), picture.get()) == 0) {
      ++result.pictures;
      result.width = picture->width;
      result.height = picture->height;
    }
  };
  for (const CollectedFrame& f : frames) {
    framehead::FrameHeader header;
    if (!framehead::parseHeader(f.bytes.data(), f.bytes.size(), header)) {
      result.errors = true;
      continue;
    }
    if (header.kind != framehead::FrameKind::KeyFrame && header.kind != framehead::FrameKind::DeltaFrame)
      continue;
    if (header.headerSize + header.payloadLength != f.bytes.size()) result.errors = true;
    av_new_packet(packet.get(), static_cast<int>(header.payloadLength));
    std::copy(f.bytes.begin() + long(header.headerSize), f.bytes.end(), packet->data);
    if (avcodec_send_packet(context.get(), packet.get()) < 0) result.errors = true;
    av_packet_unref(packet.get());
    drain();
  }
  // A null packet tells the decoder that the input has ended, so it releases the pictures it still
  // holds back. Without it the count could fall short of the number of frames.
  avcodec_send_packet(context.get(), nullptr);
  drain();
  return result;
}

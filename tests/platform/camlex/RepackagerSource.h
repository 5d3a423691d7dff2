// Test helper: what the frame repackager is reset on, without a network: a
// format context with one video stream (H.264 or H.265, the given parameter
// sets as its extradata) and, when asked, an A-law audio stream at index 1.
// Header-only; the repackager's tests and its fuzz target share it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "FrameRepackager.h"
#include "ffmpegutil/FfmpegObjects.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace camlextest {

inline ffmpegutil::FormatContextPtr repackagerSource(AVCodecID video, const std::vector<uint8_t>& extradata,
                                                     bool audio) {
  ffmpegutil::FormatContextPtr context(avformat_alloc_context());
  if (!context) return nullptr;
  AVStream* v = avformat_new_stream(context.get(), nullptr);
  if (!v) return nullptr;
  v->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
  v->codecpar->codec_id = video;
  v->time_base = AVRational{1, 90000};
  if (!extradata.empty()) {
    // FFmpeg frees it with the stream and reads it padded, as every buffer.
    auto* bytes = static_cast<uint8_t*>(av_mallocz(extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!bytes) return nullptr;
    std::memcpy(bytes, extradata.data(), extradata.size());
    v->codecpar->extradata = bytes;
    v->codecpar->extradata_size = static_cast<int>(extradata.size());
  }
  if (audio) {
    AVStream* a = avformat_new_stream(context.get(), nullptr);
    if (!a) return nullptr;
    a->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    a->codecpar->codec_id = AV_CODEC_ID_PCM_ALAW;
  }
  return context;
}

// A packet of the stream that holds a copy of bytes (padded, as FFmpeg's own).
inline ffmpegutil::PacketPtr repackagerPacket(int stream, const uint8_t* bytes, size_t size, int64_t pts,
                                              bool key) {
  ffmpegutil::PacketPtr packet(av_packet_alloc());
  if (!packet || av_new_packet(packet.get(), static_cast<int>(size)) < 0) return nullptr;
  if (size > 0) std::memcpy(packet->data, bytes, size);
  packet->stream_index = stream;
  packet->pts = pts;
  if (key) packet->flags |= AV_PKT_FLAG_KEY;
  return packet;
}

}  // namespace camlextest

#include "StreamDecoder.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
}

int StreamCollector::onData(int32_t, int32_t, const uint8_t* buffer, uint32_t size, void* user) {
  auto* self = static_cast<StreamCollector*>(user);
  std::lock_guard<std::mutex> lock(self->m_mutex);
  ++self->m_calls;
  framehead::FrameHeader h;
  if (!buffer || !framehead::parseHeader(buffer, size, h) || h.headerSize + h.payloadLength > size) {
    ++self->m_stats.malformed;
    return 0;
  }
  Stats& s = self->m_stats;
  if (h.kind == framehead::FrameKind::Audio) {
    ++s.audio;
    return 0;
  }
  if (h.kind != framehead::FrameKind::KeyFrame && h.kind != framehead::FrameKind::DeltaFrame) return 0;
  ++s.video;
  if (h.kind == framehead::FrameKind::KeyFrame) {
    ++s.keys;
    s.width = h.width;
    s.height = h.height;
    s.fps = h.frameRate;
    s.codec = h.codec;
  }
  if (s.keys > 0)
    self->m_payloads.emplace_back(buffer + h.headerSize, buffer + h.headerSize + h.payloadLength);
  return 0;
}

StreamCollector::Stats StreamCollector::stats() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_stats;
}

int StreamCollector::calls() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calls;
}

std::vector<std::vector<uint8_t>> StreamCollector::videoPayloads() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_payloads;
}

DecodeResult decodePayloads(const std::vector<std::vector<uint8_t>>& payloads, framehead::VideoCodec codec) {
  DecodeResult r;
  const AVCodec* dec =
      avcodec_find_decoder(codec == framehead::VideoCodec::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
  if (!dec) return r;
  auto freeCtx = [](AVCodecContext* c) { avcodec_free_context(&c); };
  std::unique_ptr<AVCodecContext, decltype(freeCtx)> ctx(avcodec_alloc_context3(dec), freeCtx);
  ctx->thread_count = 1;
  if (avcodec_open2(ctx.get(), dec, nullptr) < 0) return r;
  auto freePkt = [](AVPacket* p) { av_packet_free(&p); };
  auto freeFrame = [](AVFrame* f) { av_frame_free(&f); };
  std::unique_ptr<AVPacket, decltype(freePkt)> pkt(av_packet_alloc(), freePkt);
  std::unique_ptr<AVFrame, decltype(freeFrame)> frame(av_frame_alloc(), freeFrame);
  auto drain = [&] {
    while (avcodec_receive_frame(ctx.get(), frame.get()) == 0) {
      ++r.pictures;
      r.width = frame->width;
      r.height = frame->height;
    }
  };
  for (const auto& p : payloads) {
    if (av_new_packet(pkt.get(), int(p.size())) < 0) return r;
    std::copy(p.begin(), p.end(), pkt->data);
    if (avcodec_send_packet(ctx.get(), pkt.get()) < 0) return r;
    av_packet_unref(pkt.get());
    drain();
  }
  avcodec_send_packet(ctx.get(), nullptr);
  drain();
  r.ok = true;
  return r;
}

/*
 * Feeds packets to libavcodec and hands decoded frames to the caller's sink. decode() opens the
 * decoder on a key frame, sends a packet and lets receiveAll() collect whatever is ready, which
 * may be no frame or several. m_needKey holds back delta frames at the start and after flush() or
 * drain(), until the next key frame.
 */
#include "plivex/VideoDecoder.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "plivex/PlayerLog.h"

namespace plivex {

namespace {
// Pictures above this many pixels (beyond 1080p) get slice threads; up to
// 1080p one thread decodes in a few milliseconds, cheaper in CPU than waking
// helpers for each slice, and 64 ports must not spawn hundreds of threads.
constexpr int kSliceThreadPixels = 1920 * 1088;
constexpr int kMaxSliceThreads = 4;
}  // namespace

VideoDecoder::VideoDecoder() : m_frame(av_frame_alloc()), m_packet(av_packet_alloc()) {}

int VideoDecoder::threadsFor(unsigned width, unsigned height) {
  const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
  // 1920x1080 is 2073600 pixels, under the limit of 2088960, so one thread; 2560x1440 is 3686400,
  // so up to four. hardware_concurrency() may return 0, hence the minimum of one above.
  return int(width * height) > kSliceThreadPixels ? std::min(threads, kMaxSliceThreads) : 1;
}

bool VideoDecoder::open(framehead::VideoCodec codec, unsigned width, unsigned height) {
  // The old decoder goes first: if opening fails there is no context, delta frames are skipped and
  // the next key frame tries again.
  m_context.reset();
  const AVCodecID id = codec == framehead::VideoCodec::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264;
  const AVCodec* decoder = avcodec_find_decoder(id);
  if (!decoder) {
    m_lastError = "no decoder";
    qCWarning(lcPlayer) << "VideoDecoder::open: no decoder for codec" << int(codec);
    return false;
  }
  ffmpegutil::CodecContextPtr context(avcodec_alloc_context3(decoder));
  if (!context) return false;
  context->flags |= AV_CODEC_FLAG_LOW_DELAY;
  context->thread_type = FF_THREAD_SLICE;
  context->thread_count = threadsFor(width, height);
  // The H.264 decoder tells its finished rows though it no longer claims
  // the capability; a decoder that tells none leaves the sink idle.
  if (m_bandSink && context->thread_count == 1) {
    // onBand() is static, so it finds its decoder through this pointer.
    context->opaque = this;
    context->draw_horiz_band = &VideoDecoder::onBand;
  }
  const int rc = avcodec_open2(context.get(), decoder, nullptr);
  if (rc < 0) {
    m_lastError = ffmpegutil::ffmpegError(rc);
    qCWarning(lcPlayer) << "VideoDecoder::open: avcodec_open2 failed:" << m_lastError.c_str();
    return false;
  }
  m_context = std::move(context);
  m_codec = codec;
  return true;
}

void VideoDecoder::onBand(AVCodecContext* context, const AVFrame* picture, int*, int y, int type,
                          int height) {
  constexpr int kWholeFrame = 3;  // not one field of it
  auto* self = static_cast<VideoDecoder*>(context->opaque);
  if (self && self->m_bandSink && picture)
    self->m_bandSink(*picture, context->width, context->height, y, type == kWholeFrame ? height : 0);
}

bool VideoDecoder::decode(const Packet& packet, int64_t tag, const FrameSink& sink) {
  if (packet.isKey()) {
    // Any codec other than H.265 is taken as H.264, the same mapping open() uses, so the
    // comparison with m_codec below holds.
    const auto codec = packet.codec == framehead::VideoCodec::H265 ? framehead::VideoCodec::H265
                                                                   : framehead::VideoCodec::H264;
    if (!m_context || codec != m_codec) {
      if (!open(codec, packet.width, packet.height)) return false;
    }
    m_needKey = false;
  }
  if (m_needKey || !m_context) return true;  // nothing decodable before a key frame
  // libavcodec reads an empty packet as the end of the stream, so it must not be sent.
  if (packet.payload.empty()) return true;
  av_packet_unref(m_packet.get());
  // Allocates the zeroed padding past the data that the decoder may read into; the payload itself
  // has no such promise.
  if (av_new_packet(m_packet.get(), int(packet.payload.size())) < 0) return false;
  std::memcpy(m_packet->data, packet.payload.data(), packet.payload.size());
  m_packet->pts = tag;
  m_packet->dts = tag;
  if (packet.isKey()) m_packet->flags |= AV_PKT_FLAG_KEY;
  int rc = avcodec_send_packet(m_context.get(), m_packet.get());
  // The decoder takes no more input until its finished frames are fetched, so they are collected
  // and the same packet is sent again.
  if (rc == AVERROR(EAGAIN)) {
    receiveAll(sink);
    rc = avcodec_send_packet(m_context.get(), m_packet.get());
  }
  if (rc < 0) {
    m_lastError = ffmpegutil::ffmpegError(rc);
    // The decoder is in its end-of-stream state; flushing lets it take packets again, from a key
    // frame on.
    if (rc == AVERROR_EOF) flush();
    return false;
  }
  return receiveAll(sink);
}

bool VideoDecoder::receiveAll(const FrameSink& sink) {
  for (;;) {
    const int rc = avcodec_receive_frame(m_context.get(), m_frame.get());
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) {
      m_lastError = ffmpegutil::ffmpegError(rc);
      return false;
    }
    const int64_t tag =
        m_frame->best_effort_timestamp != AV_NOPTS_VALUE ? m_frame->best_effort_timestamp : m_frame->pts;
    sink(m_frame.get(), tag);
    // The frame object is reused, so a sink that keeps the picture must take its own reference
    // before it returns.
    av_frame_unref(m_frame.get());
  }
}

void VideoDecoder::drain(const FrameSink& sink) {
  if (!m_context) return;
  // A null packet starts draining, after which the decoder refuses input until its buffers are
  // flushed.
  if (avcodec_send_packet(m_context.get(), nullptr) >= 0) receiveAll(sink);
  avcodec_flush_buffers(m_context.get());
  m_needKey = true;
}

void VideoDecoder::flush() {
  if (m_context) avcodec_flush_buffers(m_context.get());
  m_needKey = true;
}

}  // namespace plivex

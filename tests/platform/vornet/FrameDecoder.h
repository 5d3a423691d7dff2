// Test helper: decodes H.264/H.265 payloads with libavcodec and counts pictures.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstdint>
#include <memory>
#include <vector>

#include "framehead/PrivateFrameHeader.h"

// Feeds compressed pictures to libavcodec one at a time and keeps a running count and the last
// picture's size. The constructor leaves no context if the decoder is missing or won't open, so
// check valid() before feed() or flush(). Both end in drain(), and pictures the decoder still
// holds back are counted only after flush().
class FrameDecoder {
 public:
  explicit FrameDecoder(framehead::VideoCodec codec) {
    const AVCodec* c =
        avcodec_find_decoder(codec == framehead::VideoCodec::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
    if (!c) return;
    m_ctx.reset(avcodec_alloc_context3(c));
    if (m_ctx && avcodec_open2(m_ctx.get(), c, nullptr) != 0) m_ctx.reset();
    m_frame.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
  }
  bool valid() const { return m_ctx != nullptr; }
  // Feeds one picture's bytes; returns false on a decoding error.
  bool feed(const uint8_t* data, size_t size) {
    if (av_new_packet(m_packet.get(), int(size)) != 0) return false;
    // av_new_packet adds the zeroed padding that libavcodec's parsers may read past the end; the
    // caller's bytes need not have it.
    std::copy(data, data + size, m_packet->data);
    int r = avcodec_send_packet(m_ctx.get(), m_packet.get());
    av_packet_unref(m_packet.get());
    if (r < 0) return false;
    return drain();
  }
  bool flush() {
    // A null packet starts draining: the decoder gives up its delayed pictures and then takes no
    // more input.
    avcodec_send_packet(m_ctx.get(), nullptr);
    return drain();
  }
  int pictures() const { return m_pictures; }
  int width() const { return m_width; }
  int height() const { return m_height; }

 private:
  bool drain() {
    for (;;) {
      int r = avcodec_receive_frame(m_ctx.get(), m_frame.get());
      // EAGAIN means more input is needed and EOF that draining is done; neither is an error.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return false;
      ++m_pictures;
      m_width = m_frame->width;
      m_height = m_frame->height;
      av_frame_unref(m_frame.get());
    }
  }
  struct CtxFree {
    // libavcodec frees through a pointer to the pointer, so the deleter passes the address of its
    // own copy.
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
  };
  struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
  };
  struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
  };
  std::unique_ptr<AVCodecContext, CtxFree> m_ctx;
  std::unique_ptr<AVFrame, FrameFree> m_frame;
  std::unique_ptr<AVPacket, PacketFree> m_packet;
  int m_pictures = 0;
  int m_width = 0;
  int m_height = 0;
};

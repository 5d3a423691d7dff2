/*
 * Decodes frames with libavcodec and keeps count of the pictures. feed() sends one packet and
 * flush() the end of the stream; both then call receiveAll(), which takes out every picture that
 * is ready. If setup fails, m_context stays null and feed() and flush() return false.
 */
#include "AnnexBDecoder.h"

#include <cstring>

namespace kelmtest {

namespace {
AVCodecID idOf(framehead::VideoCodec codec) {
  return codec == framehead::VideoCodec::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264;
}
}  // namespace

AnnexBDecoder::AnnexBDecoder(framehead::VideoCodec codec, Options options)
    : AnnexBDecoder(idOf(codec), options) {}

AnnexBDecoder::AnnexBDecoder(AVCodecID codec, Options options) {
  const AVCodec* decoder = avcodec_find_decoder(codec);
  m_packet.reset(av_packet_alloc());
  m_frame.reset(av_frame_alloc());
  m_last.reset(av_frame_alloc());
  if (!decoder || !m_packet || !m_frame || !m_last) return;
  m_context.reset(avcodec_alloc_context3(decoder));
  if (!m_context) return;
  // Slice threads work within one picture, so they add no delay, as frame threads would.
  m_context->thread_type = FF_THREAD_SLICE;
  m_context->thread_count = options.threads;
  if (options.lowDelay) m_context->flags |= AV_CODEC_FLAG_LOW_DELAY;
  if (avcodec_open2(m_context.get(), decoder, nullptr) < 0) m_context.reset();
}

bool AnnexBDecoder::feed(const uint8_t* data, size_t size) {
  if (!m_context || (!data && size)) return false;
  // The packet's buffer includes the padding that decoders may read past the end, so callers need
  // not provide it.
  if (av_new_packet(m_packet.get(), int(size)) < 0) return false;
  if (size) std::memcpy(m_packet->data, data, size);
  const int rc = avcodec_send_packet(m_context.get(), m_packet.get());
  av_packet_unref(m_packet.get());
  if (rc < 0) {
    ++m_errors;
    return false;
  }
  return receiveAll();
}

bool AnnexBDecoder::flush() {
  if (!m_context) return false;
  if (avcodec_send_packet(m_context.get(), nullptr) < 0) return false;
  return receiveAll();
}

bool AnnexBDecoder::receiveAll() {
  for (;;) {
    const int rc = avcodec_receive_frame(m_context.get(), m_frame.get());
    // EAGAIN means the decoder wants more input, EOF that a flush has emptied it; both are normal
    // ends.
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) {
      ++m_errors;
      return false;
    }
    ++m_pictures;
    m_width = m_frame->width;
    m_height = m_frame->height;
    if (m_sink) m_sink(*m_frame);
    // The move overwrites its target without freeing it, so the old picture is released first.
    // Afterwards m_frame is empty for the next round.
    av_frame_unref(m_last.get());
    av_frame_move_ref(m_last.get(), m_frame.get());
  }
}

DecodeSummary decodeAll(framehead::VideoCodec codec, const std::vector<std::vector<uint8_t>>& payloads) {
  DecodeSummary summary;
  AnnexBDecoder decoder(codec);
  if (!decoder.valid()) return summary;
  summary.ok = true;
  // feed() stands first so that the remaining payloads are still decoded after one has failed.
  for (const auto& p : payloads) summary.ok = decoder.feed(p) && summary.ok;
  summary.ok = decoder.flush() && summary.ok;
  summary.pictures = decoder.pictures();
  summary.width = decoder.width();
  summary.height = decoder.height();
  return summary;
}

}  // namespace kelmtest

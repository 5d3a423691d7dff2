/*
 * Decodes one whole JPEG with libavcodec's MJPEG decoder and reports the size of the decoded
 * frame, so damaged picture data is noticed too and not just a bad header. Every failure checked
 * on the way gives the same 0 x 0.
 */
#include "JpegSize.h"

#include <algorithm>

#include "ffmpegutil/FfmpegObjects.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace simtest {

std::pair<int, int> jpegSize(const std::string& jpeg) {
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
  ffmpegutil::CodecContextPtr context(codec ? avcodec_alloc_context3(codec) : nullptr);
  ffmpegutil::PacketPtr packet(av_packet_alloc());
  ffmpegutil::FramePtr frame(av_frame_alloc());
  // The order matters: the pointers are tested before the calls that use them.
  if (jpeg.empty() || !context || !packet || !frame || avcodec_open2(context.get(), codec, nullptr) < 0 ||
      av_new_packet(packet.get(), int(jpeg.size())) < 0)
    return {0, 0};
  std::copy(jpeg.begin(), jpeg.end(), packet->data);
  if (avcodec_send_packet(context.get(), packet.get()) < 0 ||
      avcodec_receive_frame(context.get(), frame.get()) < 0)
    return {0, 0};
  return {frame->width, frame->height};
}

}  // namespace simtest

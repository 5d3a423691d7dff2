/*
 * Draws one picture of a stream and compresses it with a encoder opened just for that call. The
 * size is checked first, then the picture buffer is allocated, filled by the scene or pattern, and
 * sent through the encoder. Smart pointers own the FFmpeg objects, so every early return releases
 * them.
 */
#include "synthvideo/JpegPicture.h"

#include "ffmpegutil/FfmpegObjects.h"
#include "synthvideo/CameraScene.h"
#include "synthvideo/TestPattern.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace synthvideo {

namespace {
// JPEG quality as libavcodec's quantiser scale: small files, clear text.
constexpr int kJpegQuantiser = 4;

std::string fail(std::string* error, const char* why) {
  if (error) *error = why;
  return {};
}
}  // namespace

std::string encodeJpeg(const StreamFormat& format, int frameIndex, std::string* error) {
  // The chroma planes are half as wide and high as the picture, hence even sizes; the rate becomes
  // the denominator of the time base.
  if (format.width <= 0 || format.height <= 0 || format.width % 2 || format.height % 2 || format.fps <= 0)
    return fail(error, "picture size must be even and positive, frame rate positive");
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  if (!codec) return fail(error, "no JPEG encoder");
  ffmpegutil::CodecContextPtr context(avcodec_alloc_context3(codec));
  ffmpegutil::FramePtr picture(av_frame_alloc());
  ffmpegutil::PacketPtr packet(av_packet_alloc());
  if (!context || !picture || !packet) return fail(error, "out of memory");
  context->width = format.width;
  context->height = format.height;
  context->pix_fmt = AV_PIX_FMT_YUVJ420P;
  context->time_base = AVRational{1, format.fps};
  // Selects a fixed quantiser instead of a bit rate. The value is in lambda units: 118 * 4 = 472.
  context->flags |= AV_CODEC_FLAG_QSCALE;
  context->global_quality = FF_QP2LAMBDA * kJpegQuantiser;
  if (avcodec_open2(context.get(), codec, nullptr) < 0) return fail(error, "cannot open the JPEG encoder");
  picture->format = AV_PIX_FMT_YUVJ420P;
  picture->width = format.width;
  picture->height = format.height;
  // The buffer size is derived from the format, width and height, so these must be set before this
  // call.
  if (av_frame_get_buffer(picture.get(), 0) < 0) return fail(error, "out of memory");
  const PlaneView y{picture->data[0], picture->linesize[0]};
  const PlaneView u{picture->data[1], picture->linesize[1]};
  const PlaneView v{picture->data[2], picture->linesize[2]};
  if (format.content == Content::CameraScene)
    CameraScene(format.width, format.height, format.fps, format.label).draw(frameIndex, y, u, v);
  else
    TestPattern(format.width, format.height, format.fps, format.label).draw(frameIndex, y, u, v);
  // In fixed-quantiser mode the scale is also carried by the picture itself.
  picture->quality = context->global_quality;
  // The null frame ends the input, so the encoder hands out the packet without waiting for another
  // picture.
  if (avcodec_send_frame(context.get(), picture.get()) < 0 ||
      avcodec_send_frame(context.get(), nullptr) < 0 ||
      avcodec_receive_packet(context.get(), packet.get()) < 0)
    return fail(error, "the JPEG encoder failed");
  // JPEG data contains zero bytes, so the length is passed explicitly.
  return std::string(reinterpret_cast<const char*>(packet->data), size_t(packet->size));
}

}  // namespace synthvideo

#include "SnapshotService.h"

#include <algorithm>

#include "SimConnectQueries.h"
#include "SimStreams.h"
#include "ffmpegutil/FfmpegObjects.h"
#include "synthvideo/TestPattern.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace onvifsim {

namespace {
// JPEG quality as libavcodec's quantiser scale: small files, clear text.
constexpr int kJpegQuantiser = 4;
}  // namespace

SnapshotService::SnapshotService(const SimConfig& config)
    : m_config(config), m_digest(config.name, config.user, config.password) {}

bool SnapshotService::isSnapshotRequest(const TextRequest& request) {
  return request.target.rfind(SimConnectQueries::kSnapshotPath, 0) == 0;
}

SimHttpReply SnapshotService::handle(const TextRequest& request) const {
  SimHttpReply reply;
  if (request.method != "GET") {
    reply.raw = SimHttpServer::response(405, "Method Not Allowed", "text/plain", "GET only\n");
    return reply;
  }
  if (!m_digest.check(request.method, request.header("authorization"))) {
    reply.raw = SimHttpServer::response(401, "Unauthorized", "text/plain", "unauthorized\n",
                                        "WWW-Authenticate: " + m_digest.challenge() + "\r\n");
    return reply;
  }
  std::string token = request.target.substr(std::string(SimConnectQueries::kSnapshotPath).size());
  token = token.substr(0, token.find('?'));
  const SimProfile* profile = findProfile(m_config, token);
  if (!profile) {
    reply.raw = SimHttpServer::response(404, "Not Found", "text/plain", "no such profile\n");
    return reply;
  }
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
          .count();
  const int frame = int((elapsed * profile->fps / 1000) % std::max(1, m_config.loopFrames));
  const std::string jpeg = jpegOf(*profile, frame);
  if (jpeg.empty()) {
    reply.raw = SimHttpServer::response(500, "Internal Error", "text/plain", "no picture\n");
    return reply;
  }
  reply.raw = SimHttpServer::response(200, "OK", "image/jpeg", jpeg);
  return reply;
}

std::string SnapshotService::jpegOf(const SimProfile& profile, int frameIndex) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  if (!codec || profile.width <= 0 || profile.height <= 0 || profile.width % 2 || profile.height % 2 ||
      profile.fps <= 0)
    return {};
  ffmpegutil::CodecContextPtr context(avcodec_alloc_context3(codec));
  ffmpegutil::FramePtr picture(av_frame_alloc());
  ffmpegutil::PacketPtr packet(av_packet_alloc());
  if (!context || !picture || !packet) return {};
  context->width = profile.width;
  context->height = profile.height;
  context->pix_fmt = AV_PIX_FMT_YUVJ420P;
  context->time_base = AVRational{1, profile.fps};
  context->flags |= AV_CODEC_FLAG_QSCALE;
  context->global_quality = FF_QP2LAMBDA * kJpegQuantiser;
  if (avcodec_open2(context.get(), codec, nullptr) < 0) return {};
  picture->format = AV_PIX_FMT_YUVJ420P;
  picture->width = profile.width;
  picture->height = profile.height;
  if (av_frame_get_buffer(picture.get(), 0) < 0) return {};
  // The stream's own picture: the same pattern and label as its loop.
  const synthvideo::TestPattern pattern(profile.width, profile.height, profile.fps, streamLabel(profile));
  pattern.draw(frameIndex, {picture->data[0], picture->linesize[0]}, {picture->data[1], picture->linesize[1]},
               {picture->data[2], picture->linesize[2]});
  picture->quality = context->global_quality;
  if (avcodec_send_frame(context.get(), picture.get()) < 0 ||
      avcodec_send_frame(context.get(), nullptr) < 0 ||
      avcodec_receive_packet(context.get(), packet.get()) < 0)
    return {};
  return std::string(reinterpret_cast<const char*>(packet->data), size_t(packet->size));
}

}  // namespace onvifsim

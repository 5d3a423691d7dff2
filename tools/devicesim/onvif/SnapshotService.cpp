/*
 * Serves a JPEG of a profile's current picture over HTTP. isSnapshotRequest() picks the requests
 * by path, and handle() checks method, login and profile in that order before drawing. Since the
 * login comes first, a client without it gets 401 whether or not the profile exists.
 */
#include "SnapshotService.h"

#include <algorithm>

#include "SimConnectQueries.h"
#include "SimStreams.h"
#include "synthvideo/JpegPicture.h"

namespace onvifsim {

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
  // The target must have passed isSnapshotRequest(): substr throws on one shorter than the prefix.
  // A query is cut off, so /onvif/snapshot/main?x=1 gives main.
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
  // The picture advances with time and wraps with the loop: after 3000 ms at 25 fps it is frame
  // 75, and with 50 loop frames that is 25. The max keeps a loop length of 0 from dividing by
  // zero.
  const int frame = int((elapsed * profile->fps / 1000) % std::max(1, m_config.loopFrames));
  const std::string jpeg = jpegOf(*profile, frame);
  if (jpeg.empty()) {
    reply.raw = SimHttpServer::response(500, "Internal Error", "text/plain", "no picture\n");
    return reply;
  }
  reply.raw = SimHttpServer::response(200, "OK", "image/jpeg", jpeg);
  return reply;
}

// Codec, bitrate and key-frame interval keep their defaults, as each JPEG stands alone.
std::string SnapshotService::jpegOf(const SimProfile& profile, int frameIndex) {
  synthvideo::StreamFormat format;
  format.width = profile.width;
  format.height = profile.height;
  format.fps = profile.fps;
  // The stream's own picture: the same pattern and label as its loop.
  format.label = streamLabel(profile);
  return synthvideo::encodeJpeg(format, frameIndex);
}

}  // namespace onvifsim

// The snapshots of a simulated camera over HTTP: GET <kSnapshotPath><profile
// token> answers a JPEG of the profile's picture at this moment of its loop
// (the test pattern the stream shows, drawn afresh and encoded with
// libavcodec's JPEG encoder), behind HTTP digest authentication with the
// camera's user and password, as cameras guard them.
// Any thread; pictures are encoded on the calling thread.
#pragma once

#include <chrono>
#include <string>

#include "RtspDigest.h"
#include "SimConfig.h"
#include "SimHttpServer.h"
#include "TextRequestParser.h"

namespace onvifsim {

class SnapshotService {
 public:
  explicit SnapshotService(const SimConfig& config);

  // Whether the request is one for a snapshot (else it is the SOAP service's).
  static bool isSnapshotRequest(const TextRequest& request);
  SimHttpReply handle(const TextRequest& request) const;

  // The JPEG of a profile's picture number frameIndex of its loop; empty when
  // it cannot be encoded.
  static std::string jpegOf(const SimProfile& profile, int frameIndex);

 private:
  const SimConfig& m_config;
  RtspDigest m_digest;
  const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace onvifsim

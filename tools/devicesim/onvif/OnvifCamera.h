// A simulated ONVIF camera on loopback: the SOAP device, media, PTZ and event
// services on HTTP with WS-UsernameToken checks, WS-Discovery answers, and an
// RTSP server (RTP interleaved over TCP, digest authentication) of its H.264
// and H.265 streams, encoded once from synthetic pictures and looped in real
// time. It records what it received (SimReceivedLog) and lets tests spoil its
// answers, freeze its streams and set its clock.
//
//   HTTP  -> SimHttpServer -> SoapService -> SimActions -> SimReceivedLog
//                          -> SnapshotService (GET of a profile's JPEG)
//   RTSP  -> RtspServer -> RtspSession (+ sender thread) per connection
//   UDP   -> DiscoveryResponder (own, or one shared by many cameras)
//
// Threads: start() and stop() on one controlling thread; everything else on
// any thread. The servers run their own threads, all joined by stop().
#pragma once

#include <memory>
#include <string>

#include "DiscoveryResponder.h"
#include "RtspServer.h"
#include "SimActions.h"
#include "SimConfig.h"
#include "SimHttpServer.h"
#include "SimReceivedLog.h"
#include "SnapshotService.h"
#include "SoapService.h"

namespace onvifsim {

class OnvifCamera {
 public:
  explicit OnvifCamera(SimConfig config);
  ~OnvifCamera();
  OnvifCamera(const OnvifCamera&) = delete;
  OnvifCamera& operator=(const OnvifCamera&) = delete;

  // Encodes the streams (once per process for each kind of profile) and
  // starts the servers. False with a message when something cannot start.
  bool start(std::string* error);
  void stop();

  const SimConfig& config() const { return m_config; }
  uint16_t httpPort() const { return m_http ? m_http->port() : 0; }
  uint16_t rtspPort() const { return m_media.port; }
  // The camera's own discovery port (0 when config.discovery is off).
  uint16_t discoveryPort() const { return m_discovery ? m_discovery->port() : 0; }
  std::string deviceServiceUrl() const;
  // What a shared DiscoveryResponder announces for this camera.
  DiscoveryAnnouncement announcement() const;

  SimReceivedLog& received() { return m_log; }

  // The next `times` requests of the SOAP action (-1: all) get these bytes
  // (a whole HTTP response) or silence.
  void setReplyOverride(const std::string& action, SimHttpReply reply, int times = -1);
  void clearReplyOverrides();
  // While frozen, the RTSP sessions send nothing but stay connected.
  void setStreamsFrozen(bool frozen) { m_media.frozen = frozen; }
  // Closes every RTSP connection (the server keeps listening).
  void dropStreams();
  int playingStreams() const { return m_media.playing.load(); }
  long long sentVideoFrames() const { return m_media.sentVideoFrames.load(); }
  int refusedStreamLogins() const { return m_media.refusedLogins.load(); }

 private:
  SimConfig m_config;
  std::string m_endpoint;
  SimReceivedLog m_log;
  SimActions m_actions;
  SoapService m_soap;
  SnapshotService m_snapshots;
  RtspMedia m_media;
  std::unique_ptr<SimHttpServer> m_http;
  std::unique_ptr<RtspServer> m_rtsp;
  std::unique_ptr<DiscoveryResponder> m_discovery;
};

}  // namespace onvifsim

/*
 * Assembles one simulated camera and routes requests and control calls to its parts. start encodes
 * a loop per profile, then brings up RTSP, HTTP and, if configured, discovery; the order matters
 * because later steps publish the ports of earlier ones. stop takes them down in reverse.
 */
#include "OnvifCamera.h"

#include "SimStreams.h"

namespace onvifsim {

OnvifCamera::OnvifCamera(SimConfig config)
    : m_config([&] {
        // Filled in here, before the members below are constructed from m_config; this relies on
        // m_config being declared ahead of them.
        if (config.sources.empty()) config.sources = defaultSources();
        return config;
      }()),
      m_endpoint(m_config.endpointUuid.empty() ? DiscoveryResponder::newEndpoint()
                                               : "urn:uuid:" + m_config.endpointUuid),
      m_actions(m_config, m_log),
      m_soap(m_config, m_actions, m_log),
      m_snapshots(m_config) {}

OnvifCamera::~OnvifCamera() { stop(); }

bool OnvifCamera::start(std::string* error) {
  m_media.address = m_config.address;
  m_media.audio = m_config.audio;
  for (const SimVideoSource& source : m_config.sources)
    for (const SimProfile& profile : source.profiles) {
      auto loop = encodedLoop(profile, m_config.loopFrames, m_config.gop, error);
      if (!loop) return false;
      m_media.loops[profile.token] = loop;
    }
  m_rtsp = std::make_unique<RtspServer>(
      m_media, m_config.user, m_config.rtspPassword.empty() ? m_config.password : m_config.rtspPassword);
  if (!m_rtsp->start(m_config.rtspPort, error)) return false;
  m_http = std::make_unique<SimHttpServer>([this](const TextRequest& r) {
    // Both services share one HTTP port; whatever is not a snapshot request goes to SOAP.
    return SnapshotService::isSnapshotRequest(r) ? m_snapshots.handle(r) : m_soap.handle(r);
  });
  if (!m_http->start(m_config.address, m_config.httpPort, error)) return false;
  // Needs both servers listening: RtspServer::start has by now stored its real port in m_media.
  m_actions.setPorts(m_http->port(), m_media.port);
  if (m_config.discovery) {
    m_discovery = std::make_unique<DiscoveryResponder>();
    if (!m_discovery->start(m_config.address, m_config.discoveryPort, error)) return false;
    // The announced address contains httpPort(), which is 0 until the HTTP server exists.
    m_discovery->announce(announcement());
  }
  return true;
}

void OnvifCamera::stop() {
  // The pointers are null if start was not called or failed early, and the destructor comes
  // through here too.
  if (m_discovery) m_discovery->stop();
  if (m_http) m_http->stop();
  if (m_rtsp) m_rtsp->stop();
}

std::string OnvifCamera::deviceServiceUrl() const {
  return "http://" + m_config.address + ":" + std::to_string(httpPort()) + "/onvif/device_service";
}

DiscoveryAnnouncement OnvifCamera::announcement() const {
  DiscoveryAnnouncement a;
  a.endpoint = m_endpoint;
  a.xaddr = deviceServiceUrl();
  a.scopes = scopesOf(m_config);
  return a;
}

void OnvifCamera::setReplyOverride(const std::string& action, SimHttpReply reply, int times) {
  m_soap.setReplyOverride(action, std::move(reply), times);
}

void OnvifCamera::dropStreams() {
  if (m_rtsp) m_rtsp->dropSessions();
}

void OnvifCamera::clearReplyOverrides() { m_soap.clearReplyOverrides(); }

}  // namespace onvifsim

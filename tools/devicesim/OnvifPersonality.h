// A device's ONVIF personality: the same device also answers as an ONVIF
// camera (or recorder, with several channels) on loopback, with the SOAP
// device, media, PTZ and event services on an HTTP port, and its streams on
// an RTSP port. Built from the device's profile: its first user and password
// guard both, each channel is one video source with the device's main and
// sub stream as its two media profiles, and its serial, MAC, version and
// alarm counts are what the services report.
//
// Threads: start() and stop() on the simulator's controlling thread; the
// read-backs on the control server's thread; the camera runs its own threads.
#pragma once

#include <json/json.h>

#include <memory>
#include <string>

#include "DeviceProfile.h"
#include "OnvifCamera.h"

namespace devicesim {

class OnvifPersonality {
 public:
  // A camera with more video sources than this is not one we simulate.
  static constexpr int kMaxSources = 16;

  OnvifPersonality(const DeviceProfile& profile, int loopFrames);
  ~OnvifPersonality();
  OnvifPersonality(const OnvifPersonality&) = delete;
  OnvifPersonality& operator=(const OnvifPersonality&) = delete;

  // What the device's profile makes of the camera (discovery is answered by
  // the simulator's shared responder, not per camera).
  static onvifsim::SimConfig configFor(const DeviceProfile& profile, int loopFrames);

  bool start(std::string& error);
  void stop();

  uint16_t httpPort() const { return m_camera.httpPort(); }
  uint16_t rtspPort() const { return m_camera.rtspPort(); }
  onvifsim::DiscoveryAnnouncement announcement() const { return m_camera.announcement(); }

  // Ports, stream counters and everything the services received (never a
  // password): {"http", "rtsp", "serviceUrl", "playing", "sentVideoFrames",
  // "refusedStreamLogins", "actions", "authFailures", "ptz", "times",
  // "reboots", "subscriptions", "unsubscriptions"}.
  Json::Value state();
  // Closes every RTSP connection (the server keeps listening).
  void dropStreams() { m_camera.dropStreams(); }

 private:
  onvifsim::OnvifCamera m_camera;
};

}  // namespace devicesim

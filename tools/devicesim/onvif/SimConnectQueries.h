// What ONVIF clients commonly ask a Profile S camera when they connect,
// beyond what our own client asks: the video sources, the scopes, the host
// name, the NTP settings, a snapshot address per profile (SnapshotService
// serves it) and the event topics. Read-only answers from the camera's
// configuration. Any thread.
#pragma once

#include <tinyxml2.h>

#include <string>

#include "SimConfig.h"
#include "SimFault.h"

namespace onvifsim {

class SimConnectQueries {
 public:
  // Where the snapshot of a profile is served, below the HTTP service.
  static constexpr const char* kSnapshotPath = "/onvif/snapshot/";

  explicit SimConnectQueries(const SimConfig& config) : m_config(config) {}

  // Whether the action is one of these.
  static bool answers(const std::string& action);
  // The answer's body element; false with the fault to send instead.
  // httpBase is "http://host:port" of the camera's HTTP service.
  bool answer(const std::string& action, const tinyxml2::XMLElement* request, const std::string& httpBase,
              tinyxml2::XMLPrinter& out, SimFault& fault) const;

 private:
  void videoSources(tinyxml2::XMLPrinter& out) const;
  void scopes(tinyxml2::XMLPrinter& out) const;
  void hostname(tinyxml2::XMLPrinter& out) const;
  void ntp(tinyxml2::XMLPrinter& out) const;
  bool snapshotUri(const tinyxml2::XMLElement* request, const std::string& httpBase,
                   tinyxml2::XMLPrinter& out, SimFault& fault) const;
  void eventProperties(tinyxml2::XMLPrinter& out) const;

  const SimConfig& m_config;
};

}  // namespace onvifsim

// The answers of a simulated camera to each ONVIF action it offers: device
// (information, capabilities, services, clock, reboot), media (profiles,
// stream addresses), PTZ (moves, stop, presets) and events (pull-point
// subscriptions), and through SimConnectQueries what other clients ask on
// connect (sources, scopes, host name, NTP, snapshot address, event topics). Every command that changes
// something is written to the received log. Any thread (state under its own mutex).
#pragma once

#include <tinyxml2.h>

#include <atomic>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "SimConfig.h"
#include "SimConnectQueries.h"
#include "SimFault.h"
#include "SimReceivedLog.h"

namespace onvifsim {

class SimActions {
 public:
  SimActions(const SimConfig& config, SimReceivedLog& log)
      : m_config(config), m_log(log), m_queries(config), m_clockOffset(config.clockOffsetSeconds) {}

  // Where the camera listens, once its servers run.
  void setPorts(uint16_t httpPort, uint16_t rtspPort);

  std::time_t deviceNow() const { return std::time(nullptr) + m_clockOffset.load(); }

  // Writes the answer's body element for the request element; false with the
  // fault to send instead.
  bool answer(const tinyxml2::XMLElement* request, const std::string& path, tinyxml2::XMLPrinter& out,
              SimFault& fault);

 private:
  std::string serviceUrl(const std::string& path) const;
  void deviceInformation(tinyxml2::XMLPrinter& out) const;
  void systemDateAndTime(tinyxml2::XMLPrinter& out) const;
  bool setSystemDateAndTime(const tinyxml2::XMLElement* request, tinyxml2::XMLPrinter& out, SimFault& fault);
  void capabilities(tinyxml2::XMLPrinter& out) const;
  void services(tinyxml2::XMLPrinter& out) const;
  void profiles(tinyxml2::XMLPrinter& out) const;
  bool streamUri(const tinyxml2::XMLElement* request, tinyxml2::XMLPrinter& out, SimFault& fault) const;
  bool ptz(const std::string& action, const tinyxml2::XMLElement* request, tinyxml2::XMLPrinter& out,
           SimFault& fault);
  bool events(const std::string& action, const std::string& path, tinyxml2::XMLPrinter& out, SimFault& fault);
  bool knownProfile(const std::string& token, bool needPtz) const;

  const SimConfig& m_config;
  SimReceivedLog& m_log;
  const SimConnectQueries m_queries;
  std::atomic<long long> m_clockOffset{0};
  std::atomic<uint16_t> m_httpPort{0}, m_rtspPort{0};
  std::mutex m_mutex;
  std::map<std::string, std::string> m_presets;  // token -> name
  int m_nextPreset = 1;
  std::set<int> m_subscriptions;
  int m_nextSubscription = 1;
};

}  // namespace onvifsim

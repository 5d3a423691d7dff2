// Serves one control connection of a simulated device: the login, then every
// request of the session (configuration, PTZ, talk, time, alarms, log, device
// control) until logout, a drop or a keep-alive loss.
#pragma once

#include <json/json.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SimConnection.h"

namespace devicesim {

class SimDevice;

class DeviceRequests {
 public:
  DeviceRequests(SimDevice& device, SimConnection& connection);
  // first: the opening request (sequence number and JSON) already received.
  void run(uint32_t sequence, const Json::Value& first);

 private:
  struct Answer {
    Json::Value reply{Json::objectValue};
    std::vector<uint8_t> binary;
    bool endSession = false;
  };

  bool reply(uint32_t sequence, int ret, Answer& a);
  void serveSession();
  int login(const Json::Value& op, Answer& a);
  int handle(const Json::Value& op, const std::vector<uint8_t>& binary, Answer& a);
  int getConfig(const Json::Value& op, Answer& a);
  int setConfig(const Json::Value& op, const std::vector<uint8_t>& binary);
  int jsonGet(const Json::Value& op, Answer& a);
  int jsonSet(const Json::Value& op, const std::vector<uint8_t>& binary, Answer& a);
  int logQuery(const Json::Value& op, Answer& a);
  int findFile(const Json::Value& op, Answer& a);
  int restore(const Json::Value& op, Answer& a);
  std::string envelope(const std::string& name, int ret, const Json::Value* value) const;

  void pushUploads();

  SimDevice& m_device;
  SimConnection& m_connection;
  int m_keepAliveTimeoutMs;
  int m_nextTalkId = 1;
  std::map<std::pair<int, std::string>, bool> m_uploads;  // (type, name) being pushed
  std::chrono::steady_clock::time_point m_lastUpload{};
};

}  // namespace devicesim

// Serves one control connection of a simulated device: the login, then every
// request of the session (configuration, PTZ, talk, time, alarms, log, device
// control) until logout, a drop or a keep-alive loss.
//
// Requests come from clients and are read through kelmbase::JsonReader: a
// request with a member of the wrong type or range is answered with
// KESTO_ERR_PROTOCOL (and logged), and the session goes on.
//
// Runs on the connection's own thread; the device's stores are thread-safe.
#pragma once

#include <json/json.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ReportStreams.h"
#include "SimConnection.h"

namespace kelmbase {
class JsonReader;
}

namespace devicesim {

class SimDevice;

class DeviceRequests {
 public:
  DeviceRequests(SimDevice& device, SimConnection& connection);
  // The opening request (its sequence number and JSON object) already received.
  void run(uint32_t sequence, const Json::Value& first);

 private:
  struct Answer {
    Json::Value reply{Json::objectValue};
    std::vector<uint8_t> binary;
    bool endSession = false;
  };
  using Reader = kelmbase::JsonReader;
  using Binary = std::vector<uint8_t>;

  bool reply(uint32_t sequence, int ret, Answer& a);
  void serveSession();
  // KESTO_ERR_PROTOCOL, logged: the request named what broke its reader.
  int malformed(const std::string& op, const Reader& r) const;

  int login(const Reader& r, Answer& a);
  int handle(const Json::Value& op, const Binary& binary, Answer& a);
  // The answer to op when an injected positive device code replaces
  // carrying it out: in a JSON request's envelope, as a file transfer's
  // refusal, else as the reply's code.
  int deviceCode(const std::string& op, const Reader& r, int code, Answer& a);
  int keepAlive(const Reader& r);
  int refresh(const Reader& r);
  int ptz(const Reader& r);
  int talkStart(const Reader& r, Answer& a);
  int talkData(const Reader& r, const Binary& binary);
  int control(const Reader& r, Answer& a);
  int setTime(const Reader& r);
  int alarm(const Reader& r);
  int upload(const std::string& name, const Reader& r);
  int fileSend(const Binary& binary, Answer& a);
  int fileExport(const Reader& r, Answer& a);
  int getConfig(const Reader& r, Answer& a);
  int setConfig(const Reader& r, const Binary& binary);
  int jsonGet(const Reader& r, Answer& a);
  int jsonSet(const Reader& r, const Binary& binary, Answer& a);
  int ability(const Reader& r, Answer& a);
  int logQuery(const Reader& r, Answer& a);
  int findFile(const Reader& r, Answer& a);
  int restore(const Reader& r, Answer& a);
  std::string envelope(const std::string& name, int ret, const Json::Value* value) const;

  SimDevice& m_device;
  SimConnection& m_connection;
  int m_keepAliveTimeoutMs;
  int m_nextTalkId = 1;
  ReportStreams m_reports;  // last: its threads stop before the rest goes
};

}  // namespace devicesim

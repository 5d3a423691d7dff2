// What a simulated ONVIF camera received, for tests to read back: every SOAP
// action, refused logins, PTZ commands, time settings, reboots and event
// subscriptions. Any thread.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace onvifsim {

struct PtzRecord {
  std::string action;           // "ContinuousMove", "Stop", "SetPreset", "GotoPreset", "RemovePreset"
  std::string profile;          // profile token
  std::string pan, tilt, zoom;  // velocity texts of a ContinuousMove, as received ("" when absent)
  std::string preset;           // preset token (GotoPreset, RemovePreset, SetPreset when given)
  std::string presetName;       // SetPreset
};

struct TimeRecord {
  std::string dateTimeType;                                            // "Manual", "NTP"
  std::string zone;                                                    // POSIX TZ text
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // UTC
};

class SimReceivedLog {
 public:
  void addAction(const std::string& action);
  void addAuthFailure();
  void addPtz(const PtzRecord& record);
  void addTime(const TimeRecord& record);
  void addReboot();
  void addSubscription(bool subscribe);
  void addProbe();

  std::vector<std::string> actions() const;
  int authFailures() const;
  std::vector<PtzRecord> ptz() const;
  std::vector<TimeRecord> times() const;
  int reboots() const;
  int subscriptions() const;
  int unsubscriptions() const;
  int probes() const;

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_actions;
  int m_authFailures = 0;
  std::vector<PtzRecord> m_ptz;
  std::vector<TimeRecord> m_times;
  int m_reboots = 0;
  int m_subscriptions = 0;
  int m_unsubscriptions = 0;
  int m_probes = 0;
};

}  // namespace onvifsim

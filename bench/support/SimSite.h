// A site of devicesim devices logged in through the real engine, as the
// storm benchmarks need it: devicesim with `devices` devices of `channels`
// analog channels each, the facade with the model manager over them, the
// user logged in, every device added, online and subscribed to alarms.
//
//   SimSite site(64, 16);
//   CMainIni::setAlarmEnabled(CMainIni::IOAlarm, true);  // settings first
//   if (!site.start()) return;
//   site.storm(1000, 10, KESTO_ALARM_LOCAL_INPUT);
//
// GUI thread only. The destructor ends the facade, the model manager and
// the global data before devicesim stops.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "CoreFacadeSettings.h"
#include "DeviceSim.h"
#include "LoginCounter.h"
#include "core/facade/CoreRunTimeData.h"

class CGlobalLogic;
class ILogWriter;

namespace benchsupport {

class SimSite {
 public:
  // Makes the site's home folder the program's (config.ini, user data).
  // logs takes the engine's log entries as well (none when null).
  SimSite(int devices, int channels, ILogWriter* logs = nullptr);
  ~SimSite();
  SimSite(const SimSite&) = delete;
  SimSite& operator=(const SimSite&) = delete;

  // Brings the site up; false, with the reason on stderr, when a step failed.
  bool start();

  kelmtest::DeviceSim& sim() { return m_sim; }
  CGlobalLogic* logic() const { return m_logic; }
  QString home() const { return m_home.path(); }
  // The facade's id of devicesim's device n (from 1).
  int deviceId(int n) const { return m_ids.at(size_t(n - 1)); }

  // RATE alarms a second for SECONDS of EVENT over every channel of every
  // device, each channel starting and ending in turn.
  bool storm(int rate, int seconds, int event);
  // Alarms the current or last storm pushed; running tells whether it goes
  // on. -1 when devicesim did not answer.
  long long stormCount(bool* running = nullptr);

 private:
  const int m_devices;
  const int m_channels;
  QTemporaryDir m_home;
  kelmtest::DeviceSim m_sim;
  LoginCounter m_logins;
  CoreFacadeSettings m_settings;
  CoreRunTimeData m_runTime;
  CGlobalLogic* m_logic = nullptr;
  std::vector<int> m_ids;
};

}  // namespace benchsupport

/*
 * Starts devicesim, hands the engine services that point at this object's own members, logs the
 * user in, adds one device per simulated port and waits for the alarm subscriptions. Each step
 * needs the one before it, and the first failure ends the start. Because the services point into
 * this object, the destructor ends the singletons in its body, before the members go.
 */
#include "SimSite.h"

#include <cstdio>
#include <sstream>

#include "BenchEngine.h"
#include "CGlobalLogic.h"
#include "FacadeServices.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"

namespace benchsupport {

SimSite::SimSite(int devices, int channels, ILogWriter* logs)
    : m_devices(devices), m_channels(channels), m_logins(logs) {
  qputenv("NORVDESK_HOME", m_home.path().toUtf8());
  CMainIni::setAppDir(m_home.path());
}

SimSite::~SimSite() {
  // Null until start() has reached the facade; when devicesim failed to start there is nothing to
  // end.
  if (!m_logic) return;
  CGlobalLogic::UnInstance();
  CModelManager::UnInstance();
  CGlobalData::UnInstance();
}

bool SimSite::start() {
  kelmtest::DeviceSim::Options options;
  options.devices = m_devices;
  options.extraArgs = {"--analog", std::to_string(m_channels)};
  std::string error;
  if (!m_sim.start(options, &error)) {
    std::fprintf(stderr, "devicesim: %s\n", error.c_str());
    return false;
  }
  FacadeServices services;
  services.dataRoot = m_home.path();
  // The engine logs to the counter, which the login below watches; the caller's own writer gets
  // its entries through it.
  services.logs = &m_logins;
  services.settings = &m_settings;
  services.runTime = &m_runTime;
  CGlobalLogic::installServices(services);
  // The device models start the facade and follow it from the first event.
  CModelManager::Instance();
  m_logic = CGlobalLogic::Instance();
  std::vector<int> ports;
  QStringList names;
  for (int d = 1; d <= m_devices; ++d) {
    // devicesim numbers its devices from 1 and the vector from 0, so device 3's port is at index
    // 2.
    ports.push_back(m_sim.devicePort(d));
    names << QStringLiteral("Cam %1").arg(d);
  }
  if (!logInAdmin(m_logic, m_logins, 60000)) {
    std::fprintf(stderr, "site: the login did not end\n");
    return false;
  }
  m_ids = addDevices(m_logic, ports, names, 120000);
  if (m_ids.empty()) {
    std::fprintf(stderr, "site: the %d devices did not all log in\n", m_devices);
    return false;
  }
  // Alarms reach the client once each device has its subscription.
  for (int d = 1; d <= m_devices; ++d)
    if (!runUntil([&] { return m_sim.received(d)["alarmSubscriptions"].asInt() > 0; }, 60000)) {
      std::fprintf(stderr, "site: device %d did not subscribe to alarms\n", d);
      return false;
    }
  return true;
}

bool SimSite::storm(int rate, int seconds, int event) {
  return m_sim.ok("storm all " + std::to_string(rate) + " " + std::to_string(seconds) + " " +
                  std::to_string(event));
}

long long SimSite::stormCount(bool* running) {
  // "OK <count> running|done"
  std::istringstream answer(m_sim.command("storm-count"));
  std::string ok, state;
  long long count = -1;
  // "OK 5000 running" gives 5000 and sets running to true; an answer that does not parse gives -1
  // and leaves running as it was.
  if (!(answer >> ok >> count >> state) || ok != "OK") return -1;
  if (running) *running = state == "running";
  return count;
}

}  // namespace benchsupport

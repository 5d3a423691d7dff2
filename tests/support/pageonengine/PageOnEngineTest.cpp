/*
 * Starts and stops the program's facade around each test, against a simulator shared by the suite.
 * SetUp() prepares the data root and settings, and startProgram() installs the services, creates
 * the facade and logs in. stopProgram() takes this down again but leaves m_home and the recorders,
 * so a restart finds the earlier data. addDevice() needs a running simulator and a logged-in
 * facade.
 */
#include "PageOnEngineTest.h"

#include <set>

#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"

namespace pagetest {

void PageOnEngineTest::startSimulator(int devices, const std::vector<std::string>& extraArgs) {
  kelmtest::DeviceSim::Options options;
  options.devices = devices;
  options.extraArgs = extraArgs;
  // Each device at its own address, as on a LAN: the pages show and search
  // distinct addresses.
  options.ownAddresses = true;
  startSimulator(options);
}

void PageOnEngineTest::startSimulator(const kelmtest::DeviceSim::Options& options) {
  s_sim = std::make_unique<kelmtest::DeviceSim>();
  std::string error;
  ASSERT_TRUE(s_sim->start(options, &error)) << error;
}

void PageOnEngineTest::stopSimulator() { s_sim.reset(); }

namespace {
int loginEntries(const facadetest::RecordingLogWriter& logs) {
  int count = 0;
  for (const Kelm_LogInfo& e : logs.entries())
    if (e.LogType == 0 && e.SubLogType == 1) ++count;
  return count;
}
}  // namespace

void PageOnEngineTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_home.isValid());
  qputenv("NORVDESK_HOME", m_home.path().toUtf8());
  CMainIni::reset();
  CMainIni::setAppDir(m_home.path());
  beforeFacade();
  // A failed ASSERT in beforeFacade() leaves only that function, so the failure has to be checked
  // here.
  if (HasFatalFailure()) return;
  startProgram();
}

void PageOnEngineTest::startProgram() {
  // Set again because stopProgram() resets CMainIni and a restart does not pass through SetUp().
  CMainIni::setAppDir(m_home.path());
  FacadeServices services;  // the real engine's exports
  services.notice = &m_notice;
  services.logs = &m_logs;
  services.runTime = &m_runTime;
  services.sounds = &m_sounds;
  services.settings = &m_settings;
  services.dataRoot = m_home.path();
  CGlobalLogic::installServices(services);
  // m_logs outlives a restart and may hold earlier logins. With one entry already there, the wait
  // below ends only at the second.
  const int loginsBefore = loginEntries(m_logs);
  m_logic = CGlobalLogic::Instance();
  ASSERT_EQ(m_logic->userLogin(m_loginName, m_loginPassword, 0), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return loginEntries(m_logs) > loginsBefore; }));
}

void PageOnEngineTest::stopProgram() {
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  // The installed services point at members of this fixture, so they are replaced before those
  // members are destroyed.
  CGlobalLogic::installServices(FacadeServices{});
  CMainIni::reset();
  m_logic = nullptr;
}

void PageOnEngineTest::restartProgram() {
  stopProgram();
  startProgram();
}

void PageOnEngineTest::TearDown() {
  stopProgram();
  qunsetenv("NORVDESK_HOME");
  WidgetTest::TearDown();
}

int PageOnEngineTest::addDevice(int simDevice, const QString& name) {
  if (m_group <= 0) m_group = m_logic->addGroup(QStringLiteral("Simulated"));
  // Listening starts before the device is added, so a connection reported during addDevice() is
  // not missed. The id is unknown until that call returns, hence the set of all ids seen.
  std::set<int> online;
  const auto connection = QObject::connect(m_logic, &CGlobalLogic::deviceConnected, m_logic,
                                           [&online](int device) { online.insert(device); });
  const int device = m_logic->addDevice(m_group, 0, QString::fromStdString(s_sim->address(simDevice)),
                                        s_sim->devicePort(simDevice), QString(), QStringLiteral("admin"),
                                        QString(), name, 0, 0, 0, false);
  const bool connected = device > 0 && kelmtest::waitFor([&] { return online.count(device) > 0; });
  // The lambda refers to the local set, so it must be disconnected before this function returns.
  QObject::disconnect(connection);
  return connected ? device : 0;
}

}  // namespace pagetest

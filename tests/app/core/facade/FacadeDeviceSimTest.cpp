// The facade on the real engine with simulated devices (devicesim on
// loopback): devices added through the facade are stored by the engine, and
// on the next start the default administrator's login lists them back, with
// their group, address, port and name; added devices, and those of the demo
// device list that scripts/run.sh writes, log in; their alarms reach the
// program; a channel capture is written and reported after the facade and
// the engine are made anew in the same process, as before.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstring>

#include "DeviceSim.h"
#include "FacadeOnEngine.h"
#include "WaitFor.h"
#include "vornet/KestoRecords.h"

namespace facadetest {
namespace {

constexpr int kSimDevices = 2;
// Every alarm type the program knows, switched on.
constexpr int kAlarmTypes = 32;
// More than a bitmap's headers: a picture was written.
constexpr qint64 kHeaderBytes = 54;

class FacadeOnDeviceSim : public FacadeOnEngine {
 protected:
  void SetUp() override {
    kelmtest::DeviceSim::Options options;
    options.devices = kSimDevices;
    // As scripts/run.sh starts it: each device at its own address.
    options.ownAddresses = true;
    std::string error;
    ASSERT_TRUE(m_sim.start(options, &error)) << error;
    FacadeOnEngine::SetUp();
  }

  // Logs the default administrator in and waits for the end of the load.
  void logInAdministrator() {
    const int before = loginEntries();
    ASSERT_EQ(m_logic->userLogin("admin", "", 0), 1);
    ASSERT_TRUE(kelmtest::waitFor([&] { return loginEntries() > before; }));
  }

  // Adds the simulated devices to a new group; their ids in device order.
  std::vector<int> addSimDevices(int group) {
    std::vector<int> ids;
    for (int d = 1; d <= kSimDevices; ++d) {
      const int id = m_logic->addDevice(group, 0, QString::fromStdString(m_sim.address(d)),
                                        m_sim.devicePort(d), QString(), QStringLiteral("admin"), QString(),
                                        QStringLiteral("Sim %1").arg(d), 0, 0, 0, false);
      EXPECT_GT(id, 0) << CGlobalLogic::errorString(id).toStdString();
      ids.push_back(id);
    }
    return ids;
  }

  // Follows the facade's capture answers and device logins (again after each
  // restart: the facade is a new object).
  void followCapturesAndLogins() {
    m_online.clear();
    QObject::connect(m_logic.get(), &CGlobalLogic::deviceConnected, m_logic.get(),
                     [this](int device) { m_online.push_back(device); });
    QObject::connect(m_logic.get(), &CGlobalLogic::capturePictureByDeviceConfig, m_logic.get(),
                     [this](int, int, int, const QString& path) { m_shots.push_back(path); });
  }
  bool allOnline(const std::vector<int>& ids) const {
    return std::all_of(ids.begin(), ids.end(), [&](int id) {
      return std::find(m_online.begin(), m_online.end(), id) != m_online.end();
    });
  }
  int failedCaptures() const { return int(m_notice.texts().count(QStringLiteral("Capture Failed!"))); }

  // A capture of a channel no window shows, into path (empty: the engine's
  // snapshot folder). Every capture is answered; written: it must succeed,
  // with the picture on disk.
  void capture(int device, int channel, const QString& path, bool written) {
    SCOPED_TRACE(path.isEmpty() ? std::string("into the snapshot folder") : path.toStdString());
    const size_t shots = m_shots.size();
    const int failures = failedCaptures();
    ASSERT_TRUE(m_logic->captureByChannel(device, channel, 0, 0, path));
    ASSERT_TRUE(kelmtest::waitFor([&] { return m_shots.size() > shots || failedCaptures() > failures; }))
        << "the capture is answered";
    if (!written) return;
    ASSERT_GT(m_shots.size(), shots) << "the capture succeeds";
    EXPECT_TRUE(path.isEmpty() || m_shots.back() == path) << m_shots.back().toStdString();
    EXPECT_GT(QFileInfo(m_shots.back()).size(), kHeaderBytes) << m_shots.back().toStdString();
  }

  kelmtest::DeviceSim m_sim;
  std::vector<int> m_online;
  std::vector<QString> m_shots;
};

TEST_F(FacadeOnDeviceSim, TheAdministratorsLoginListsTheStoredSimulatedDevices) {
  logInAdministrator();
  const int group = m_logic->addGroup(QStringLiteral("Simulated"));
  ASSERT_GT(group, 0);
  const std::vector<int> ids = addSimDevices(group);

  restart();
  logInAdministrator();
  m_signals->take();
  EXPECT_EQ(m_logic->loadDeviceList(), 0);
  const QStringList listed = m_signals->only({"groupAdded", "deviceAdded"});
  const int groupAt = listed.indexOf(QStringLiteral("groupAdded(group{%1,0,Simulated})").arg(group));
  EXPECT_GE(groupAt, 0) << listed.join(' ').toStdString();
  for (int d = 0; d < kSimDevices; ++d) {
    SCOPED_TRACE(d + 1);
    const int at = listed.indexOf(QStringLiteral("deviceAdded(dev{%1})").arg(ids[size_t(d)]));
    EXPECT_GT(at, groupAt) << "listed after its group: " << listed.join(' ').toStdString();
    Kelm_DeviceInfo device;
    std::memset(&device, 0, sizeof device);
    ASSERT_EQ(m_logic->getDeviceInfo(ids[size_t(d)], &device), 1);
    EXPECT_EQ(device.GroupID, group);
    EXPECT_EQ(std::string(device.Address), m_sim.address(d + 1));
    EXPECT_EQ(device.Port, m_sim.devicePort(d + 1));
    EXPECT_EQ(QString::fromUtf8(device.Name), QStringLiteral("Sim %1").arg(d + 1));
  }
  Kelm_DeviceInfo inGroup[kSimDevices + 1];
  int count = kSimDevices + 1;
  EXPECT_EQ(m_logic->getLocalDeviceList(group, inGroup, &count), kSimDevices);
  EXPECT_EQ(count, kSimDevices);
}

TEST_F(FacadeOnDeviceSim, SimulatedDevicesLoginEventsArriveAsSignalsOnTheGuiThread) {
  std::vector<int> online;
  bool offGuiThread = false;
  QObject::connect(m_logic.get(), &CGlobalLogic::deviceConnected, m_logic.get(), [&](int device) {
    offGuiThread = offGuiThread || QThread::currentThread() != m_logic->thread();
    online.push_back(device);
  });
  logInAdministrator();
  const std::vector<int> ids = addSimDevices(m_logic->addGroup(QStringLiteral("Simulated")));
  ASSERT_TRUE(kelmtest::waitFor([&] { return online.size() >= ids.size(); }));
  EXPECT_FALSE(offGuiThread);
  for (int id : ids) EXPECT_NE(std::find(online.begin(), online.end(), id), online.end()) << id;
  EXPECT_EQ(m_sim.sessions(1), 1);
}

TEST_F(FacadeOnDeviceSim, TheDemoDeviceListOfTheRunScriptLogsInAfterTheAdministratorsLogin) {
  // The same writer scripts/run.sh uses, on this test's data root.
  const QString db = m_home.filePath(QStringLiteral("data/users/admin/devices.db"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(db).path()));
  QProcess writer;
  writer.start(QStringLiteral("python3"),
               {QStringLiteral(KELM_SOURCE_ROOT "/scripts/demo-devices.py"), db, QString::number(kSimDevices),
                QString::number(m_sim.devicePort(1))});
  ASSERT_TRUE(writer.waitForFinished(kelmtest::kWaitTimeoutMs)) << writer.errorString().toStdString();
  ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();

  std::vector<int> online;
  QObject::connect(m_logic.get(), &CGlobalLogic::deviceConnected, m_logic.get(),
                   [&](int device) { online.push_back(device); });
  logInAdministrator();
  ASSERT_TRUE(kelmtest::waitFor([&] { return online.size() >= size_t(kSimDevices); }));
  for (int d = 1; d <= kSimDevices; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(m_sim.sessions(d), 1);
    Kelm_DeviceInfo device;
    std::memset(&device, 0, sizeof device);
    ASSERT_EQ(m_logic->getDeviceInfo(online[size_t(d - 1)], &device), 1);
    // The demo list puts each device at its own address, as the simulator does.
    const int n = device.Port - m_sim.devicePort(1) + 1;
    ASSERT_TRUE(n >= 1 && n <= kSimDevices) << device.Port;
    EXPECT_EQ(std::string(device.Address), m_sim.address(n));
  }
}

TEST_F(FacadeOnDeviceSim, AnAlarmFromASimulatedDeviceBecomesASignalAndALogRow) {
  for (int type = 0; type < kAlarmTypes; ++type) m_settings.alarms.insert(type);
  std::vector<Kelm_LogInfo> alarms;
  QObject::connect(m_logic.get(), &CGlobalLogic::alarmInfo, m_logic.get(),
                   [&](const Kelm_LogInfo& entry) { alarms.push_back(entry); });
  logInAdministrator();
  const std::vector<int> ids = addSimDevices(m_logic->addGroup(QStringLiteral("Simulated")));
  // The engine subscribes to alarms just after the login: a push that
  // reaches no subscriber sends nothing, so it is repeated until one does.
  // Video loss, because motion alarms are shown but never logged.
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_sim.pushAlarm(1, 0, KESTO_ALARM_VIDEO_LOSS) > 0; }));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !alarms.empty(); }));
  EXPECT_EQ(alarms.front().DeviceID, ids.front());
  EXPECT_EQ(alarms.front().ChannelID, 0);
  bool logged = false;
  for (const Kelm_LogInfo& e : m_logs.entries())
    logged = logged || (e.LogType == 1 && e.DeviceID == ids.front());
  EXPECT_TRUE(logged) << "the alarm's log row";
}

TEST_F(FacadeOnDeviceSim, ChannelCapturesWorkAgainAfterTheFacadeAndTheEngineAreMadeAnew) {
  followCapturesAndLogins();
  logInAdministrator();
  const std::vector<int> ids = addSimDevices(m_logic->addGroup(QStringLiteral("Simulated")));
  ASSERT_TRUE(kelmtest::waitFor([&] { return allOnline(ids); }));
  {
    SCOPED_TRACE("first start");
    capture(ids[0], 1, QString(), true);
    capture(ids[1], 2, m_home.filePath(QStringLiteral("first.bmp")), true);
  }
  ASSERT_FALSE(HasFailure());

  restart();
  followCapturesAndLogins();
  SCOPED_TRACE("after the restart");
  // Asked before anyone logged in, and while the stored devices still log in
  // at start-up, as pages ask: answered, whatever the answer.
  capture(ids[1], 1, QString(), false);
  logInAdministrator();
  capture(ids[1], 1, m_home.filePath(QStringLiteral("early.bmp")), false);
  ASSERT_TRUE(kelmtest::waitFor([&] { return allOnline(ids); })) << "the stored devices log in";
  for (int id : ids) {
    SCOPED_TRACE(id);
    capture(id, 1, QString(), true);
    capture(id, 2, m_home.filePath(QStringLiteral("second-%1.bmp").arg(id)), true);
  }
}

}  // namespace
}  // namespace facadetest

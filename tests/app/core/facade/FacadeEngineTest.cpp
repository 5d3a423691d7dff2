// The facade on the real engine library (libKelmClient.so), on a data root
// of its own: the engine starts through the facade, logs the default
// administrator in and reports the user's load as the Login entry, keeps the group and
// device the facade adds and lists them back, and stops with the facade.
// Live video, device logins and alarms need the engine's device and media
// modules and are covered by the event tables until those exist.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTemporaryDir>

#include "CGlobalLogic.h"
#include "FacadeFakes.h"
#include "SignalLog.h"
#include "WaitFor.h"

namespace facadetest {
namespace {

QCoreApplication* application() {
  static int argc = 1;
  static char name[] = "facade_engine_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return &app;
}

class FacadeOnEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    FacadeServices services;  // the real engine's exports
    services.notice = &m_notice;
    services.logs = &m_logs;
    services.settings = &m_settings;
    services.runTime = &m_runTime;
    services.dataRoot = m_home.path();
    m_logic = std::make_unique<CGlobalLogic>(services);
    m_signals = std::make_unique<SignalLog>(m_logic.get());
  }
  void TearDown() override {
    m_signals.reset();
    m_logic.reset();
    qunsetenv("NORVDESK_HOME");
  }

  bool loggedIn() const {
    for (const Kelm_LogInfo& e : m_logs.entries()) {
      if (e.LogType == 0 && e.SubLogType == 1) return true;
    }
    return false;
  }

  QTemporaryDir m_home;
  RecordingNotice m_notice;
  RecordingLogWriter m_logs;
  FakeSettings m_settings;
  FakeRunTimeData m_runTime;
  std::unique_ptr<CGlobalLogic> m_logic;
  std::unique_ptr<SignalLog> m_signals;
};

TEST_F(FacadeOnEngine, StartsLogsInAddsAndListsDevicesAndStops) {
  EXPECT_EQ(m_logic->userLogin("admin", "wrong", 0), -7);
  ASSERT_EQ(m_logic->userLogin("admin", "", 0), 1);
  // The engine loads the user's stores and reports the end of the load; the
  // facade writes the Login entry and hands the user's log keeping on.
  ASSERT_TRUE(kelmtest::waitFor([&] { return loggedIn() && m_logs.days() == 45; }));
  Kelm_UserInfo user;
  ASSERT_EQ(m_logic->getLoginedUser(&user), 1);
  EXPECT_STREQ(user.Name, "admin");

  const int group = m_logic->addGroup("Yard");
  ASSERT_GT(group, 0);
  // A loopback port that refuses connections, so the engine's login fails fast.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const int port = probe.serverPort();
  probe.close();
  const int device = m_logic->addDevice(group, 0, "127.0.0.1", port, "", "admin", "", "gate", 0, 0, 0, false);
  ASSERT_GT(device, 0) << CGlobalLogic::errorString(device).toStdString();
  EXPECT_TRUE(m_signals->all().contains(QStringLiteral("deviceAdded(dev{%1})").arg(device)));

  m_signals->take();
  EXPECT_EQ(m_logic->loadDeviceList(), 0);
  const QStringList listed = m_signals->only({"groupAdded", "deviceAdded"});
  EXPECT_TRUE(listed.contains(QStringLiteral("groupAdded(group{%1,0,Yard})").arg(group)))
      << listed.join(' ').toStdString();
  EXPECT_TRUE(listed.contains(QStringLiteral("deviceAdded(dev{%1})").arg(device)));
  EXPECT_LT(listed.indexOf(QStringLiteral("groupAdded(group{%1,0,Yard})").arg(group)),
            listed.indexOf(QStringLiteral("deviceAdded(dev{%1})").arg(device)))
      << "a group comes before its devices";

  EXPECT_GE(m_logic->removeDevice(device), 0);
  EXPECT_TRUE(m_signals->all().contains(QStringLiteral("deviceRemoved(dev{%1})").arg(device)));
  m_logic.reset();  // stops the engine; no callback after this
  m_signals.reset();
}

}  // namespace
}  // namespace facadetest

// The facade on the real engine library (libKelmClient.so), on a data root
// of its own: the engine starts through the facade, logs the default
// administrator in and reports the user's load as the Login entry, keeps the group and
// device the facade adds and lists them back, and stops with the facade.
// Live video, device logins and alarms need the engine's device and media
// modules and are covered by the event tables until those exist.
#include <QTcpServer>

#include "FacadeOnEngine.h"
#include "WaitFor.h"

namespace facadetest {
namespace {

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
}

}  // namespace
}  // namespace facadetest

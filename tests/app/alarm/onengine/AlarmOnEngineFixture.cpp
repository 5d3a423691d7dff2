#include "AlarmOnEngineFixture.h"

#include "CModelManager.h"
#include "WaitFor.h"
#include "core/logs/CSqlLogManager.h"
#include "core/settings/CMainIni.h"

namespace alarmtest {

void AlarmOnEngineFixture::beforeFacade() {
  ASSERT_TRUE(CMainIni::setAlarmEnabled(CMainIni::IOAlarm, true));
  const QString path = logsDbPath();
  CSqlLogManager::setPathSource([path] { return path; });
  m_logs.forwardTo(&m_database);
}

// Where the shell puts it after a local user's login: the user's folder,
// which the engine makes at the login.
QString AlarmOnEngineFixture::logsDbPath() const {
  return m_home.filePath(QStringLiteral("data/users/admin/logs.db"));
}

void AlarmOnEngineFixture::SetUp() {
  PageOnEngineTest::SetUp();
  if (HasFatalFailure()) return;
  // Entries after the first are refused until the file is open.
  ASSERT_TRUE(kelmtest::waitFor([] { return CSqlLogManager::Instance()->isReady(); }));
  m_manager = CModelManager::Instance();
  m_device = addDevice(1, QStringLiteral("Gate"));
  ASSERT_GT(m_device, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return sim().received(1)["alarmSubscriptions"].asInt() > 0; }));
}

void AlarmOnEngineFixture::TearDown() {
  CModelManager::UnInstance();
  PageOnEngineTest::TearDown();
  // After the facade, so its last entries are drained into the file.
  CSqlLogManager::UnInstance();
  CSqlLogManager::setPathSource({});
}

}  // namespace alarmtest

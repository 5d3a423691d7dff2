#include "AlarmOnEngineFixture.h"

#include "CModelManager.h"
#include "WaitFor.h"
#include "core/settings/CMainIni.h"

namespace alarmtest {

void AlarmOnEngineFixture::beforeFacade() { ASSERT_TRUE(CMainIni::setAlarmEnabled(CMainIni::IOAlarm, true)); }

void AlarmOnEngineFixture::SetUp() {
  PageOnEngineTest::SetUp();
  if (HasFatalFailure()) return;
  m_manager = CModelManager::Instance();
  m_device = addDevice(1, QStringLiteral("Gate"));
  ASSERT_GT(m_device, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return sim().received(1)["alarmSubscriptions"].asInt() > 0; }));
}

void AlarmOnEngineFixture::TearDown() {
  CModelManager::UnInstance();
  PageOnEngineTest::TearDown();
}

}  // namespace alarmtest

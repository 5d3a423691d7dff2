// Alarm pages on the real engine against devicesim: input alarms taken in,
// the device models up, and the simulated device "Gate" connected with its
// alarm subscription in place, so an alarm pushed on it reaches the pages.
#pragma once

#include "PageOnEngineTest.h"

class CModelManager;

namespace alarmtest {

class AlarmOnEngineFixture : public pagetest::PageOnEngineTest {
 protected:
  static void SetUpTestSuite() { startSimulator(1); }
  static void TearDownTestSuite() { stopSimulator(); }

  void beforeFacade() override;
  void SetUp() override;
  void TearDown() override;

  CModelManager* m_manager = nullptr;
  int m_device = 0;
};

}  // namespace alarmtest

// Alarm pages on the real engine against devicesim: input alarms taken in,
// the device models up, and the simulated device "Gate" connected with its
// alarm subscription in place, so an alarm pushed on it reaches the pages.
// The facade's log entries also go to the program's log database, in the
// logs.db the program keeps in the logged-in user's folder.
#pragma once

#include <QString>

#include "PageOnEngineTest.h"
#include "core/facade/CoreLogWriter.h"

class CModelManager;

namespace alarmtest {

class AlarmOnEngineFixture : public pagetest::PageOnEngineTest {
 protected:
  static void SetUpTestSuite() { startSimulator(1); }
  static void TearDownTestSuite() { stopSimulator(); }

  void beforeFacade() override;
  void SetUp() override;
  void TearDown() override;

  // The logs.db the program writes for the administrator.
  QString logsDbPath() const;

  CModelManager* m_manager = nullptr;
  int m_device = 0;

 private:
  CoreLogWriter m_database;
};

}  // namespace alarmtest

// Pages of the program on the real engine against devicesim, as an operator
// uses them: one simulator serves a suite (starting one costs seconds under
// sanitizers); every test gets its own data root, the facade over the
// engine's exports with the program's settings, run-time data and recorded
// alarm tones, logged in as the default administrator (or the account a
// test names before a restart).
//
//   class MyPageOnEngine : public pagetest::PageOnEngineTest {
//     static void SetUpTestSuite() { startSimulator(2); }
//     static void TearDownTestSuite() { stopSimulator(); }
//   };
//   TEST_F(MyPageOnEngine, X) {
//     const int gate = addDevice(1, "Gate");  // connected
//     ... the page, the operator's steps, waitFor ...
//   }
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "CoreFacadeSettings.h"
#include "DeviceSim.h"
#include "FacadeFakes.h"
#include "WidgetTestSupport.h"
#include "core/facade/CoreRunTimeData.h"

class CGlobalLogic;

namespace pagetest {

class PageOnEngineTest : public widgettest::WidgetTest {
 protected:
  // extraArgs go to devicesim's command line (e.g. {"--digital", "2"}).
  static void startSimulator(int devices, const std::vector<std::string>& extraArgs = {});
  // Devices of different kinds in one simulator (options.configFile).
  static void startSimulator(const kelmtest::DeviceSim::Options& options);
  static void stopSimulator();
  static kelmtest::DeviceSim& sim() { return *s_sim; }

  // The data root and its settings, then beforeFacade, then the facade on
  // the real engine and the administrator's login.
  void SetUp() override;
  void TearDown() override;
  // Settings a test wants before the facade starts.
  virtual void beforeFacade() {}
  // The program closes (the facade goes, the settings are forgotten) and
  // starts again on the same data root, logged in as before: what it reads
  // back is what a restart would. Pages built before are the caller's to
  // destroy first.
  void restartProgram();
  // Its two halves, for a test that does something while it is closed; a
  // fixture that adds parts of the program closes and starts them here too.
  virtual void stopProgram();
  virtual void startProgram();

  // Adds the simulator's device (1-based) by its address to the group
  // "Simulated" and waits until it is connected; its id, 0 when it failed.
  int addDevice(int simDevice, const QString& name);

  QTemporaryDir m_home;
  // The account startProgram logs in with: the default administrator, or
  // the one a test set before a restart.
  QString m_loginName = QStringLiteral("admin");
  QString m_loginPassword;
  facadetest::RecordingNotice m_notice;
  facadetest::RecordingLogWriter m_logs;
  facadetest::FakeSoundFactory m_sounds;
  // The program's own settings: the alarm switches a test sets in
  // beforeFacade reach the facade's filters.
  CoreFacadeSettings m_settings;
  CoreRunTimeData m_runTime;
  CGlobalLogic* m_logic = nullptr;

 private:
  static inline std::unique_ptr<kelmtest::DeviceSim> s_sim;
  int m_group = 0;
};

}  // namespace pagetest

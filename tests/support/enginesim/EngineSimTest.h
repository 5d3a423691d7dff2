// End-to-end tests through the exports: the real engine (composition root,
// modules, facades, decode channels) against devicesim on loopback, with
// software surfaces as the program's windows.
//
//   class MyTest : public kelmtest::EngineSimTest {
//     static void SetUpTestSuite() { startSimulator(); }
//     static void TearDownTestSuite() { stopSimulator(); }
//   };
//   TEST_F(MyTest, X) {
//     const int device = addDevice(1, "Cam");           // logged in
//     openWindow(256, kPlaybackWindow);                  // a surface on screen
//     ... exports ...
//     ASSERT_TRUE(waitFor([&] { return !events(3, 8).empty(); }));
//   }
//
// One simulator serves a suite (starting one costs seconds under
// sanitizers); every test gets its own data root and engine start. SetUp
// starts the engine (Kelm_Client_Init, the default user's login, the stores'
// load), TearDown stops it. The engine's events reach onEngineEvent on engine
// threads; by default they are recorded in m_events.
#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DeviceSim.h"
#include "EventRecorder.h"
#include "FakePinger.h"
#include "WaitFor.h"

namespace plivex {
class SoftwareSurface;
}

namespace kelmtest {

class EngineSimTest : public ::testing::Test {
 protected:
  // Kinds of Kelm_Client_CreatePlayWindow.
  static constexpr int kPreviewWindow = 0;
  static constexpr int kPlaybackWindow = 1;

  // The suite's simulator (from SetUpTestSuite / TearDownTestSuite).
  static void startSimulator(const DeviceSim::Options& options = {});
  static void stopSimulator();
  static DeviceSim& sim() { return *s_sim; }

  EngineSimTest();
  ~EngineSimTest() override;

  void SetUp() override;
  void TearDown() override;

  // Called just before Kelm_Client_Init: what a test gives the engine's start.
  virtual void beforeInit() {}
  // Every event of the engine, on engine threads; records it in m_events.
  virtual void onEngineEvent(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7,
                             int a8);

  // Adds the simulator's device (1-based) by its address and waits until it
  // is logged in; its id.
  int addDevice(int simDevice, const std::string& name);
  // Waits until the device is logged in with a handle.
  bool waitLoggedIn(int deviceId);
  // Stops the engine and starts it again on the same data root, as a
  // program that restarts its engine does; the windows are gone with it.
  void restartEngine();
  // A surface of that size on screen, registered as window windowId.
  plivex::SoftwareSurface* openWindow(int windowId, int kind, QSize size = QSize(352, 288));
  plivex::SoftwareSurface* surface(int windowId) const;
  // Whether the window's surface converts a new picture within the bound.
  bool showsPictures(int windowId);

  // The recorded events of one kind, in order.
  std::vector<RecordedEvent> events(int category, int event) const;
  // Where the first event of a kind stands among all events; -1 when absent.
  long position(int category, int event) const;

  QTemporaryDir m_home;
  std::shared_ptr<FakePinger> m_pinger;
  EventRecorder m_events;

 private:
  // Kelm_Client_Init, the default user's login and the stores' load.
  void startEngine();
  static int callback(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8,
                      void* user);

  static inline std::unique_ptr<DeviceSim> s_sim;
  std::map<int, std::unique_ptr<plivex::SoftwareSurface>> m_surfaces;
};

// Whether the file holds exactly the bytes the device served.
::testing::AssertionResult holdsServedBytes(const std::string& path, const DeviceSim::ServedDownload& served);

}  // namespace kelmtest

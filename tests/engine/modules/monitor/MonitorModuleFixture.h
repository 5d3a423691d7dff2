// The live-view module on its own bus thread under a recording router, with
// a fake device connection and directory, the engine's real decode-channel
// pool and a software video surface. Messages go in as the application side
// sends them; what the module sends comes out at the router.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMutex>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "FakeLiveConnection.h"
#include "FakeLiveDirectory.h"
#include "GivenSurface.h"
#include "WaitFor.h"
#include "core/CProcessBase.h"
#include "core/EngineVocabulary.h"
#include "core/HandleTable.h"
#include "media/CDecodeChannelPool.h"
#include "modules/monitor/CMonitorMdl.h"
#include "modules/monitor/RealPlaySession.h"
#include "plivex/SoftwareSurface.h"
#include "synthvideo/SyntheticVideo.h"

namespace monitortest {

QApplication& app();
// The small camera-like test stream in the private frame format (cached).
const std::vector<uint8_t>& testStream();

// The program's request to close the video of one window.
ClientEvent closeWindow(int device, int channel, int window);

// Stands in for the router: keeps every message the module posts.
class RecordingRouter : public CProcessBase {
 public:
  RecordingRouter() : CProcessBase(nullptr, true) {}
  ~RecordingRouter() override {
    StopThread(-1);
    waitStopped();
  }
  std::vector<ProcessMessage> received() const {
    QMutexLocker lock(&m_mutex);
    return m_received;
  }
  std::vector<ProcessMessage> withCode(int code) const {
    std::vector<ProcessMessage> out;
    for (const ProcessMessage& m : received())
      if (m.code() == code) out.push_back(m);
    return out;
  }
  void clear() {
    QMutexLocker lock(&m_mutex);
    m_received.clear();
  }

 protected:
  int onRouteMessage(const ProcessMessage& message) override {
    QMutexLocker lock(&m_mutex);
    m_received.push_back(message);
    return 0;
  }

 private:
  mutable QMutex m_mutex;
  std::vector<ProcessMessage> m_received;
};

class MonitorModuleTest : public ::testing::Test {
 protected:
  static constexpr int kDevice = 3;
  static constexpr int kLogin = 77;
  static constexpr int kWindow = 6;
  static constexpr int kChannel = 1;

  void SetUp() override;
  void TearDown() override;

  // Messages the application side sends (source 6, destination 1).
  void request(ClientEvent e);
  void notify(ClientEvent e);
  // Replies the module posted for a request code.
  std::vector<ProcessMessage> replies(int code) const;
  // Waits until the module's queue is empty and its last message handled:
  // a probe request that the module answers -1 comes back.
  void settle();

  // 168 for (device, channel, window) with the surface, stream type and the
  // facade's number of the open.
  void open(int device, int channel, int window, int stream = 0, int32_t surface = 0, int number = 0);
  // Opens kDevice/kChannel into kWindow and waits for its open result.
  void openAndWait(int window = kWindow, int stream = 0, int number = 0);
  std::vector<ProcessMessage> openResults() const { return m_router->withCode(BusCode::VideoOpenResult); }
  // Feeds the whole test stream to a real-play handle, in network-sized blocks.
  void feedStream(int32_t handle);
  int32_t surfaceHandle();

  QTemporaryDir m_dir;
  FakeLiveConnection m_connection;
  FakeLiveDirectory m_directory;
  std::unique_ptr<RecordingRouter> m_router;
  std::unique_ptr<CMonitorMdl> m_module;
  std::unique_ptr<plivex::SoftwareSurface> m_surface;
  std::unique_ptr<enginetest::GivenSurface> m_given;  // as a window's
  int32_t m_surfaceHandle = 0;
  int m_probes = 0;
};

}  // namespace monitortest

// A running engine on a fresh data root whose playback facade is the real
// CPlaybackHandle over scripted module doubles and a fake decode channel,
// with a logged-in user, one device and playback windows 256 and 257
// registered with surfaces of their own (both have decode channels).
// Events reach a recorder; the progress callback's calls are kept.
#pragma once

#include <gtest/gtest.h>

#include <QMutex>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <vector>

#include "EventRecorder.h"
#include "FakePinger.h"
#include "KelmClient.h"
#include "PlaybackFakes.h"
#include "WaitFor.h"
#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "core/util/Pinger.h"
#include "store/CDataCenter.h"
#include "store/playback/CPlaybackSessionRegistry.h"

namespace playbacktest {

// The calls of the program's progress callback.
struct ProgressCall {
  // position counts thousandths of the file, 0 to 1000, or is -1 when a file ends or the window is
  // idle. The time comes in 32-bit halves: 0x123456789 arrives as timeLow 0x23456789 and timeHigh
  // 1.
  int handle, position, timeLow, timeHigh;
  bool operator==(const ProgressCall& o) const {
    return handle == o.handle && position == o.position && timeLow == o.timeLow && timeHigh == o.timeHigh;
  }
};

class ProgressLog {
 public:
  // user must be the ProgressLog passed along with the callback. The lock is needed because the
  // facade's worker may call this on its own thread while the test reads the log.
  static void callback(int handle, int position, int timeLow, int timeHigh, void* user) {
    auto* self = static_cast<ProgressLog*>(user);
    QMutexLocker lock(&self->m_mutex);
    self->m_calls.push_back({handle, position, timeLow, timeHigh});
  }
  std::vector<ProgressCall> calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
  }
  void clear() {
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
  }

 private:
  mutable QMutex m_mutex;
  std::vector<ProgressCall> m_calls;
};

class PlaybackFixture : public ::testing::Test {
 protected:
  static constexpr int kWindow = 256;
  static constexpr int kOtherWindow = 257;
  // The two threes are unrelated: kChannel is the device channel in records and reports,
  // kPlaybackModule the number by which the factory finds the module double.
  static constexpr int kChannel = 3;
  static constexpr int kPlaybackModule = 3;

  // Without the worker a test calls onFileEnd and reportProgress itself, so it can expect exact
  // lists of calls; with the worker, results must be waited for.
  explicit PlaybackFixture(bool withWorker = false) : m_withWorker(withWorker) {}

  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    // The registry is one object for the whole process, so sessions of an earlier test could still
    // be in it.
    CPlaybackSessionRegistry::Instance()->clear();
    m_pinger = std::make_shared<kelmtest::FakePinger>();
    setPinger(m_pinger);
    m_factory = std::make_unique<kelmtest::PlaybackFactory>(m_withWorker);
    media().channels = {kWindow, kOtherWindow};
    m_scoped = std::make_unique<kelmtest::ScopedFactory>(m_factory.get());
    m_events.copyTexts = true;
    // Success is not one value here: 0 for Init and CreatePlayWindow, 1 for UserLogin, a positive
    // id for AddDeviceByIP.
    ASSERT_EQ(Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 0), 0);
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    ASSERT_TRUE(CDataCenter::current()->waitForLoad(20000));
    m_device = Kelm_Client_AddDeviceByIP("127.0.0.31", 34567, "admin", "pw", 0, "yard", 0, 4, 0, true);
    ASSERT_GT(m_device, 0);
    ASSERT_EQ(Kelm_Client_CreatePlayWindow(kWindow, surface(kWindow), 1), 0);
    ASSERT_EQ(Kelm_Client_CreatePlayWindow(kOtherWindow, surface(kOtherWindow), 1), 0);
    ASSERT_NE(module(), nullptr);
    m_events.clear();
  }

  // GoogleTest runs this even when SetUp stopped at a failed assertion, so the pointers may still
  // be null here. The engine goes down first, while the doubles and the recorder still exist; the
  // scoped registration goes before the factory it was given.
  void TearDown() override {
    Kelm_Client_UnInit();
    m_scoped.reset();
    m_factory.reset();
    setPinger(nullptr);
    CPlaybackSessionRegistry::Instance()->clear();
  }

  // A made-up address that differs per window, not memory to read: 256 gives 0x21000, 257 gives
  // 0x21010.
  static void* surface(int window) { return reinterpret_cast<void*>(intptr_t(0x20000 + window * 16)); }
  static PlayWindowInfo* window(int id) { return CClientCore::current()->playbackWindow(id); }
  static CPlaybackSessionRegistry& registry() { return *CPlaybackSessionRegistry::Instance(); }

  kelmtest::ScriptedModule* module() { return m_factory->scripted(kPlaybackModule); }
  kelmtest::FakePlaybackMedia& media() { return *m_factory->media; }
  CPlaybackHandle& playback() { return m_factory->playback(); }

  // A record entry as the program passes it: origin 1 device, 0 local.
  Kelm_RecordInfo recordInfo(int origin, int64_t start, int64_t end, const char* name, int type = 1) const {
    Kelm_RecordInfo r;
    // Zeroing also ends the name: strncpy below leaves the last byte alone, so a longer name is
    // cut but stays terminated. Provider stays 0 unless a test sets it.
    std::memset(&r, 0, sizeof r);
    r.DeviceID = m_device;
    r.Channel = kChannel;
    r.Origin = origin;
    r.RecordType = type;
    r.FileSize = 2048;
    std::strncpy(r.FileName, name, sizeof r.FileName - 1);
    r.StartTime = start;
    r.EndTime = end;
    return r;
  }
  std::vector<Kelm_RecordInfo> deviceFiles(int n) const {
    std::vector<Kelm_RecordInfo> files;
    for (int i = 0; i < n; ++i)
      files.push_back(recordInfo(1, 1000 + 100 * i, 1100 + 100 * i, ("dev" + std::to_string(i)).c_str()));
    return files;
  }

  // The messages module 3 received with this code, in order.
  std::vector<ProcessMessage> sent(int code) const {
    std::vector<ProcessMessage> found;
    for (const auto& m : m_factory->scripted(kPlaybackModule)->received())
      if (m.code() == code) found.push_back(m);
    return found;
  }
  // Waits until module 3 received n messages with this code; the n-th.
  ProcessMessage waitForSent(int code, size_t n = 1) {
    // n counts from 1, starting at the last clear of the module. On a timeout the test is marked
    // failed but goes on, and gets an empty message instead of an element past the end.
    EXPECT_TRUE(kelmtest::waitFor([&] { return sent(code).size() >= n; })) << "code " << code << " #" << n;
    const auto found = sent(code);
    return found.size() >= n ? found[n - 1] : ProcessMessage{};
  }
  std::vector<int> codesSent() const {
    std::vector<int> codes;
    for (const auto& m : m_factory->scripted(kPlaybackModule)->received()) codes.push_back(m.code());
    return codes;
  }

  // Notification 7 from the playback module.
  void report(int kind, int mode, int key, int value, const char* name = nullptr, const char* path = nullptr,
              int channel = kChannel) {
    // The report is handled on another thread, so a test has to wait for its effect. For example,
    // kind 3 with key 256 and value 1000 says that the file in window 256 has ended.
    ClientEvent e;
    e.code() = BusCode::PlaybackProgress;
    e.word(4) = kind;
    e.word(5) = mode;
    e.word(6) = channel;
    e.word(11) = key;
    e.word(12) = value;
    e.word(13) = m_device;
    if (name) e.setText1(name);
    if (path) e.setText2(path);
    module()->notifyApp(e);
  }

  // The events with this (category, event), in order.
  std::vector<kelmtest::RecordedEvent> eventsOf(AppEvent kind) const {
    std::vector<kelmtest::RecordedEvent> found;
    for (const auto& e : m_events.events())
      if (e.category == kind.category && e.event == kind.event) found.push_back(e);
    return found;
  }
  bool waitForEvent(AppEvent kind, size_t n = 1) {
    return kelmtest::waitFor([&] { return eventsOf(kind).size() >= n; });
  }

  const bool m_withWorker;
  QTemporaryDir m_home;
  std::shared_ptr<kelmtest::FakePinger> m_pinger;
  std::unique_ptr<kelmtest::PlaybackFactory> m_factory;
  std::unique_ptr<kelmtest::ScopedFactory> m_scoped;
  kelmtest::EventRecorder m_events;
  ProgressLog m_progress;
  int m_device = 0;
};

}  // namespace playbacktest

// Doubles for testing the live-view facade over the real bus: bus modules
// that keep what they receive and answer requests as a test scripts them,
// the facade's services (tour runner, record index, record-plan planned,
// window media) and a factory that puts a real CMonitorHandle with these
// services into a running engine beside the scripted modules.
#pragma once

#include <QDateTime>
#include <QMutex>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "FakeModuleFactory.h"
#include "WaitFor.h"
#include "core/CProcessBase.h"
#include "core/IMonitorControl.h"
#include "facade/CMonitorHandle.h"

namespace kelmtest {

// A bus module that keeps every message it receives and answers the
// requests of the codes a test names with a reply of a chosen result (0
// included); other requests get no reply.
class ScriptedModule : public CProcessBase, public IMonitorControl {
 public:
  ScriptedModule(int id, CProcessBase* router) : CProcessBase(router, false), m_id(id) {}
  ~ScriptedModule() override {
    if (isRunning()) waitStopped();
  }

  int id() const { return m_id; }
  void replyTo(int code, int result) {
    QMutexLocker lock(&m_mutex);
    m_replies[code] = result;
  }
  std::vector<ProcessMessage> received() const {
    QMutexLocker lock(&m_mutex);
    return m_received;
  }
  size_t count() const {
    QMutexLocker lock(&m_mutex);
    return m_received.size();
  }
  void clear() {
    QMutexLocker lock(&m_mutex);
    m_received.clear();
  }
  bool waitForCount(size_t n) {
    return waitFor([&] { return count() >= n; });
  }

  // Sends a notification from this module to the application side.
  void notifyApp(ClientEvent body) {
    body.kind() = MessageKind::Notification;
    ProcessMessage m(body, m_id, ModuleId::Application);
    postMessage(m);
  }

  // IMonitorControl: the channel that "records" answers 1.
  int recordingDevice = -1;
  int recordingChannel = -1;
  int isRecording(int device, int channel) override {
    return device == recordingDevice && channel == recordingChannel ? 1 : 0;
  }

 protected:
  int onRequest(const ProcessMessage& m) override {
    // The reply goes out before the request is kept, so a test that saw the
    // request knows its reply is on its way ahead of anything sent later.
    bool answer = false;
    int result = 0;
    {
      QMutexLocker lock(&m_mutex);
      auto it = m_replies.find(m.code());
      if (it != m_replies.end()) {
        answer = true;
        result = it->second;
      }
    }
    if (answer) {
      ProcessMessage reply;
      buildReply(m, reply, result);
      postMessage(reply);
    }
    keep(m);
    return 0;
  }
  int onNotify(const ProcessMessage& m) override {
    keep(m);
    return 0;
  }

 private:
  void keep(const ProcessMessage& m) {
    QMutexLocker lock(&m_mutex);
    m_received.push_back(m);
  }

  const int m_id;
  mutable QMutex m_mutex;
  std::vector<ProcessMessage> m_received;
  std::map<int, int> m_replies;
};

class FakeTourRunner : public ITourRunner {
 public:
  explicit FakeTourRunner(Journal& j) : m_journal(j) {}
  void setFirstWindow(int w) override { m_journal.add("tour first " + std::to_string(w)); }
  void setGroup(int g) override { m_journal.add("tour group " + std::to_string(g)); }
  void startTour() override { m_journal.add("tour start"); }
  void stopTour() override { m_journal.add("tour stop"); }

 private:
  Journal& m_journal;
};

class FakeRecordIndex : public IRecordFileIndex {
 public:
  bool accept = true;
  bool insertRecordFile(const LocalRecordFileEntry& entry) override {
    QMutexLocker lock(&m_mutex);
    m_entries.push_back(entry);
    return accept;
  }
  std::vector<LocalRecordFileEntry> entries() const {
    QMutexLocker lock(&m_mutex);
    return m_entries;
  }
  void clear() {
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
  }

 private:
  mutable QMutex m_mutex;
  std::vector<LocalRecordFileEntry> m_entries;
};

class FakePlanSlots : public IRecordPlanSlots {
 public:
  std::map<std::pair<int, int>, RecordPlanSlot> planned;
  RecordPlanSlot planSlot(int device, int channel) override {
    auto it = planned.find({device, channel});
    return it == planned.end() ? RecordPlanSlot{} : it->second;
  }
};

class FakeWindowMedia : public IWindowMedia {
 public:
  int channelWindow = -1;  // the only window with a decode channel
  int width = 0, height = 0;
  bool colourKnown = true;
  int colours[4] = {1, 2, 3, 4};
  bool pictureSize(int window, int* w, int* h) override {
    if (window != channelWindow || width == 0) return false;
    *w = width;
    *h = height;
    return true;
  }
  bool hasChannel(int window) override { return window == channelWindow; }
  bool colour(int window, int values[4]) override {
    if (window != channelWindow || !colourKnown) return false;
    for (int i = 0; i < 4; ++i) values[i] = colours[i];
    return true;
  }
};

// The engine's factory with a real live-view facade over scripted modules.
class MonitorFactory : public FakeModuleFactory {
 public:
  FakeTourRunner* tourRunner = nullptr;
  FakeRecordIndex* recordIndex = nullptr;
  FakePlanSlots* planSlots = nullptr;
  FakeWindowMedia* media = nullptr;
  QDateTime now = QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 123));

  using RunnerMaker = std::function<std::unique_ptr<ITourRunner>(CMonitorHandle&)>;

  // withRunner false: an engine without a tour runner; makeRunner: the
  // facade makes its runner with it instead of the fake.
  explicit MonitorFactory(bool withRunner = true, RunnerMaker makeRunner = {}) {
    MonitorServices s;
    if (makeRunner) {
      s.makeTourRunner = std::move(makeRunner);
    } else if (withRunner) {
      auto runner = std::make_unique<FakeTourRunner>(journal);
      tourRunner = runner.get();
      s.tourRunner = std::move(runner);
    }
    auto index = std::make_unique<FakeRecordIndex>();
    recordIndex = index.get();
    s.recordIndex = std::move(index);
    auto plan = std::make_unique<FakePlanSlots>();
    planSlots = plan.get();
    s.planSlots = std::move(plan);
    auto m = std::make_unique<FakeWindowMedia>();
    media = m.get();
    s.media = std::move(m);
    s.clock = [this] { return now; };
    m_monitor = std::make_unique<CMonitorHandle>(std::move(s));
  }

  CMonitorHandle& monitor() { return *m_monitor; }

  CProcessBase* createModule(int id, CProcessBase* router) override {
    auto* m = new ScriptedModule(id, router);
    QMutexLocker lock(&m_mutex);
    m_scripted[id] = m;
    return m;
  }
  IFacadeSink* facade(FacadeKind kind) override {
    if (kind == FacadeKind::Monitor)
      return m_engineFacade ? EngineComposition::instance().facade(kind) : m_monitor.get();
    return FakeModuleFactory::facade(kind);
  }
  void releaseFacade(FacadeKind kind) override {
    FakeModuleFactory::releaseFacade(kind);
    if (m_engineFacade && kind == FacadeKind::Monitor) EngineComposition::instance().releaseFacade(kind);
  }
  // Routes to the engine's own live-view facade, with the real stores,
  // instead of the one with doubles (set before Kelm_Client_Init).
  void useEngineFacade() { m_engineFacade = true; }
  ScriptedModule* scripted(int id) {
    QMutexLocker lock(&m_mutex);
    auto it = m_scripted.find(id);
    return it == m_scripted.end() ? nullptr : it->second;
  }

 private:
  QMutex m_mutex;
  std::map<int, ScriptedModule*> m_scripted;
  std::unique_ptr<CMonitorHandle> m_monitor;
  bool m_engineFacade = false;
};

}  // namespace kelmtest

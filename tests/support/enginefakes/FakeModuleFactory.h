// Test doubles for the engine's modules and facades: they record what reaches
// them, in order, so tests can check routing, replies and start/stop order.
// The stores stay real: FakeModuleFactory hands their steps to the engine's
// composition root, so engine tests run the real data centre beside fake
// modules.
#pragma once

#include <QMutex>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "api/EngineComposition.h"
#include "core/CProcessBase.h"
#include "core/IEngineModuleFactory.h"
#include "core/IFacadeSink.h"
#include "core/ILoginControl.h"
#include "core/IMonitorControl.h"
#include "core/IRecordModule.h"

namespace kelmtest {

// A shared, thread-safe journal of what happened, in order.
class Journal {
 public:
  void add(const std::string& entry) {
    QMutexLocker lock(&m_mutex);
    m_entries.push_back(entry);
  }
  std::vector<std::string> entries() const {
    QMutexLocker lock(&m_mutex);
    return m_entries;
  }
  size_t count(const std::string& entry) const {
    QMutexLocker lock(&m_mutex);
    size_t n = 0;
    for (const auto& e : m_entries) n += (e == entry);
    return n;
  }
  void clear() {
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
  }

 private:
  mutable QMutex m_mutex;
  std::vector<std::string> m_entries;
};

// A bus module that records every message and answers requests with a fixed
// result (0: no reply).
class RecordingModule : public CProcessBase, public ILoginControl, public IMonitorControl {
 public:
  RecordingModule(int id, CProcessBase* router, Journal& journal)
      : CProcessBase(router, false), m_id(id), m_journal(journal) {}
  ~RecordingModule() override {
    if (isRunning()) waitStopped();
  }

  int id() const { return m_id; }
  void setRequestResult(int r) { m_requestResult = r; }
  // Makes the next handler block until release() (tests of stop time-outs).
  void blockNextHandler() { m_block = true; }
  void release() { m_block = false; }

  std::vector<ProcessMessage> received() const {
    QMutexLocker lock(&m_mutex);
    return m_received;
  }

  void startThread(int priority) override {
    m_journal.add("start " + std::to_string(m_id));
    CProcessBase::startThread(priority);
  }
  bool StopThread(int ms) override {
    m_journal.add("stop " + std::to_string(m_id));
    return CProcessBase::StopThread(ms);
  }

  // ILoginControl
  void queueLoginNow(int d) override { m_journal.add("loginNow " + std::to_string(d)); }
  void queueLoginLater(int d) override { m_journal.add("loginLater " + std::to_string(d)); }
  void relogin(int d) override { m_journal.add("relogin " + std::to_string(d)); }
  void startInitialLoginThread() override { m_journal.add("startInitialLogin"); }
  void setAutoModifyIP(bool on) override { m_journal.add(std::string("autoIP ") + (on ? "1" : "0")); }
  void onDisconnect(int h) override { m_journal.add("disconnect " + std::to_string(h)); }
  // IMonitorControl
  int isRecording(int d, int c) override { return d == 5 && c == 2 ? 1 : 0; }

 protected:
  int onRequest(const ProcessMessage& m) override {
    keep(m);
    return m_requestResult;
  }
  int onNotify(const ProcessMessage& m) override {
    keep(m);
    return 0;
  }
  int onReply(const ProcessMessage& reply, const ProcessMessage&) override {
    keep(reply);
    return 0;
  }

 private:
  void keep(const ProcessMessage& m) {
    while (m_block.load()) QThread::msleep(1);
    QMutexLocker lock(&m_mutex);
    m_received.push_back(m);
  }

  const int m_id;
  Journal& m_journal;
  std::atomic<int> m_requestResult{0};
  std::atomic<bool> m_block{false};
  mutable QMutex m_mutex;
  std::vector<ProcessMessage> m_received;
};

class RecordingRecordModule : public IRecordModule {
 public:
  explicit RecordingRecordModule(Journal& j) : m_journal(j) {}
  ~RecordingRecordModule() override { m_journal.add("delete record"); }
  void startRecordThread() override { m_journal.add("startRecord"); }
  void stopRecordThread() override { m_journal.add("stopRecord"); }

 private:
  Journal& m_journal;
};

// A facade that records (kind, code) of what the delivery thread hands it.
class RecordingFacade : public IFacadeSink {
 public:
  RecordingFacade(std::string name, Journal& j) : m_name(std::move(name)), m_journal(j) {}
  void onReply(const ClientEvent& request, const ClientEvent& reply) override {
    m_journal.add(m_name + " reply " + std::to_string(reply.code()) + " req " +
                  std::to_string(request.code()) + " w5 " + std::to_string(request.word(5)));
  }
  void onNotify(const ClientEvent& e) override {
    m_journal.add(m_name + " notify " + std::to_string(e.code()));
  }

 private:
  std::string m_name;
  Journal& m_journal;
};

class FakeModuleFactory : public IEngineModuleFactory {
 public:
  Journal journal;

  FakeModuleFactory() {
    m_facades[FacadeKind::Monitor] = std::make_unique<RecordingFacade>("monitor", journal);
    m_facades[FacadeKind::Playback] = std::make_unique<RecordingFacade>("playback", journal);
    m_facades[FacadeKind::Alarm] = std::make_unique<RecordingFacade>("alarm", journal);
    m_facades[FacadeKind::Configure] = std::make_unique<RecordingFacade>("configure", journal);
    m_facades[FacadeKind::DevControl] = std::make_unique<RecordingFacade>("devctrl", journal);
  }

  void startDeviceAccess() override { journal.add("startDeviceAccess"); }
  void sizeDecodePool(int n) override { journal.add("decodePool " + std::to_string(n)); }
  // Module ids the factory does not create (a module missing from the build).
  std::set<int> absent;

  CProcessBase* createModule(int id, CProcessBase* router) override {
    journal.add("create " + std::to_string(id));
    if (absent.count(id)) return nullptr;
    auto* m = new RecordingModule(id, router, journal);
    QMutexLocker lock(&m_mutex);
    m_modules[id] = m;
    return m;
  }
  IRecordModule* createRecordModule(CProcessBase*) override {
    journal.add("create record");
    return new RecordingRecordModule(journal);
  }
  void startStores(int clientType) override {
    journal.add("startStores " + std::to_string(clientType));
    EngineComposition::instance().startStores(clientType);
  }
  IFacadeSink* facade(FacadeKind kind) override {
    if (kind == FacadeKind::DataCenter) return EngineComposition::instance().facade(kind);
    QMutexLocker lock(&m_mutex);
    auto it = m_facades.find(kind);
    return it == m_facades.end() ? nullptr : it->second.get();
  }
  void stopStoreWork() override {
    journal.add("stopStoreWork");
    EngineComposition::instance().stopStoreWork();
  }
  void releaseFacade(FacadeKind kind) override { journal.add("releaseFacade " + std::to_string(int(kind))); }
  void releaseStores() override {
    journal.add("releaseStores");
    EngineComposition::instance().releaseStores();
  }
  void stopDeviceAccess() override { journal.add("stopDeviceAccess"); }

  // The module of an id as created by the last router (not owned).
  RecordingModule* module(int id) {
    QMutexLocker lock(&m_mutex);
    auto it = m_modules.find(id);
    return it == m_modules.end() ? nullptr : it->second;
  }

 private:
  QMutex m_mutex;
  std::map<int, RecordingModule*> m_modules;
  std::map<FacadeKind, std::unique_ptr<RecordingFacade>> m_facades;
};

// Installs a factory for the lifetime of a test.
class ScopedFactory {
 public:
  explicit ScopedFactory(IEngineModuleFactory* f) { setEngineModuleFactory(f); }
  ~ScopedFactory() { setEngineModuleFactory(nullptr); }
};

}  // namespace kelmtest

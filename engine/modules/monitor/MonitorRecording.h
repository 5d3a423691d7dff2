// The monitor module's local and alarm recording: requests 157-165, the
// record-file notices and the packaging worker (RecordRequests), over the
// module's session map and bus.
//
// Threads: onRequest and endForClose run on the module thread; the packaging
// worker is a thread of its own. Both take the session map's lock. Owned by
// the module, which stops it (stopAll) before its sessions go.
#pragma once

#include <memory>

#include "core/ProcessMessage.h"
#include "modules/monitor/IRecordSession.h"
#include "modules/monitor/RecordRequests.h"
#include "modules/monitor/SessionMap.h"

class CMonitorMdl;
class LiveDirectory;
class RealPlaySession;

class MonitorRecording : public IRecordSessionHost {
 public:
  MonitorRecording(CMonitorMdl& module, SessionMap& sessions, LiveDirectory& directory);
  ~MonitorRecording() override;
  MonitorRecording(const MonitorRecording&) = delete;
  MonitorRecording& operator=(const MonitorRecording&) = delete;

  // A recording request (157-165); the handler's result as the bus expects
  // it (0 when it answered itself or gives no answer, else the reply's result).
  int onRequest(const ProcessMessage& request) { return m_requests->onRequest(request); }
  // A session is about to close: its plan and manual recordings end with
  // record-file notices.
  void endForClose(const SessionMap::Lock& held, RealPlaySession& session, bool manualToo);
  // Module destruction: ends the recordings that end with the module and
  // stops the packaging worker.
  void stopAll() { m_requests->shutdown(); }

  // IRecordSessionHost over the module's map and bus.
  Lock lockSessions() override { return m_sessions.lock(); }
  IRecordSession* findSession(const Lock& held, int device, int channel, int third) override;
  IRecordSession* createSession(const Lock& held, int device, int channel, int window, int third) override;
  void destroySession(const Lock& held, int device, int channel, int third) override;
  void forEachSession(const Lock& held, const std::function<void(IRecordSession&)>& visit) override;
  void post(ProcessMessage& message) override;

 private:
  CMonitorMdl& m_module;
  SessionMap& m_sessions;
  std::unique_ptr<RecordRequests> m_requests;
};

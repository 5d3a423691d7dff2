// The monitor module's local and alarm recording: requests 157-165, the
// record-file notices and the packaging worker that splits recordings.
//
// Threads: onRequest and endForClose run on the module thread; the packaging
// worker is a thread of its own. Both take the session map's lock. Owned by
// the module, which stops it (stopAll) before its sessions go.
#pragma once

#include "core/ProcessMessage.h"
#include "modules/monitor/SessionMap.h"

class CMonitorMdl;
class LiveDirectory;
class RealPlaySession;

class MonitorRecording {
 public:
  MonitorRecording(CMonitorMdl& module, SessionMap& sessions, LiveDirectory& directory);
  ~MonitorRecording();
  MonitorRecording(const MonitorRecording&) = delete;
  MonitorRecording& operator=(const MonitorRecording&) = delete;

  // A recording request (157-165); the handler's result as the bus expects
  // it (0 when it answered itself, else the reply's result).
  int onRequest(const ProcessMessage& request);
  // A session is about to close: its plan recording (and, with manualToo,
  // its manual recording) ends with a record-file notice.
  void endForClose(const SessionMap::Lock& held, RealPlaySession& session, bool manualToo);
  // Module destruction: ends the recordings that end with the module and
  // stops the packaging worker.
  void stopAll();

 private:
  CMonitorMdl& m_module;
  SessionMap& m_sessions;
  LiveDirectory& m_directory;
};

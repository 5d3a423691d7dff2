// The monitor module's captures that wait for their stream's first picture,
// off the module thread.
//
// A capture whose picture cannot be written at once (no stream plays, so one
// is opened for it on the capture channel, or the stream plays but has shown
// no picture yet) is handed over here. A worker (PackagingWorker) tries every
// wait each poll, holding the session map's lock only for that try, so the
// module goes on with its other messages, and waits of different channels
// run side by side. There is one wait per session key: later captures of the
// same channel join it and share its stream. The pool has a single capture
// channel, so streams opened for captures take turns on it, in order; a
// capture's bound counts from its request, its wait for that turn included.
//
// Every capture handed over is answered exactly once: kDone when its picture
// was written, kFailed otherwise (bound reached, stream closed or replaced
// meanwhile, a stream that shows pictures and still fails, the module
// stopping). A stream opened for a capture is closed, and its session
// removed, when its wait ends, unless a window took the session over.
//
// Threads: add on the module thread, with the session map's lock held; the
// passes on the worker; stop on the module's owner. The list has its own
// mutex, taken after the map's lock and released before any session call or
// post. Owned by the module, which stops it before its sessions go.
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/ProcessMessage.h"
#include "modules/monitor/PackagingWorker.h"
#include "modules/monitor/SessionMap.h"

class CMonitorMdl;
class RealPlaySession;

class CaptureWaits {
 public:
  CaptureWaits(CMonitorMdl& module, int boundMs);
  // Stops: no wait outlives the module's parts it uses.
  ~CaptureWaits();
  CaptureWaits(const CaptureWaits&) = delete;
  CaptureWaits& operator=(const CaptureWaits&) = delete;

  // Takes over a capture of the key's channel that could not be written now;
  // playing is the key's session when it plays (else a stream is opened for
  // the capture). False when the capture has failed instead: its stream
  // shows pictures already, or the waits have stopped. The caller answers
  // only a false one.
  bool add(const SessionMap::Lock& held, const QString& key, int device, int channel,
           const ProcessMessage& request, const QString& path, const RealPlaySession* playing);
  void setBoundMs(int ms) { m_boundMs.store(ms); }
  // Captures handed over and not answered yet. Any thread.
  int waiting() const { return m_waiting.load(); }
  // Ends the worker and every wait (answered as failed). Idempotent.
  void stop();

 private:
  using Clock = std::chrono::steady_clock;
  struct Capture {
    ProcessMessage request;
    QString path;
    Clock::time_point deadline;  // its request's time plus the bound
  };
  struct Wait {
    QString key;
    int device = 0;
    int channel = 0;
    bool started = false;    // its stream was opened or found playing
    bool temporary = false;  // its stream was opened for it, on the capture channel
    uint64_t serial = 0;     // of the session it waits on, once started
    std::vector<Capture> captures;
  };
  struct Answer {
    ProcessMessage request;
    int result;
  };

  // One try of every wait; answers are posted once the map's lock is let go.
  void pass();
  // Opens the wait's stream or finds it playing; false when it has ended.
  bool begin(const SessionMap::Lock& held, Wait& wait, std::vector<Answer>& answers);
  // Fails the captures of a wait not begun whose bound has passed; false
  // when none is left (the wait has ended).
  bool expire(Wait& wait, std::vector<Answer>& answers);
  // Tries the wait's captures; false when it has ended.
  bool attempt(const SessionMap::Lock& held, Wait& wait, bool stopping, std::vector<Answer>& answers);
  // Fails what is left and, when mayClose (the key's session is still the
  // wait's), closes a stream opened for the wait.
  void end(const SessionMap::Lock& held, Wait& wait, bool mayClose, std::vector<Answer>& answers);
  void answer(Capture& capture, int result, std::vector<Answer>& answers);
  bool idle() const;

  CMonitorMdl& m_module;
  std::atomic<int> m_boundMs;
  std::atomic<int> m_waiting{0};
  std::atomic<bool> m_stopped{false};
  mutable std::mutex m_mutex;
  std::vector<Wait> m_waits;  // in arrival order; guarded by m_mutex
  PackagingWorker m_worker;
};

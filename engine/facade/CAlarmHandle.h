// The alarm facade: a thread with a queue. The delivery thread hands it every
// alarm notification of the login module (code 2); the thread turns each
// into an alarm event (code 5) in the core's event store, which the
// delivery thread reports to the program as category 8.
//
// The queue holds at most kMaxQueued notifications: devices feed it, so a
// flood beyond that is dropped and counted (DropTally).
//
// Threads: onNotify on the delivery thread appends under the mutex; run() on
// the facade's own thread takes. The first notification creates the facade
// and its thread; the engine's stop sequence deletes it (UnInstance), which
// stops the thread first and drops what is still queued.
#pragma once

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/DropTally.h"
#include "core/IFacadeSink.h"
#include "core/ProcessMessage.h"

class CAlarmHandle : public QThread, public IFacadeSink {
 public:
  // Far more alarms than a working site has waiting at once.
  static constexpr size_t kMaxQueued = 4096;

  static CAlarmHandle* Instance();
  static CAlarmHandle* current();
  static void UnInstance();

  ~CAlarmHandle() override;

  // Builds the alarm event of an alarm notification.
  static ClientEvent alarmEvent(const ClientEvent& notification);

  // Clears the queue, stops the loop and waits for the thread (-1: no limit).
  // True when the thread has ended.
  bool stop(int ms);

  void onReply(const ClientEvent& request, const ClientEvent& reply) override;
  // Appends a copy of the notification to the queue.
  void onNotify(const ClientEvent& event) override;

  size_t queued() const;
  uint64_t dropped() const { return m_drops.count(); }

 protected:
  void run() override;

 private:
  CAlarmHandle();

  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<ClientEvent> m_queue;
  DropTally m_drops{"the alarm facade's queue"};
};

// Base of every module thread of the engine's message bus.
//
// Each module owns a FIFO queue that any thread may push into; the module's own
// thread takes one message at a time and hands it to onRequest, onReply or
// onNotify (or onRouteMessage in router mode). Requests that a module sends
// are kept in its pending map by sequence id, so the reply is matched to the
// request that caused it. Each queue and map has its own mutex; no handler runs
// while one is held.
#pragma once

#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/LockedIdMap.h"
#include "core/ProcessMessage.h"

class CProcessBase : public QThread {
 public:
  // Every owner passes 7: inherit the creator's priority.
  static constexpr int kInheritPriority = 7;
  // StopThread(-1) waits this long.
  static constexpr int kDefaultStopWaitMs = 5000;

  CProcessBase(CProcessBase* parent, bool router);
  ~CProcessBase() override;

  // Any thread.
  virtual void startThread(int priority);
  // Sets the stop flag and waits up to ms (-1: 5000 ms) for the thread to end.
  // Returns true when it has ended; the caller must not delete the module
  // before it has (see waitStopped).
  virtual bool StopThread(int ms);
  // Waits without limit for a module that StopThread has asked to stop.
  void waitStopped();

  // Sends a message to target (null: the parent). Requests get the next
  // sequence id and are kept pending. Returns 0, or -1 with no target.
  int postMessage(ProcessMessage& message, CProcessBase* target = nullptr);
  // Appends a copy to this module's queue. Any thread.
  int pushMessage(const ProcessMessage& message);

  static void buildReply(const ProcessMessage& request, ProcessMessage& reply, int result);

  int saveContext(const ProcessMessage& message);
  int takeContext(int id, ProcessMessage& out);
  int takePending(int seqId, ProcessMessage& out);

  CProcessBase* parentModule() const { return m_parent; }
  bool isRouter() const { return m_router; }
  bool stopRequested() const { return m_stop.load(std::memory_order_acquire); }
  size_t queuedCount() const;
  // Waits until the queue is empty and no handler runs (or the thread has
  // ended); false when the bound passed first. Any thread but the module's.
  bool waitUntilIdle(std::chrono::milliseconds bound);

 protected:
  void run() override;
  // Handles one queued message; returns 1 when the queue was empty.
  int processOneMessage();
  // Hands a message to onRequest, onReply (when its request is pending) or
  // onNotify by its kind. A non-zero request result is replied to the parent
  // only when replyToRequests is set.
  void handleByKind(const ProcessMessage& message, bool replyToRequests);

  // Handlers run on the module's own thread, one message at a time.
  virtual int onRouteMessage(const ProcessMessage& message);
  virtual int onRequest(const ProcessMessage& message);
  virtual int onNotify(const ProcessMessage& message);
  virtual int onReply(const ProcessMessage& reply, const ProcessMessage& request);

 private:
  void requestStop();

  std::atomic<bool> m_stop{false};
  CProcessBase* m_parent;
  bool m_router;

  mutable std::mutex m_queueMutex;
  std::condition_variable m_queueWake;
  std::deque<ProcessMessage> m_queue;
  bool m_handling = false;  // a handler runs; guarded by m_queueMutex
  std::condition_variable m_idleWake;

  LockedIdMap<ProcessMessage> m_pending;
  std::atomic<int> m_seqCounter{0};

  LockedIdMap<ProcessMessage> m_contexts;
  std::atomic<int> m_contextCounter{0};
};

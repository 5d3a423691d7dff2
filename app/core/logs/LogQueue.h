// The queue between the threads that log and the log writer: many threads
// push, one thread takes.
//
// A push copies the record into a node of its own and links it in with one
// atomic exchange: no lock, so a caller never waits for another caller or
// for the writer. take hands the consumer every record whose push has
// finished, in push order (per pushing thread, the order of its pushes).
// close refuses further pushes and returns once the pushes already inside
// have finished, so a take after close gets everything that was accepted.
//
// Threads: push and close on any thread; take and isEmpty on the one
// consumer thread (or any thread once no consumer runs).
#pragma once

#include <atomic>
#include <vector>

#include "KelmRecords.h"

class LogQueue {
 public:
  LogQueue();
  ~LogQueue();
  LogQueue(const LogQueue&) = delete;
  LogQueue& operator=(const LogQueue&) = delete;

  // False (nothing queued) once the queue is closed.
  bool push(const Kelm_LogInfo& record);
  void close();
  bool isClosed() const { return m_closed.load(); }

  // Appends every finished record to out; returns how many.
  size_t take(std::vector<Kelm_LogInfo>& out);
  bool isEmpty() const { return m_tail->next.load(std::memory_order_acquire) == nullptr; }

 private:
  struct Node {
    std::atomic<Node*> next{nullptr};
    Kelm_LogInfo record{};
  };

  // The node pushed last; producers swap themselves in here.
  std::atomic<Node*> m_head;
  // The node taken last (its record is gone); the consumer's end.
  Node* m_tail;
  std::atomic<int> m_inside{0};
  std::atomic<bool> m_closed{false};
};

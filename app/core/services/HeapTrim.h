// Gives freed heap memory back to the system once a burst is over. A storm
// of short-lived rows leaves the allocator holding memory it would reuse only
// in the next storm, so the resident size of a program that runs for weeks
// climbs with every storm though nothing it holds grows. One trim per quiet
// spell, on a pool thread: the GUI thread never waits for it.
// Thread of its owner only.
#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <memory>

class QTimer;

class HeapTrim {
 public:
  HeapTrim(QObject* owner, std::chrono::milliseconds quiet);

  // The caller freed much: trims once no request came for the quiet spell.
  void request();
  // Trims finished so far.
  int trims() const { return m_done->load(); }

 private:
  QTimer* m_timer;
  // Shared with the pool's task, which may end after its owner.
  std::shared_ptr<std::atomic<int>> m_done;
};

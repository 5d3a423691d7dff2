#include "facade/ProgressOutbox.h"

void ProgressOutbox::post(const Report& report) {
  if (!report.callback) return;
  std::lock_guard lock(m_queueMutex);
  m_queue.push_back(report);
}

bool ProgressOutbox::pop(Report* out) {
  std::lock_guard lock(m_queueMutex);
  if (m_queue.empty()) return false;
  *out = m_queue.front();
  m_queue.pop_front();
  return true;
}

void ProgressOutbox::deliver() {
  for (;;) {
    std::unique_lock delivering(m_deliveryMutex, std::try_to_lock);
    if (!delivering) return;  // the thread that delivers now takes these too
    Report r;
    while (pop(&r)) r.callback(r.handle, r.position, r.timeLow, r.timeHigh, r.user);
    delivering.unlock();
    // A report queued after the last look and before the unlock found this
    // thread still delivering: it is this thread's to deliver.
    std::lock_guard lock(m_queueMutex);
    if (m_queue.empty()) return;
  }
}

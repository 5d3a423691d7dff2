/*
 * Passes filled vectors of rows from m_filling through m_full to the writer and back through
 * m_free; one condition variable serves both sides' waits, hence notify_all().
 */
#include "LogRowPipe.h"

LogRowPipe::LogRowPipe() { m_filling.reserve(kBatchRows); }

void LogRowPipe::push(const Kelm_LogInfo& row) {
  m_filling.push_back(row);
  if (m_filling.size() == kBatchRows) handOver();
}

void LogRowPipe::handOver() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_full.size() < kBatchesInFlight; });
  m_full.push_back(std::move(m_filling));
  if (m_free.empty()) {
    m_filling = {};
    m_filling.reserve(kBatchRows);
  } else {
    m_filling = std::move(m_free.back());
    m_free.pop_back();
  }
  lock.unlock();
  m_changed.notify_all();
}

void LogRowPipe::finish() {
  if (!m_filling.empty()) handOver();
  {
    std::lock_guard lock(m_mutex);
    m_finished = true;
  }
  m_changed.notify_all();
}

bool LogRowPipe::take(std::vector<Kelm_LogInfo>& batch) {
  std::unique_lock lock(m_mutex);
  // A vector without capacity, as on a first call, has no room to give back.
  if (batch.capacity() > 0) {
    batch.clear();
    m_free.push_back(std::move(batch));
  }
  m_changed.wait(lock, [this] { return !m_full.empty() || m_finished; });
  // Tested after the wait, so batches queued before finish() are still delivered.
  if (m_full.empty()) return false;
  batch = std::move(m_full.front());
  m_full.pop_front();
  lock.unlock();
  m_changed.notify_all();
  return true;
}

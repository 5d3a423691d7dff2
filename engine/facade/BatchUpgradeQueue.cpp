#include "facade/BatchUpgradeQueue.h"

std::optional<BatchUpgradeQueue::Step> BatchUpgradeQueue::start(const QByteArray& filePath, int value,
                                                                const int32_t* ids, int count) {
  std::lock_guard lock(m_mutex);
  m_ids.clear();
  for (int i = 0; ids && i < count; ++i) m_ids.push_back(ids[i]);
  m_filePath = filePath;
  m_value = value;
  return takeLocked();
}

std::optional<BatchUpgradeQueue::Step> BatchUpgradeQueue::next() {
  std::lock_guard lock(m_mutex);
  return takeLocked();
}

size_t BatchUpgradeQueue::remaining() const {
  std::lock_guard lock(m_mutex);
  return m_ids.size();
}

std::optional<BatchUpgradeQueue::Step> BatchUpgradeQueue::takeLocked() {
  if (m_ids.empty()) return std::nullopt;
  const int id = m_ids.front();
  m_ids.pop_front();
  return Step{id, m_filePath, m_value};
}

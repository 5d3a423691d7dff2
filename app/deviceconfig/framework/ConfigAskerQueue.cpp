#include "ConfigAskerQueue.h"

void ConfigAskerQueue::cancel(const Key& key) {
  auto it = m_pending.find(key);
  if (it == m_pending.end()) return;
  it->second.pop_back();
  if (it->second.empty()) m_pending.erase(it);
}

ConfigAskerQueue::Taken ConfigAskerQueue::take(const Key& key, bool anyChannel) {
  auto it = m_pending.find(key);
  if (it == m_pending.end() && anyChannel) {
    for (auto candidate = m_pending.begin(); candidate != m_pending.end(); ++candidate) {
      if (std::get<0>(candidate->first) == std::get<0>(key) &&
          std::get<2>(candidate->first) == std::get<2>(key)) {
        it = candidate;
        break;
      }
    }
  }
  Taken taken;
  if (it == m_pending.end()) return taken;
  taken.found = true;
  taken.key = it->first;
  taken.asker = it->second.front().asker;
  taken.tag = it->second.front().tag;
  it->second.pop_front();
  if (it->second.empty()) m_pending.erase(it);
  return taken;
}

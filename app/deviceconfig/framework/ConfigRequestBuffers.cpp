/*
 * Hands out one zeroed buffer per read and queues it under the read's key, newest at the back, so
 * release drops the front one. Expiry runs from acquire alone, so the counts may include buffers
 * past their window until the next read.
 */
#include "ConfigRequestBuffers.h"

#include "CGlobalLogic.h"

namespace {
const char* const kObjectName = "ConfigRequestBuffers";
}

ConfigRequestBuffers* ConfigRequestBuffers::forFacade() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  auto* buffers =
      logic->findChild<ConfigRequestBuffers*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
  return buffers ? buffers : new ConfigRequestBuffers(logic);
}

ConfigRequestBuffers::ConfigRequestBuffers(QObject* parent, Clock clock)
    : QObject(parent), m_clock(std::move(clock)) {
  // forFacade looks the instance up by this name among the facade's direct children; without it,
  // each call would create another one.
  setObjectName(QLatin1String(kObjectName));
}

char* ConfigRequestBuffers::acquire(const Key& key, int size) {
  if (size <= 0) return nullptr;
  // Must come before the reference below is taken, because it erases emptied queues. It also frees
  // places: with four buffers, the oldest 61 s old, the read still gets one.
  dropExpired();
  auto& queue = m_buffers[key];
  if (queue.size() >= kMaxPerKey) return nullptr;
  queue.push_back({m_clock(), std::make_unique<std::vector<char>>(size_t(size), '\0')});
  return queue.back().bytes->data();
}

void ConfigRequestBuffers::release(const Key& key) {
  const auto found = m_buffers.find(key);
  if (found == m_buffers.end()) return;
  if (!found->second.empty()) found->second.pop_front();
  if (found->second.empty()) m_buffers.erase(found);
}

size_t ConfigRequestBuffers::inFlight(const Key& key) const {
  const auto found = m_buffers.find(key);
  return found == m_buffers.end() ? 0 : found->second.size();
}

size_t ConfigRequestBuffers::totalInFlight() const {
  size_t total = 0;
  for (const auto& entry : m_buffers) total += entry.second.size();
  return total;
}

void ConfigRequestBuffers::dropExpired() {
  const auto now = m_clock();
  for (auto it = m_buffers.begin(); it != m_buffers.end();) {
    auto& queue = it->second;
    while (!queue.empty() && now - queue.front().since > kEngineWriteWindow) queue.pop_front();
    it = queue.empty() ? m_buffers.erase(it) : std::next(it);
  }
}

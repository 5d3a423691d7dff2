#include "modules/monitor/SessionMap.h"

#include "modules/monitor/RealPlaySession.h"

SessionMap::SessionMap() = default;
SessionMap::~SessionMap() = default;

QString SessionMap::key(int device, int channel, int third) {
  return QStringLiteral("%1:%2:%3").arg(device).arg(channel).arg(third);
}

int SessionMap::windowKind(int window) {
  if (window >= kFirstKindTwoWindow && window <= kLastWindow) return 2;
  if (window >= kFirstKindOneWindow && window < kFirstKindTwoWindow) return 1;
  return 0;
}

SessionMap::Lock SessionMap::lock() { return Lock(m_mutex); }

RealPlaySession* SessionMap::find(const Lock&, const QString& key) const {
  auto it = m_sessions.find(key);
  return it == m_sessions.end() ? nullptr : it->second.get();
}

RealPlaySession* SessionMap::insert(const Lock&, const QString& key,
                                    std::unique_ptr<RealPlaySession> session) {
  std::lock_guard index(m_indexMutex);
  auto [it, added] = m_sessions.emplace(key, std::move(session));
  return added ? it->second.get() : nullptr;
}

std::unique_ptr<RealPlaySession> SessionMap::take(const Lock&, const QString& key) {
  std::lock_guard index(m_indexMutex);
  auto it = m_sessions.find(key);
  if (it == m_sessions.end()) return nullptr;
  std::unique_ptr<RealPlaySession> session = std::move(it->second);
  m_sessions.erase(it);
  return session;
}

std::vector<QString> SessionMap::keys(const Lock&) const {
  std::vector<QString> out;
  out.reserve(m_sessions.size());
  for (const auto& entry : m_sessions) out.push_back(entry.first);
  return out;
}

void SessionMap::forEach(const Lock&, const std::function<void(const QString&, RealPlaySession&)>& visit) {
  for (auto& [key, session] : m_sessions) visit(key, *session);
}

std::vector<std::unique_ptr<RealPlaySession>> SessionMap::takeAll(const Lock&) {
  std::lock_guard index(m_indexMutex);
  std::vector<std::unique_ptr<RealPlaySession>> out;
  for (auto& entry : m_sessions) out.push_back(std::move(entry.second));
  m_sessions.clear();
  return out;
}

#include "store/LanDeviceCache.h"

#include "store/StoreRecords.h"

namespace {
const QLatin1String kUnknownMac("000000000000");

bool sameAddress(const Kelm_LanDeviceInfo& r, const QByteArray& address) {
  return fieldOf(r.IPAddress) == address;
}
}  // namespace

int LanDeviceCache::lanDeviceByKey(const QString& key, Kelm_LanDeviceInfo* out) const {
  if (!out) return -1;
  std::lock_guard lock(m_mutex);
  if (key.contains(kUnknownMac)) {
    QString rest = key;
    rest.remove(kUnknownMac);
    for (const auto& entry : m_byKey) {
      if (entry.first.contains(rest)) {
        *out = entry.second;
        return 1;
      }
    }
    return 0;
  }
  auto it = m_byKey.find(key);
  if (it == m_byKey.end()) return 0;
  *out = it->second;
  return 1;
}

int LanDeviceCache::lanDeviceByAddress(const QString& address, Kelm_LanDeviceInfo* out) const {
  if (!out) return -1;
  const QByteArray a = address.toUtf8();
  std::lock_guard lock(m_mutex);
  for (const auto& entry : m_byKey) {
    if (sameAddress(entry.second, a)) {
      *out = entry.second;
      return 1;
    }
  }
  return 0;
}

int LanDeviceCache::takeLanDeviceByAddress(const QString& address, Kelm_LanDeviceInfo* out) {
  if (!out) return -1;
  const QByteArray a = address.toUtf8();
  std::lock_guard lock(m_mutex);
  for (auto it = m_forAdd.begin(); it != m_forAdd.end(); ++it) {
    if (sameAddress(it->second, a)) {
      *out = it->second;
      m_forAdd.erase(it);
      return 1;
    }
  }
  return 0;
}

void LanDeviceCache::storeLanDevice(const QString& key, const Kelm_LanDeviceInfo& record) {
  std::lock_guard lock(m_mutex);
  m_byKey[key] = record;
  m_forAdd[key] = record;
}

int LanDeviceCache::lanAddressUseCount(const Kelm_LanDeviceInfo& record) const {
  const QByteArray a = fieldOf(record.IPAddress);
  std::lock_guard lock(m_mutex);
  int n = 0;
  for (const auto& entry : m_byKey) n += sameAddress(entry.second, a) ? 1 : 0;
  return n;
}

void LanDeviceCache::appendLanSearchResult(const Kelm_LanDeviceInfo& record) {
  std::lock_guard lock(m_mutex);
  m_results.append(record);
}

QList<Kelm_LanDeviceInfo> LanDeviceCache::lanSearchResults() const {
  std::lock_guard lock(m_mutex);
  return m_results;
}

// The results of LAN searches the data centre keeps: two maps by search key
// (serial and MAC joined by "_"; one read, one consumed by the add export)
// and the list of every answer in arrival order. One mutex guards all three.
#pragma once

#include <QList>
#include <QString>
#include <map>
#include <mutex>

#include "KelmRecords.h"

class LanDeviceCache {
 public:
  // 1 found and copied, 0 not found, -1 null buffer. A key holding runs of
  // "000000000000" (an unknown MAC) matches the first key, in key order, that
  // contains the rest.
  int lanDeviceByKey(const QString& key, Kelm_LanDeviceInfo* out) const;
  int lanDeviceByAddress(const QString& address, Kelm_LanDeviceInfo* out) const;
  // As lanDeviceByAddress on the add map, and the entry found is taken out.
  int takeLanDeviceByAddress(const QString& address, Kelm_LanDeviceInfo* out);
  // Stores the record under the key in both maps (replacing).
  void storeLanDevice(const QString& key, const Kelm_LanDeviceInfo& record);
  // Entries of the key map whose IP address is the record's.
  int lanAddressUseCount(const Kelm_LanDeviceInfo& record) const;
  void appendLanSearchResult(const Kelm_LanDeviceInfo& record);
  QList<Kelm_LanDeviceInfo> lanSearchResults() const;

  // Held by the data centre's LAN update around its read-and-edit.
  std::recursive_mutex& mutex() const { return m_mutex; }

 private:
  mutable std::recursive_mutex m_mutex;
  std::map<QString, Kelm_LanDeviceInfo> m_byKey;
  std::map<QString, Kelm_LanDeviceInfo> m_forAdd;
  QList<Kelm_LanDeviceInfo> m_results;
};

// Records of one kind by id (ascending), with the walk that the
// GetFirst.../GetNext... exports share: first() restarts it at the lowest
// id, next() hands out the record after the last one handed out. The walk
// remembers the last id, not a position, so a record removed or a map
// reloaded meanwhile never leaves it pointing at nothing: it goes on with
// the next higher id. Engine workers that must not be moved by the
// program's walk take a snapshot() instead.
//
// Threads: any; one mutex guards the map and the walk. Records go in and out
// as copies.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

template <typename T>
class RecordMap {
 public:
  using Match = std::function<bool(const T&)>;

  void replaceAll(std::map<int, T> records) {
    std::lock_guard lock(m_mutex);
    m_records.swap(records);
    m_cursor.reset();
    m_walking = false;
  }
  void clear() { replaceAll({}); }

  void put(int id, const T& record) {
    std::lock_guard lock(m_mutex);
    m_records[id] = record;
  }
  // Removes the record; its copy when it existed.
  std::optional<T> take(int id) {
    std::lock_guard lock(m_mutex);
    const auto it = m_records.find(id);
    if (it == m_records.end()) return std::nullopt;
    T record = it->second;
    m_records.erase(it);
    return record;
  }
  int removeIf(const Match& match) {
    std::lock_guard lock(m_mutex);
    return int(std::erase_if(m_records, [&](const auto& entry) { return match(entry.second); }));
  }

  bool find(int id, T* out) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_records.find(id);
    if (it == m_records.end()) return false;
    if (out) *out = it->second;
    return true;
  }
  bool findIf(const Match& match, T* out) const {
    std::lock_guard lock(m_mutex);
    for (const auto& [id, record] : m_records) {
      if (!match(record)) continue;
      if (out) *out = record;
      return true;
    }
    return false;
  }
  bool contains(int id) const { return find(id, nullptr); }
  int size() const {
    std::lock_guard lock(m_mutex);
    return int(m_records.size());
  }
  int countIf(const Match& match) const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const auto& [id, record] : m_records) n += match(record) ? 1 : 0;
    return n;
  }
  // 1 for an empty map, else the highest id + 1.
  int nextId() const {
    std::lock_guard lock(m_mutex);
    return m_records.empty() ? 1 : m_records.rbegin()->first + 1;
  }
  std::vector<T> snapshot(const Match& match = nullptr) const {
    std::lock_guard lock(m_mutex);
    std::vector<T> copies;
    for (const auto& [id, record] : m_records)
      if (!match || match(record)) copies.push_back(record);
    return copies;
  }

  bool first(T* out) {
    std::lock_guard lock(m_mutex);
    m_walking = !m_records.empty();
    m_cursor.reset();
    if (!m_walking) return false;
    return handOut(m_records.begin(), out);
  }
  bool next(T* out) {
    std::lock_guard lock(m_mutex);
    if (!m_walking) return false;
    auto it = m_cursor ? m_records.upper_bound(*m_cursor) : m_records.begin();
    if (it == m_records.end()) return false;
    return handOut(it, out);
  }

 private:
  bool handOut(typename std::map<int, T>::const_iterator it, T* out) {
    m_cursor = it->first;
    if (out) *out = it->second;
    return true;
  }

  mutable std::mutex m_mutex;
  std::map<int, T> m_records;
  std::optional<int> m_cursor;  // the id last handed out by the walk
  bool m_walking = false;       // a first() found records
};

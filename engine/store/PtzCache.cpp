/*
 * Raw device bytes become fixed-size entries through toEntry(), and presets and tour points are
 * then matched by their preset byte alone. The preset and tour tables are independent: dropping a
 * preset leaves its tour points until removePresetFromTours() is called too. No method holds two
 * of the mutexes at once, so there is no lock order to keep.
 */
#include "store/PtzCache.h"

#include <algorithm>
#include <cstring>

// Null gives an all-zero entry; otherwise kEntrySize bytes must be readable at the pointer.
PtzCache::Entry PtzCache::toEntry(const uint8_t* bytes) {
  Entry e{};
  if (bytes) std::memcpy(e.data(), bytes, kEntrySize);
  return e;
}

bool PtzCache::findPtzPreset(const QString& key, int preset, Entry* out) const {
  std::lock_guard lock(m_presetMutex);
  auto it = m_presets.find(key);
  if (it == m_presets.end()) return false;
  for (const Entry& e : it->second) {
    // The byte is compared as an int, so preset 300 matches nothing instead of wrapping to 44.
    if (e[kPresetByte] == preset) {
      if (out) *out = e;
      return true;
    }
  }
  return false;
}

void PtzCache::addPtzPreset(const QString& key, const uint8_t* entry) {
  if (!entry) return;
  const Entry e = toEntry(entry);
  std::lock_guard lock(m_presetMutex);
  auto& list = m_presets[key];
  for (Entry& existing : list) {
    if (existing[kPresetByte] == e[kPresetByte]) {
      // Overwriting in place keeps the entry's position and the preset numbers unique within a
      // key.
      existing = e;
      return;
    }
  }
  list.push_back(e);
}

void PtzCache::removePtzPreset(const QString& key, const uint8_t* entry) {
  if (!entry) return;
  std::lock_guard lock(m_presetMutex);
  auto it = m_presets.find(key);
  if (it == m_presets.end()) return;
  auto& list = it->second;
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const Entry& e) { return e[kPresetByte] == entry[kPresetByte]; });
  if (found != list.end()) list.erase(found);
}

std::vector<PtzCache::Entry> PtzCache::presets(const QString& key) const {
  std::lock_guard lock(m_presetMutex);
  auto it = m_presets.find(key);
  return it == m_presets.end() ? std::vector<Entry>{} : it->second;
}

void PtzCache::removePresetFromTours(const QString& key, const uint8_t* entry) {
  if (!entry) return;
  std::lock_guard lock(m_tourMutex);
  auto it = m_tours.find(key);
  if (it == m_tours.end()) return;
  for (auto& tour : it->second) {
    auto& points = tour.second;
    // Later points move up: presets 3, 5, 3 without 3 leave 5 at position 0. An emptied tour stays
    // in the map.
    points.erase(std::remove_if(points.begin(), points.end(),
                                [&](const Entry& p) { return p[kPresetByte] == entry[kPresetByte]; }),
                 points.end());
  }
}

void PtzCache::addTourPoint(const QString& key, const uint8_t* block) {
  if (!block) return;
  std::lock_guard lock(m_tourMutex);
  // Nothing is replaced here, so a tour may visit the same preset more than once.
  m_tours[key][block[0]].push_back(toEntry(block + 1));
}

void PtzCache::removeTourPoint(const QString& key, const uint8_t* block, int position) {
  if (!block) return;
  std::lock_guard lock(m_tourMutex);
  auto it = m_tours.find(key);
  if (it == m_tours.end()) return;
  auto tour = it->second.find(block[0]);
  if (tour == it->second.end()) return;
  auto& points = tour->second;
  if (position == -1) {
    // The leading tour byte shifts the point by one, which puts its preset number at block[2].
    const uint8_t preset = block[1 + kPresetByte];
    auto found =
        std::find_if(points.begin(), points.end(), [&](const Entry& p) { return p[kPresetByte] == preset; });
    if (found != points.end()) points.erase(found);
  } else if (position >= 0 && position < int(points.size())) {
    // Positions count from 0 in the current list; one past the end, or below -1, changes nothing.
    points.erase(points.begin() + position);
  }
}

void PtzCache::clearTour(const QString& key, int tour) {
  std::lock_guard lock(m_tourMutex);
  auto it = m_tours.find(key);
  if (it != m_tours.end()) it->second.erase(tour);
}

std::vector<PtzCache::Entry> PtzCache::tourPoints(const QString& key, int tour) const {
  std::lock_guard lock(m_tourMutex);
  auto it = m_tours.find(key);
  if (it == m_tours.end()) return {};
  auto t = it->second.find(tour);
  return t == it->second.end() ? std::vector<Entry>{} : t->second;
}

// On -1, *out keeps its previous contents.
int PtzCache::ptzTourState(const QString& key, TourState* out) const {
  std::lock_guard lock(m_stateMutex);
  auto it = m_states.find(key);
  if (it == m_states.end()) return -1;
  if (out) *out = it->second;
  return 0;
}

int PtzCache::setPtzTourState(const QString& key, const TourState& state) {
  std::lock_guard lock(m_stateMutex);
  m_states[key] = state;
  return 0;
}

// The tables are emptied one after another, so another thread may briefly see presets gone while
// tours remain.
void PtzCache::clear() {
  {
    std::lock_guard lock(m_presetMutex);
    m_presets.clear();
  }
  {
    std::lock_guard lock(m_tourMutex);
    m_tours.clear();
  }
  std::lock_guard lock(m_stateMutex);
  m_states.clear();
}

// PTZ presets and tours the configuration module caches per channel key
// ("device:channel"), and the tour-running state per key. Entries are the
// device's 68-byte preset records (byte 1 = preset number); a tour point
// travels as a 69-byte block (byte 0 = tour number, bytes 1-68 = the point).
// Lookups copy out. Any thread; one mutex per table.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

class PtzCache {
 public:
  static constexpr size_t kEntrySize = 68;
  static constexpr size_t kTourBlockSize = kEntrySize + 1;
  static constexpr size_t kPresetByte = 1;  // preset number inside an entry
  using Entry = std::array<uint8_t, kEntrySize>;
  using TourState = std::array<int, 4>;

  // The cached entry with that preset number; false when none.
  bool findPtzPreset(const QString& key, int preset, Entry* out) const;
  // Overwrites the entry with the same preset number, else appends a copy.
  void addPtzPreset(const QString& key, const uint8_t* entry);
  // Removes the first entry with the entry's preset number.
  void removePtzPreset(const QString& key, const uint8_t* entry);
  std::vector<Entry> presets(const QString& key) const;

  // Removes every point with the entry's preset number from every tour.
  void removePresetFromTours(const QString& key, const uint8_t* entry);
  // Appends the block's point to its tour (created when missing).
  void addTourPoint(const QString& key, const uint8_t* block);
  // position -1: removes the first point of the block's tour whose preset
  // number is the block's; otherwise the point at that position, if any.
  void removeTourPoint(const QString& key, const uint8_t* block, int position);
  void clearTour(const QString& key, int tour);
  std::vector<Entry> tourPoints(const QString& key, int tour) const;

  // 0 and the state, or -1 when the key has none.
  int ptzTourState(const QString& key, TourState* out) const;
  int setPtzTourState(const QString& key, const TourState& state);

  void clear();

 private:
  static Entry toEntry(const uint8_t* bytes);

  mutable std::mutex m_presetMutex;
  std::map<QString, std::vector<Entry>> m_presets;
  mutable std::mutex m_tourMutex;
  std::map<QString, std::map<int, std::vector<Entry>>> m_tours;
  mutable std::mutex m_stateMutex;
  std::map<QString, TourState> m_states;
};

// Every channel's alarm linkage in memory, written through to the
// alarm-settings store. A channel is keyed by its (device, channel) pair, so
// channel 100 of one device never meets channel 0 of the next.
//
// Sound files: the cache and the store hold only sound files that differ
// from the alarm type's default (an empty SoundFile means the default); the
// records handed out carry the full path for every type.
//
// One process-wide object (Instance(), never released; the data centre's
// construction resets it). Threads: any. The map mutex guards the map and
// every copy into or out of a cached record, so no reader sees half a write;
// writers also hold the write mutex from their copy to the end of their
// store write, so the cache and the store end with the same last writer.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "KelmRecords.h"
#include "store/PackedChannelAlarms.h"

class IAlarmSettingsStore;

class CAlarmSettingCache {
 public:
  static constexpr int kBadArgument = -2;
  // The full path of an alarm type's default sound.
  using SoundFileOf = std::function<QString(int type)>;

  using Key = std::pair<int, int>;  // device, channel
  using Channels = std::map<Key, PackedChannelAlarms>;

  static CAlarmSettingCache* Instance();

  // Empties the cache (the store stays set).
  void reset();
  // The store written through to; without one every write fails (0) and the
  // values stay in memory only.
  void setStore(std::shared_ptr<IAlarmSettingsStore> store);

  // The start-up load: stores a channel's record as the store holds it.
  void put(const ChannelAlarmSettings& settings);
  // The start-up load of a whole file: the cache holds exactly these.
  void replaceAll(Channels&& channels);
  // A copy of the cached record; false when the channel has none.
  bool find(int deviceId, int channel, ChannelAlarmSettings* out) const;
  void removeDevice(int deviceId);

  // The settings of a channel with every sound file as a full path: the
  // cached ones, or the defaults of a channel that has none. 1, or
  // kBadArgument for a null record.
  int deviceAlarmSettingConfig(int deviceId, int channel, ChannelAlarmSettings* out,
                               const SoundFileOf& soundFile) const;
  // Stores every field of the record for the channel (its DevID and Channel
  // become the given ones) and writes it through. Default sound paths are
  // stored empty. 1 written; 0 when the store refused it (the cache keeps
  // the new values).
  int setDeviceAlarmSettingConfig(int deviceId, int channel, const ChannelAlarmSettings& settings,
                                  const SoundFileOf& soundFile);
  // The window export's write: a missing channel is created with the initial
  // values and inserted first (a failed insert is ignored); then every field
  // but IgnoredSecond goes into the cache while the store receives the
  // caller's record whole. The store's update result, 1 or 0.
  int assignAndSave(int deviceId, int channel, const ChannelAlarmSettings& settings);

  // The defaults a channel without settings reports.
  static ChannelAlarmSettings defaults(int deviceId, int channel, const SoundFileOf& soundFile);

 private:
  CAlarmSettingCache() = default;
  std::shared_ptr<IAlarmSettingsStore> store() const;

  mutable std::mutex m_mutex;  // the map and the records in it
  Channels m_channels;
  std::shared_ptr<IAlarmSettingsStore> m_store;
  std::mutex m_writeMutex;  // one writer from its copy to its store write
};

// The persistence of the alarm-settings cache: every channel's alarm
// linkage in alarmSetting.db of the logged-in user's folder, one row per
// device, channel and alarm type (11 rows per channel, Type 0 to 10).
//
// Channels are told apart by their (device, channel) pair everywhere, in
// the file as in the cache, so channel 100 of device 1 and channel 0 of
// device 2 keep their own settings.
//
// A channel's 11 rows are always written together, as one transaction:
// a channel has all of its rows or none. An update rewrites them, so a
// channel whose rows were lost gets them back.
//
// One process-wide object (explicit singleton). The cache reaches it
// through link(), which looks the store up at each call, so the cache never
// holds a store that shut-down has deleted. Threads: any; writes go through
// the store base.
#pragma once

#include <QString>
#include <memory>

#include "KelmRecords.h"
#include "kelmbase/ExplicitSingleton.h"
#include "store/IAlarmSettingsStore.h"
#include "store/SqliteStore.h"

class CAlarmManager : public SqliteStore, public IAlarmSettingsStore {
 public:
  using Lease = kelmbase::ExplicitSingleton<CAlarmManager>::Lease;

  static CAlarmManager* Instance();
  static CAlarmManager* current();
  static Lease lease();
  static void UnInstance();
  // The cache's way to the store (writes fail while there is none).
  static std::shared_ptr<IAlarmSettingsStore> link();

  // Points the store at the folder's alarmSetting.db and empties the cache.
  void openFor(const QString& userDataPath);
  // Fills the cache from the file; false when the table could not be read
  // (the cache stays empty then).
  bool loadAlarms();

  bool insertAlarm(const ChannelAlarmSettings& settings) override;
  bool updateAlarm(const ChannelAlarmSettings& settings) override;
  // False when the rows could not be deleted.
  bool deleteDeviceAlarms(int deviceId);

 private:
  friend class kelmbase::ExplicitSingleton<CAlarmManager>;
  CAlarmManager();
  ~CAlarmManager() override = default;
};

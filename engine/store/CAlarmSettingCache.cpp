/*
 * Holds one packed record per channel and writes changes through to the store. The two saving
 * methods take m_writeMutex, change the map under m_mutex, release m_mutex and only then call the
 * store, so readers do not wait for the disk. A failed store write does not undo the change in
 * memory. Wherever both mutexes are held, m_writeMutex is taken first; the reverse order could
 * deadlock.
 */
#include "store/CAlarmSettingCache.h"

#include <cstring>

#include "core/util/TextRoutines.h"
#include "store/IAlarmSettingsStore.h"
#include "store/StoreLog.h"

namespace {
// Values a channel without settings reports.
constexpr uint8_t kDefaultEnable = 1;
constexpr uint8_t kDefaultSound = 1;
constexpr uint8_t kDefaultWindowTip = 1;
constexpr int32_t kDefaultShowSeconds = 20;
constexpr int32_t kDefaultRecordSeconds = 20;
// 23:59:59 as seconds (24 * 3600 - 1). With the begin time left at 0, the default span is the
// whole day.
constexpr int32_t kLastSecondOfDay = 86399;
constexpr int32_t kDefaultPtzParam = 1;

QByteArray soundFileOf(const AlarmTypeSetting& a) { return fieldBytes(a.SoundFile, sizeof a.SoundFile); }

void setSoundFile(AlarmTypeSetting& a, const QString& path) {
  copyUtf8ToField(path.toUtf8(), a.SoundFile, sizeof a.SoundFile);
}

// Stored records keep only sound files that differ from the type's default.
void emptyDefaultSounds(ChannelAlarmSettings& c, const CAlarmSettingCache::SoundFileOf& soundFile) {
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) {
    // Each entry is compared with its own type's default only, so type 2 set to the default sound
    // of type 3 keeps its path.
    if (soundFileOf(c.Settings[t]) == soundFile(t).toUtf8())
      std::memset(c.Settings[t].SoundFile, 0, sizeof c.Settings[t].SoundFile);
  }
}

// Every field of an entry but IgnoredSecond, which the cache keeps until the
// next start-up load.
void copyAllButIgnoredSecond(AlarmTypeSetting& to, const AlarmTypeSetting& from) {
  const int32_t ignored = to.IgnoredSecond;
  const int32_t type = to.Type;
  to = from;
  to.IgnoredSecond = ignored;
  to.Type = type;  // an entry's type is its position
}

// An entry's type is its position, whatever the caller's word held; the
// store writes it so, and the cache must agree.
void numberTypes(ChannelAlarmSettings& c) {
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) c.Settings[t].Type = t;
}
}  // namespace

CAlarmSettingCache* CAlarmSettingCache::Instance() {
  static CAlarmSettingCache instance;
  return &instance;
}

void CAlarmSettingCache::reset() {
  // Waits for a save that is under way, so its store write ends before the map is emptied.
  std::lock_guard write(m_writeMutex);
  std::lock_guard lock(m_mutex);
  m_channels.clear();
}

void CAlarmSettingCache::setStore(std::shared_ptr<IAlarmSettingsStore> store) {
  std::lock_guard lock(m_mutex);
  m_store = std::move(store);
}

// Returns a shared copy, so the store object outlives a setStore() during the caller's write. Call
// it without m_mutex held: the mutex is not recursive.
std::shared_ptr<IAlarmSettingsStore> CAlarmSettingCache::store() const {
  std::lock_guard lock(m_mutex);
  return m_store;
}

void CAlarmSettingCache::put(const ChannelAlarmSettings& settings) {
  std::lock_guard lock(m_mutex);
  m_channels[{settings.DevID, settings.Channel}] = PackedChannelAlarms(settings);
}

void CAlarmSettingCache::replaceAll(Channels&& channels) {
  Channels previous;
  {
    std::lock_guard write(m_writeMutex);
    std::lock_guard lock(m_mutex);
    m_channels.swap(channels);
  }
  // The previous records are freed outside the locks.
}

bool CAlarmSettingCache::find(int deviceId, int channel, ChannelAlarmSettings* out) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_channels.find({deviceId, channel});
  if (it == m_channels.end()) return false;
  // A null out makes this a plain test for existence.
  if (out) *out = it->second.unpack();
  return true;
}

void CAlarmSettingCache::removeDevice(int deviceId) {
  std::lock_guard lock(m_mutex);
  // Keys sort by device, then channel, so the two bounds enclose exactly this device's channels:
  // for device 5, from (5, INT32_MIN) to just past (5, INT32_MAX).
  m_channels.erase(m_channels.lower_bound({deviceId, INT32_MIN}),
                   m_channels.upper_bound({deviceId, INT32_MAX}));
}

ChannelAlarmSettings CAlarmSettingCache::defaults(int deviceId, int channel, const SoundFileOf& soundFile) {
  ChannelAlarmSettings c;
  // Fields not set below, such as MaxWnd and _nBeginTime, stay 0.
  std::memset(&c, 0, sizeof c);
  c.DevID = deviceId;
  c.Channel = channel;
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) {
    AlarmTypeSetting& a = c.Settings[t];
    a.Type = t;
    a.Enable = kDefaultEnable;
    a.Sound = kDefaultSound;
    a.WndAlarmTip = kDefaultWindowTip;
    a.ShowTime = kDefaultShowSeconds;
    a.RecordTime = kDefaultRecordSeconds;
    a._nEndTime = kLastSecondOfDay;
    a.PTZParam = kDefaultPtzParam;
    setSoundFile(a, soundFile(t));
  }
  return c;
}

int CAlarmSettingCache::deviceAlarmSettingConfig(int deviceId, int channel, ChannelAlarmSettings* out,
                                                 const SoundFileOf& soundFile) const {
  if (!out) return kBadArgument;
  ChannelAlarmSettings c;
  if (find(deviceId, channel, &c)) {
    // Fills only the copy. The cached entry stays empty, so a default path that changes later
    // shows up at the next read.
    for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t)
      if (c.Settings[t].SoundFile[0] == '\0') setSoundFile(c.Settings[t], soundFile(t));
    *out = c;
    return 1;
  }
  // The reserved word of each entry is the caller's.
  c = defaults(deviceId, channel, soundFile);
  // Read from out before out is overwritten, so the caller must have set these words.
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) c.Settings[t].Reserved = out->Settings[t].Reserved;
  *out = c;
  return 1;
}

int CAlarmSettingCache::setDeviceAlarmSettingConfig(int deviceId, int channel,
                                                    const ChannelAlarmSettings& settings,
                                                    const SoundFileOf& soundFile) {
  ChannelAlarmSettings record = settings;
  record.DevID = deviceId;  // the key decides, never the record's own words
  record.Channel = channel;
  numberTypes(record);
  emptyDefaultSounds(record, soundFile);

  std::lock_guard write(m_writeMutex);
  bool existed = false;
  {
    std::lock_guard lock(m_mutex);
    // Whether the cache already had the channel, not whether the file has rows, decides between
    // insert and update.
    auto [it, inserted] = m_channels.try_emplace({deviceId, channel}, record);
    existed = !inserted;
    if (existed) it->second = PackedChannelAlarms(record);
  }
  const std::shared_ptr<IAlarmSettingsStore> target = store();
  if (!existed) {
    // After a failed insert the channel remains cached, so the next save takes the update path,
    // which writes all rows afresh.
    if (target && target->insertAlarm(record)) return 1;
    storeErrorLog(QStringLiteral("CAlarmManager::Instance()->insertAlarm failed"));
    return 0;
  }
  return target && target->updateAlarm(record) ? 1 : 0;
}

int CAlarmSettingCache::assignAndSave(int deviceId, int channel, const ChannelAlarmSettings& settings) {
  ChannelAlarmSettings source = settings;
  source.DevID = deviceId;
  source.Channel = channel;
  const std::shared_ptr<IAlarmSettingsStore> target = store();

  std::lock_guard write(m_writeMutex);
  ChannelAlarmSettings created;
  bool isNew = false;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_channels.find({deviceId, channel});
    ChannelAlarmSettings cached;
    if (it == m_channels.end()) {
      created = Kelm_DefaultChannelAlarmSettings();
      created.DevID = deviceId;
      created.Channel = channel;
      cached = created;
      it = m_channels.emplace(Key{deviceId, channel}, PackedChannelAlarms(created)).first;
      isNew = true;
    } else {
      cached = it->second.unpack();
    }
    // With 10 cached and 30 from the caller, IgnoredSecond stays 10 in the cache while the file
    // gets 30, which the next load brings in.
    for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t)
      copyAllButIgnoredSecond(cached.Settings[t], source.Settings[t]);
    it->second = PackedChannelAlarms(cached);
  }
  // A failed first insert shows in the update's result below.
  if (isNew && target) target->insertAlarm(created);
  return target && target->updateAlarm(source) ? 1 : 0;
}

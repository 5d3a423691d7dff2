// The alarm settings of device channels: defaults with the default sound
// paths, write-through to the store, sound files kept only when they differ
// from the default, and channels keyed by the (device, channel) pair.
#include <cstring>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "kelmconf/IniFile.h"
#include "store/CAlarmSettingCache.h"
#include "store/IAlarmSettingsStore.h"

using storetest::EngineFixture;

namespace {
// Each call is recorded before ok is returned, so a test sees what the cache handed over even when
// the store refuses it. There is no read method: values that come back after a write must come
// from the cache.
class MemoryAlarmStore : public IAlarmSettingsStore {
 public:
  std::vector<ChannelAlarmSettings> inserted, updated;
  bool ok = true;
  bool insertAlarm(const ChannelAlarmSettings& s) override {
    inserted.push_back(s);
    return ok;
  }
  bool updateAlarm(const ChannelAlarmSettings& s) override {
    updated.push_back(s);
    return ok;
  }
};

class AlarmSettingCacheTest : public EngineFixture {
 protected:
  // The language is written before restartEngine(), so the engine that answers the tests starts
  // with en_GB, the folder sound() builds its paths from. The memory store is set last, on the
  // restarted and logged-in engine.
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(IniFile(home() + "/config.ini").setValue("Local", "language", QString("en_GB")));
    restartEngine();
    ASSERT_EQ(login("admin", ""), 1);
    m_store = std::make_shared<MemoryAlarmStore>();
    CAlarmSettingCache::Instance()->setStore(m_store);
  }
  // The cache is reached through Instance() and is not owned by the fixture, so the test's store
  // is taken out before the base class tears down.
  void TearDown() override {
    CAlarmSettingCache::Instance()->setStore(nullptr);
    EngineFixture::TearDown();
  }
  QString sound(const char* name) const { return home() + "/sound/en_GB/" + name + ".wav"; }

  std::shared_ptr<MemoryAlarmStore> m_store;
};

TEST_F(AlarmSettingCacheTest, AChannelWithoutSettingsReportsTheDefaults) {
  ChannelAlarmSettings s;
  // The fill pattern shows which fields the getter writes: a field left alone would read as bytes
  // of 0x77, which for a four-byte word is 0x77777777, the value expected of Reserved below.
  std::memset(&s, 0x77, sizeof s);
  ASSERT_EQ(Kelm_Client_GetDeviceAlarmSettingConfig(4, 2, &s), 1);
  EXPECT_EQ(s.DevID, 4);
  EXPECT_EQ(s.Channel, 2);
  // Indexed by alarm type, so the order matters: type 2 must report sound("motion"), which ends in
  // /sound/en_GB/motion.wav.
  const char* names[] = {"lost",      "outAlarm",  "motion",      "videoAnalyse", "cover", "diskfull",
                         "diskerror", "blurCheck", "humanDetect", "facedetect",   ""};
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) {
    const AlarmTypeSetting& a = s.Settings[t];
    EXPECT_EQ(a.Type, t);
    EXPECT_EQ(a.Enable, 1);
    EXPECT_EQ(a.Sound, 1);
    EXPECT_EQ(a.MaxWnd, 0);
    EXPECT_EQ(a.WndAlarmTip, 1);
    EXPECT_EQ(a.CatchPicEnable, 0);
    EXPECT_EQ(a.RecordEnable, 0);
    EXPECT_EQ(a.ShowVideo, 0);
    EXPECT_EQ(a.ShowTime, 20);
    EXPECT_EQ(a.RecordTime, 20);
    EXPECT_EQ(a.CatchPicNum, 0);
    EXPECT_EQ(a.IgnoredSecond, 0);
    EXPECT_EQ(a._nBeginTime, 0);
    EXPECT_EQ(a._nEndTime, 86399);
    EXPECT_EQ(a.PTZType, 0);
    EXPECT_EQ(a.PTZParam, 1);
    EXPECT_EQ(a.Reserved, 0x77777777) << "the caller's reserved word stays";
    EXPECT_EQ(QString::fromUtf8(a.SoundFile), sound(names[t])) << t;
  }
  EXPECT_EQ(Kelm_Client_GetDeviceAlarmSettingConfig(4, 2, nullptr), -2);
  EXPECT_TRUE(m_store->inserted.empty()) << "reading stores nothing";
}

TEST_F(AlarmSettingCacheTest, DefaultSoundPathsAreStoredEmptyAndReadBackWhole) {
  ChannelAlarmSettings s;
  ASSERT_EQ(Kelm_Client_GetDeviceAlarmSettingConfig(1, 0, &s), 1);
  // Only type 2 gets a path of its own. The other types keep the default path the getter filled
  // in, so one record covers both ways a sound file is stored.
  std::strcpy(s.Settings[2].SoundFile, "/custom/siren.wav");
  s.Settings[2].IgnoredSecond = 9;
  s.DevID = 999;  // the arguments name the channel, not the record's words
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(1, 0, &s), 1);
  ASSERT_EQ(m_store->inserted.size(), 1u);
  // The reference points into the vector and holds only until the next insert. The second write
  // below goes to updated, so inserted does not grow under it.
  const ChannelAlarmSettings& stored = m_store->inserted[0];
  EXPECT_EQ(stored.DevID, 1);
  EXPECT_STREQ(stored.Settings[0].SoundFile, "") << "the default path is stored empty";
  EXPECT_STREQ(stored.Settings[2].SoundFile, "/custom/siren.wav");

  ChannelAlarmSettings back;
  ASSERT_EQ(Kelm_Client_GetDeviceAlarmSettingConfig(1, 0, &back), 1);
  EXPECT_EQ(QString::fromUtf8(back.Settings[0].SoundFile), sound("lost"));
  EXPECT_STREQ(back.Settings[2].SoundFile, "/custom/siren.wav");
  EXPECT_EQ(back.Settings[2].IgnoredSecond, 9) << "this setter changes the cache and the store at once";

  // The same channel is written again. It has an entry since the first write, so the cache calls
  // updateAlarm and inserted stays at one record.
  s.Settings[3].Enable = 0;
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(1, 0, &s), 1);
  EXPECT_EQ(m_store->inserted.size(), 1u);
  ASSERT_EQ(m_store->updated.size(), 1u) << "an existing channel is updated";
  EXPECT_EQ(m_store->updated[0].Settings[3].Enable, 0);
}

TEST_F(AlarmSettingCacheTest, ChannelsOfDifferentDevicesNeverMeet) {
  ChannelAlarmSettings a, b;
  // The two pairs would share a key of device * 100 + channel: 1 * 100 + 100 and 2 * 100 + 0 are
  // both 200.
  ASSERT_EQ(Kelm_Client_GetDeviceAlarmSettingConfig(1, 100, &a), 1);
  ASSERT_EQ(Kelm_Client_GetDeviceAlarmSettingConfig(2, 0, &b), 1);
  a.Settings[0].MaxWnd = 1;
  b.Settings[0].MaxWnd = 2;
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(1, 100, &a), 1);
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(2, 0, &b), 1);
  // Both channels are read only after both writes. With a shared entry the second write would win
  // and a would come back with 2 instead of 1.
  ASSERT_EQ(Kelm_Client_GetDeviceAlarmSettingConfig(1, 100, &a), 1);
  ASSERT_EQ(Kelm_Client_GetDeviceAlarmSettingConfig(2, 0, &b), 1);
  EXPECT_EQ(a.Settings[0].MaxWnd, 1);
  EXPECT_EQ(b.Settings[0].MaxWnd, 2);
  EXPECT_EQ(m_store->inserted.size(), 2u);
}

TEST_F(AlarmSettingCacheTest, AStoreThatRefusesIsReportedAndTheCacheKeepsTheValues) {
  // insertAlarm still records the call but returns false, which the setter passes on as 0. The
  // cache entry is not rolled back, so a result of 0 does not mean the old values are still in
  // force.
  m_store->ok = false;
  ChannelAlarmSettings s;
  ASSERT_EQ(Kelm_Client_GetDeviceAlarmSettingConfig(6, 1, &s), 1);
  s.Settings[1].ShowTime = 55;
  EXPECT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(6, 1, &s), 0);
  ASSERT_EQ(Kelm_Client_GetDeviceAlarmSettingConfig(6, 1, &s), 1);
  EXPECT_EQ(s.Settings[1].ShowTime, 55);
  EXPECT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(6, 1, nullptr), -2);
}

TEST_F(AlarmSettingCacheTest, TheWindowWriteKeepsTheCachedIgnoredSecondUntilTheNextLoad) {
  CAlarmSettingCache* cache = CAlarmSettingCache::Instance();
  ChannelAlarmSettings s = Kelm_DefaultChannelAlarmSettings();
  s.Settings[4].IgnoredSecond = 33;
  s.Settings[4].Enable = 1;
  // On a channel without an entry, assignAndSave makes two store calls: an insert with the initial
  // values, then an update with the caller's. The initial IgnoredSecond is 5, unlike the 0 that
  // the export reports for a channel without settings.
  EXPECT_EQ(cache->assignAndSave(8, 3, s), 1);
  ASSERT_EQ(m_store->inserted.size(), 1u) << "a missing channel is created with its initial values";
  EXPECT_EQ(m_store->inserted[0].Settings[4].IgnoredSecond, 5);
  ASSERT_EQ(m_store->updated.size(), 1u);
  EXPECT_EQ(m_store->updated[0].Settings[4].IgnoredSecond, 33) << "the store gets the caller's value";
  ChannelAlarmSettings cached;
  // find() reads the cache directly. After this one write the store holds 33 and the cache 5,
  // whereas Kelm_Client_SetDeviceAlarmSettingConfig puts the caller's IgnoredSecond into both.
  ASSERT_TRUE(cache->find(8, 3, &cached));
  EXPECT_EQ(cached.Settings[4].IgnoredSecond, 5);
  EXPECT_EQ(cached.Settings[4].Enable, 1);
}
}  // namespace

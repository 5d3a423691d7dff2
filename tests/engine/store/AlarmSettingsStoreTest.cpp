// The alarm-settings store (alarmSetting.db) under the cache: 11 rows per
// channel, values back after a restart, channels kept apart by their
// (device, channel) pair, odd rows at load, device removal, and the window
// exports.
#include <gtest/gtest.h>

#include <cstring>

#include "EngineFixture.h"
#include "core/CClientCore.h"
#include "store/CAlarmSettingCache.h"

namespace {
using storetest::EngineFixture;

// RecordTime and PTZParam differ for each type, so a row that lands in the wrong position shows:
// type 5 gets 35 and 5. The remaining values are the same for all types. The sound text must fit
// SoundFile together with its terminating zero.
ChannelAlarmSettings settingsWith(int ptzType, int ignored, const char* sound) {
  ChannelAlarmSettings c = Kelm_DefaultChannelAlarmSettings();
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) {
    AlarmTypeSetting& a = c.Settings[t];
    a.Type = 99;  // the position decides, not this word
    a.Enable = 1;
    a.MaxWnd = 1;
    a.RecordEnable = 1;
    a.RecordTime = 30 + t;
    a.PTZType = ptzType;
    a.PTZParam = t;
    a.IgnoredSecond = ignored;
    std::strcpy(a.SoundFile, sound);
  }
  return c;
}

class AlarmSettingsStoreTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(login("admin", ""), 1);
  }
  QString file() const { return userFolder("admin") + "/alarmSetting.db"; }
  // A restart and a new login make the settings come from alarmSetting.db. Without it, cached()
  // could return what the last write left in memory and prove nothing about the file.
  void relogin() {
    restartEngine();
    ASSERT_EQ(login("admin", ""), 1);
  }
  // Uses EXPECT_TRUE because gtest's fatal assertions need a function that returns void. The
  // record is zeroed first, so a failed lookup gives the caller defined values to compare.
  static ChannelAlarmSettings cached(int device, int channel) {
    ChannelAlarmSettings c;
    std::memset(&c, 0, sizeof c);
    EXPECT_TRUE(CAlarmSettingCache::Instance()->find(device, channel, &c)) << device << ":" << channel;
    return c;
  }
};

TEST_F(AlarmSettingsStoreTest, AChannelIsElevenRowsAndComesBackAfterARestart) {
  const ChannelAlarmSettings s = settingsWith(2, 9, "/sounds/bell.wav");
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(4, 3, &s), 1);
  EXPECT_EQ(query(file(), "SELECT Type FROM Alarm WHERE DevID = 4 AND Channel = 3 ORDER BY Type").size(), 11);
  // settingsWith() puts 99 into every Type word, so a range of 0 to 10 shows that the row's type
  // is taken from the position in Settings.
  EXPECT_EQ(query(file(), "SELECT MIN(Type), MAX(Type) FROM Alarm")[0], (QVariantList{0, 10}));
  ChannelAlarmSettings changed = s;
  // One field of one type changes from 35 to 77. The check after the restart expects the 77 at
  // type 5 and 30 + t elsewhere, so an update that touched the wrong row would be seen.
  changed.Settings[5].RecordTime = 77;
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(4, 3, &changed), 1);
  EXPECT_EQ(query(file(), "SELECT ID FROM Alarm").size(), 11) << "an update keeps eleven rows";

  relogin();
  const ChannelAlarmSettings back = cached(4, 3);
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) {
    const AlarmTypeSetting& a = back.Settings[t];
    EXPECT_EQ(a.Type, t);
    EXPECT_EQ(a.PTZType, 2);
    EXPECT_EQ(a.PTZParam, t);
    EXPECT_EQ(a.IgnoredSecond, 9);
    EXPECT_EQ(a.RecordTime, t == 5 ? 77 : 30 + t);
    EXPECT_EQ(a.MaxWnd, 1);
    EXPECT_STREQ(a.SoundFile, "/sounds/bell.wav");
  }
}

TEST_F(AlarmSettingsStoreTest, ChannelsThatAKeyOfDeviceTimesHundredWouldMixStayApart) {
  const ChannelAlarmSettings a = settingsWith(1, 1, "/a.wav");
  const ChannelAlarmSettings b = settingsWith(2, 2, "/b.wav");
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(1, 100, &a), 1);
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(2, 0, &b), 1);
  // The pairs must stay apart in the file and through the load as well as in memory, so both are
  // looked up only after the restart.
  relogin();
  EXPECT_STREQ(cached(1, 100).Settings[0].SoundFile, "/a.wav");
  EXPECT_STREQ(cached(2, 0).Settings[0].SoundFile, "/b.wav");
  EXPECT_EQ(cached(1, 100).Settings[0].PTZType, 1);
  EXPECT_EQ(cached(2, 0).Settings[0].PTZType, 2);
}

TEST_F(AlarmSettingsStoreTest, OddRowsAtLoadLeaveInitialValues) {
  const ChannelAlarmSettings s = settingsWith(2, 9, "");
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(6, 1, &s), 1);
  // The delete has to come first. Once type 3 had become 11, the condition Type > 3 would remove
  // that row too, and the load would never meet a type above the range.
  ASSERT_TRUE(execSql(file(), "DELETE FROM Alarm WHERE Type > 3"));
  ASSERT_TRUE(execSql(file(), "UPDATE Alarm SET Type = 11 WHERE Type = 3"));
  ASSERT_TRUE(execSql(file(), "UPDATE Alarm SET Type = -1 WHERE Type = 2"));
  // Four rows are left, with types 0, 1, -1 and 11. Settings has positions 0 to 10, so the load
  // must pass over the last two instead of using them as an index.
  relogin();
  const ChannelAlarmSettings back = cached(6, 1);
  const ChannelAlarmSettings initial = Kelm_DefaultChannelAlarmSettings();
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) {
    // Types 0 and 1 still have valid rows and keep PTZType 2. The others must show the initial
    // value, and Type must equal the position whether a row was found or not.
    const bool stored = t < 2;
    EXPECT_EQ(back.Settings[t].PTZType, stored ? 2 : initial.Settings[t].PTZType) << t;
    EXPECT_EQ(back.Settings[t].Type, t);
  }
  // cached() goes through find(), which returns the stored text as it is. The default sound path
  // appears only when the settings are read through Kelm_Client_GetDeviceAlarmSettingConfig.
  EXPECT_EQ(back.Settings[0].SoundFile[0], '\0') << "an empty sound file stays empty";
}

TEST_F(AlarmSettingsStoreTest, RemovingADeviceDeletesTheRowsOfAllItsChannels) {
  const int device = Kelm_Client_AddDeviceByIP("127.0.0.9", 1, "u", "p", 0, "cam", 0, 0, 0, true);
  ASSERT_GT(device, 0);
  const ChannelAlarmSettings s = settingsWith(0, 0, "");
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(device, 0, &s), 1);
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(device, 7, &s), 1);
  // No device with this id is added in the test, yet its settings are stored. Its eleven rows must
  // survive, which shows that the delete is bound to the removed id.
  ASSERT_EQ(Kelm_Client_SetDeviceAlarmSettingConfig(device + 1, 0, &s), 1);
  ASSERT_EQ(Kelm_Client_RemoveDevice(device), 0);
  EXPECT_TRUE(query(file(), QString("SELECT ID FROM Alarm WHERE DevID = %1").arg(device)).isEmpty());
  EXPECT_EQ(query(file(), QString("SELECT ID FROM Alarm WHERE DevID = %1").arg(device + 1)).size(), 11);
}

TEST_F(AlarmSettingsStoreTest, WindowExportsReachTheChannelTheWindowShows) {
  // The window exports take a window number and find the channel through the window's own ids.
  // Window 3 is pointed at device 12, channel 4, and no device has to be registered under that id.
  PlayWindowInfo* window = CClientCore::current()->previewWindow(3);
  ASSERT_NE(window, nullptr);
  window->setDeviceId(12);
  window->setChannel(4);

  ChannelAlarmSettings out;
  std::memset(&out, 0, sizeof out);
  // The result is -1, yet DevID is already filled from the window. Callers must go by the result,
  // not by whether the record looks filled.
  EXPECT_EQ(Kelm_Client_GetAlarmSettings(3, &out), -1) << "no entry yet";
  EXPECT_EQ(out.DevID, 12);
  EXPECT_EQ(Kelm_Client_GetAlarmSettings(3, nullptr), -2);
  // A window number that does not exist gives -2 here but -1 in the setter below.
  EXPECT_EQ(Kelm_Client_GetAlarmSettings(9999, &out), -2);

  ChannelAlarmSettings in = settingsWith(1, 42, "/w.wav");
  EXPECT_EQ(Kelm_Client_SetAlarmSettings(9999, &in), -1);
  // The setter also writes the window's device and channel into the caller's record, which is why
  // in is not const.
  ASSERT_EQ(Kelm_Client_SetAlarmSettings(3, &in), 1);
  EXPECT_EQ(in.DevID, 12);
  EXPECT_EQ(in.Channel, 4);
  EXPECT_EQ(
      query(file(), "SELECT IgnoredSecond FROM Alarm WHERE DevID = 12 AND Channel = 4 AND Type = 0")[0][0],
      42)
      << "the store takes the caller's value";
  EXPECT_EQ(cached(12, 4).Settings[0].IgnoredSecond, Kelm_DefaultAlarmTypeSetting(0).IgnoredSecond)
      << "the cache keeps its own until the next load";

  // Zeroing again makes the copied fields visible. RecordTime of type 2 went in as 32, so a 0
  // afterwards means the getter did not copy it.
  std::memset(&out, 0, sizeof out);
  ASSERT_EQ(Kelm_Client_GetAlarmSettings(3, &out), 1);
  EXPECT_EQ(out.Settings[2].MaxWnd, 1);
  EXPECT_EQ(out.Settings[2].Type, 2);
  EXPECT_STREQ(out.Settings[2].SoundFile, "/w.wav");
  EXPECT_EQ(out.Settings[2].RecordTime, 0) << "only the listed fields are copied";
  // The load replaces the cache's own value with the stored one, so the 42 written through the
  // window takes effect in the cache only now.
  relogin();
  EXPECT_EQ(cached(12, 4).Settings[0].IgnoredSecond, 42);
}

}  // namespace

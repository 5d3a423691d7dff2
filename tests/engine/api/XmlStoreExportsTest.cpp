// The alarm-link and backup exports on a running engine: what one user
// stores comes back after a restart of the engine, is written to the user's
// own files, and is never visible to another user; buffers and counts are
// capacities; a damaged file is refused and kept.
#include <gtest/gtest.h>

#include <QFile>
#include <cstring>

#include "engine/store/EngineFixture.h"

namespace {

// The helpers build records with known contents and name the file a user's records go to. The
// tests drive the engine through the exports and use restartEngine, or stopEngine and startEngine,
// to separate what is in memory from what is on disk.
class XmlStoreExportsTest : public storetest::EngineFixture {
 protected:
  static Kelm_AlarmLinkKind kindRecord(int16_t kind, int16_t before) {
    Kelm_AlarmLinkKind r;
    // Every byte is cleared before the fields are set, because the restart test compares whole
    // records with memcmp and a stray byte would count as a difference.
    std::memset(&r, 0, sizeof(r));
    r.Kind = kind;
    r.Emap = 1;
    r.Sound = 1;
    r.AlarmRecord = 1;
    r.TimeBefore = before;
    r.TimeAfter = 90;
    return r;
  }
  static Kelm_AlarmLinkPolicy policy(uint32_t dev, int16_t channel) {
    Kelm_AlarmLinkPolicy p;
    std::memset(&p, 0, sizeof(p));
    p.DevID = dev;
    p.Channel = channel;
    p.Window = 3;
    p.StayTime = 15;
    // 4000000000 lies above 2147483647, the largest signed 32-bit value, so the round trip also
    // covers the upper half of the unsigned range.
    p.Decoder = 4000000000u;
    return p;
  }
  // Only builds the path and creates nothing, so the tests can use it to check that a file is
  // absent.
  QString alarmLinkFile(const QString& user) const { return userFolder(user) + "/alarmlink.xml"; }
};

TEST_F(XmlStoreExportsTest, AlarmLinksComeBackAfterARestartWithTheirPolicies) {
  ASSERT_EQ(login("admin", ""), 1);
  const Kelm_AlarmLinkKind motion = kindRecord(KELM_ALARM_LINK_MOTION, 7);
  // The first and third policies are equal and the second has a negative channel. All three must
  // survive: the list keeps duplicates and their order.
  const Kelm_AlarmLinkPolicy policies[] = {policy(9, 1), policy(10, -2), policy(9, 1)};
  ASSERT_EQ(Kelm_Client_SetAlarmLink(12, 3, 0, &motion, policies, 3), 1);
  Kelm_AlarmSetItem item;
  std::memset(&item, 0, sizeof(item));
  item.Kind = KELM_ALARM_LINK_LOSS;
  item.Enable = 1;
  // Angle brackets, the ampersand and quotes have a meaning in XML, and the umlaut is outside
  // ASCII. The path only comes back equal if it is escaped and encoded properly both ways.
  std::strcpy(item.SoundPath, "/sounds/<Tür & \"Tor\">.wav");
  ASSERT_EQ(Kelm_Client_SetAlarmSetItem(&item), 1);
  // Checked before the engine stops, so the file has to be written by the set calls and not at
  // shutdown.
  EXPECT_TRUE(QFile::exists(alarmLinkFile("admin")));

  restartEngine();
  ASSERT_EQ(login("admin", ""), 1);
  Kelm_AlarmLinkKind got;
  Kelm_AlarmLinkPolicy out[8];
  int count = 2;  // a smaller buffer than the record has policies
  // count goes in as the capacity of out and comes back as the number copied. With room for 2 of 3
  // policies the call still answers 1 and count stays 2, so the caller is not told that more
  // exist.
  ASSERT_EQ(Kelm_Client_GetAlarmLink(12, 3, 0, KELM_ALARM_LINK_MOTION, &got, out, &count), 1);
  EXPECT_EQ(std::memcmp(&got, &motion, sizeof(got)), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(std::memcmp(out, policies, 2 * sizeof(Kelm_AlarmLinkPolicy)), 0);
  // The previous call used count for its answer, so the capacity has to be set again.
  count = 8;
  ASSERT_EQ(Kelm_Client_GetAlarmLink(12, 3, 0, KELM_ALARM_LINK_MOTION, &got, out, &count), 1);
  EXPECT_EQ(count, 3);
  // A caller that wants only the kind record may pass null for both the policies and the count.
  EXPECT_EQ(Kelm_Client_GetAlarmLink(12, 3, 0, KELM_ALARM_LINK_MOTION, &got, nullptr, nullptr), 1);

  Kelm_AlarmSetItem gotItem;
  ASSERT_EQ(Kelm_Client_GetAlarmSetItem(KELM_ALARM_LINK_LOSS, &gotItem), 1);
  EXPECT_STREQ(gotItem.SoundPath, item.SoundPath);
  // Sound settings and links are separate records: motion has a link here but no settings item, so
  // the answer is 0.
  EXPECT_EQ(Kelm_Client_GetAlarmSetItem(KELM_ALARM_LINK_MOTION, &gotItem), 0);

  // Removing a kind that was never stored answers 0 and must leave the motion link under the same
  // device and channel for the next line.
  EXPECT_EQ(Kelm_Client_RemoveAlarmLink(12, 3, 0, KELM_ALARM_LINK_SENSOR), 0);
  EXPECT_EQ(Kelm_Client_RemoveAlarmLink(12, 3, 0, KELM_ALARM_LINK_MOTION), 1);
  count = 8;
  EXPECT_EQ(Kelm_Client_GetAlarmLink(12, 3, 0, KELM_ALARM_LINK_MOTION, &got, out, &count), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(XmlStoreExportsTest, AlarmLinkArgumentsOutOfRangeAreRefused) {
  Kelm_AlarmLinkKind record = kindRecord(KELM_ALARM_LINK_MOTION, 1);
  // Has to run before the login below: the arguments are valid, so only the missing user can cause
  // the refusal.
  EXPECT_EQ(Kelm_Client_SetAlarmLink(1, 0, 0, &record, nullptr, 0), -101) << "no user is logged in";
  ASSERT_EQ(login("admin", ""), 1);
  Kelm_AlarmLinkPolicy p = policy(1, 1);
  int count = -1;
  // The channels lie outside the 16-bit range. Cut to 16 bits, 70000 would become 4464 and -40000
  // would become 25536, both ordinary channels, so the check has to come before any narrowing.
  struct Case {
    int32_t device;
    int channel;
    int kind;
  } bad[] = {{-1, 0, 1}, {1, 70000, 1}, {1, -40000, 1}, {1, 0, 4}, {1, 0, -2}};
  for (const Case& c : bad) {
    record.Kind = int16_t(c.kind);
    EXPECT_EQ(Kelm_Client_SetAlarmLink(c.device, c.channel, 0, &record, &p, 1), -1) << c.device << c.channel;
    EXPECT_EQ(Kelm_Client_GetAlarmLink(c.device, c.channel, 0, c.kind, &record, &p, &count), -1);
  }
  // The loop leaves -2 in the record. Without a valid kind here the next refusals would come from
  // the kind and not from the pointers and counts they are about.
  record.Kind = KELM_ALARM_LINK_MOTION;
  EXPECT_EQ(Kelm_Client_SetAlarmLink(1, 0, 0, nullptr, &p, 1), -1);
  EXPECT_EQ(Kelm_Client_SetAlarmLink(1, 0, 0, &record, nullptr, 1), -1);
  // The buffer holds one policy, so a count over the limit must be refused before the list is
  // read.
  EXPECT_EQ(Kelm_Client_SetAlarmLink(1, 0, 0, &record, &p, KELM_MAX_ALARM_LINK_POLICIES + 1), -1);
  EXPECT_EQ(Kelm_Client_GetAlarmLink(1, 0, 0, 1, &record, &p, &count), -1) << "a negative count";
  count = 1;
  EXPECT_EQ(Kelm_Client_GetAlarmLink(1, 0, 0, 1, &record, nullptr, &count), -1) << "a count without buffer";
  EXPECT_EQ(Kelm_Client_SetAlarmSetItem(nullptr), -1);
  EXPECT_EQ(Kelm_Client_GetAlarmSetItem(0, nullptr), -1);
}

TEST_F(XmlStoreExportsTest, OneUsersAlarmLinksAreNeverVisibleToAnother) {
  ASSERT_GT(Kelm_Client_AddUser("bob", "b", 0xFFFF), 0);
  ASSERT_EQ(login("admin", ""), 1);
  const Kelm_AlarmLinkKind record = kindRecord(KELM_ALARM_LINK_SENSOR, 5);
  ASSERT_EQ(Kelm_Client_SetAlarmLink(4, 0, 0, &record, nullptr, 0), 1);
  Kelm_AlarmSetItem item;
  std::memset(&item, 0, sizeof(item));
  item.Kind = KELM_ALARM_LINK_SENSOR;
  ASSERT_EQ(Kelm_Client_SetAlarmSetItem(&item), 1);

  // Switches users inside one running engine, with no restart between. Admin's records were just
  // in use, so the login has to replace them with bob's.
  ASSERT_EQ(login("bob", "b"), 1);  // bob has no alarmlink.xml
  Kelm_AlarmLinkKind got;
  EXPECT_EQ(Kelm_Client_GetAlarmLink(4, 0, 0, KELM_ALARM_LINK_SENSOR, &got, nullptr, nullptr), 0);
  EXPECT_EQ(Kelm_Client_GetAlarmSetItem(KELM_ALARM_LINK_SENSOR, &item), 0);
  // Neither bob's login nor his reads may create a file; one appears when something is stored.
  EXPECT_FALSE(QFile::exists(alarmLinkFile("bob")));

  ASSERT_EQ(login("admin", ""), 1);
  EXPECT_EQ(Kelm_Client_GetAlarmLink(4, 0, 0, KELM_ALARM_LINK_SENSOR, &got, nullptr, nullptr), 1);
}

TEST_F(XmlStoreExportsTest, ADamagedAlarmLinkFileIsReportedKeptAndLeavesTheStoreEmpty) {
  ASSERT_EQ(login("admin", ""), 1);
  const Kelm_AlarmLinkKind record = kindRecord(KELM_ALARM_LINK_SENSOR, 5);
  ASSERT_EQ(Kelm_Client_SetAlarmLink(4, 0, 0, &record, nullptr, 0), 1);
  // The engine is stopped before its file is changed, so that it cannot write the file again in
  // between.
  stopEngine();
  QFile file(alarmLinkFile("admin"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QByteArray whole = file.readAll();
  // Losing the last 20 bytes cuts into the closing markup, which leaves the text no longer
  // well-formed.
  const QByteArray truncated = whole.left(whole.size() - 20);
  // Emptied first, because the new text is shorter and the old ending would otherwise remain
  // behind it.
  file.resize(0);
  file.write(truncated);
  file.close();

  startEngine();
  ASSERT_EQ(login("admin", ""), 1);
  Kelm_AlarmLinkKind got;
  EXPECT_EQ(Kelm_Client_GetAlarmLink(4, 0, 0, KELM_ALARM_LINK_SENSOR, &got, nullptr, nullptr), 0);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The login and the read above must not have replaced the refused file with an empty store; its
  // bytes are still there to be recovered.
  EXPECT_EQ(file.readAll(), truncated);
  // The refusal is in the error log, with the file's name.
  EXPECT_TRUE(kelmtest::waitFor([&] {
    // The folder is listed again on each try, so a log file that appears during the wait is found
    // too.
    for (const QString& name : QDir(home() + "/ErrorLog").entryList(QDir::Files)) {
      QFile log(home() + "/ErrorLog/" + name);
      if (log.open(QIODevice::ReadOnly) && log.readAll().contains("alarmlink.xml is not well-formed XML"))
        return true;
    }
    return false;
  }));
}

TEST_F(XmlStoreExportsTest, TheBackupPlanAndItsScheduleComeBackAfterARestart) {
  Kelm_BackupPlan plan;
  // Reading needs no user and gives the defaults, while storing without one is refused with -101.
  // Null list and count pointers are accepted.
  EXPECT_EQ(Kelm_Client_GetBackupPlan(&plan, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(plan.PacketTime, 15) << "a new set-up before any login";
  EXPECT_EQ(Kelm_Client_SetBackupPlan(&plan, nullptr, 0, nullptr, 0), -101);

  ASSERT_EQ(login("admin", ""), 1);
  std::memset(&plan, 0, sizeof(plan));
  std::strcpy(plan.Name, "Nacht <&> \"Sicherung\" \xC3\xBC");
  plan.PacketTime = 30;
  // Deliberately neither 0 nor 1: it is read back as 1 below, so the field is kept as a yes or no
  // and not as a number.
  plan.Cover = 5;
  plan.Reservetime = 7;
  plan.Linkpackettime = 2;
  Kelm_BackupChannel channels[2];
  std::memset(channels, 0, sizeof(channels));
  channels[0] = {3, 1, 0, "Tor"};
  channels[1] = {4, 2, 1, "Einfahrt \xE6\x9D\xB1"};
  // Disk 2 is listed twice and must come back twice, in the same order.
  const int32_t disks[] = {2, 5, 2};
  ASSERT_EQ(Kelm_Client_SetBackupPlan(&plan, channels, 2, disks, 3), 1);
  const Kelm_BackupPeriod periods[] = {{1, 1, 0, 3600}, {2, 0, 60, 120}, {1, 0, 7200, 9000}};
  ASSERT_EQ(Kelm_Client_SetBackupPeriods(periods, 3), 1);

  restartEngine();
  ASSERT_EQ(login("admin", ""), 1);
  Kelm_BackupPlan got;
  Kelm_BackupChannel gotChannels[4];
  int32_t gotDisks[4];
  // Each list has its own capacity. One channel of two is returned and channelCount stays 1, while
  // the disks have room for 4 and diskCount drops to 3.
  int channelCount = 1;  // capacity smaller than the list
  int diskCount = 4;
  ASSERT_EQ(Kelm_Client_GetBackupPlan(&got, gotChannels, &channelCount, gotDisks, &diskCount), 1);
  EXPECT_STREQ(got.Name, plan.Name);
  EXPECT_EQ(got.PacketTime, 30);
  EXPECT_EQ(got.Cover, 1);
  EXPECT_EQ(got.Reservetime, 7);
  EXPECT_EQ(got.Linkpackettime, 2);
  ASSERT_EQ(channelCount, 1);
  EXPECT_EQ(std::memcmp(&gotChannels[0], &channels[0], sizeof(Kelm_BackupChannel)), 0);
  ASSERT_EQ(diskCount, 3);
  EXPECT_EQ(std::memcmp(gotDisks, disks, sizeof(disks)), 0);

  Kelm_BackupPeriod gotPeriods[8];
  int periodCount = 8;
  ASSERT_EQ(Kelm_Client_GetBackupPeriods(gotPeriods, &periodCount), 1);
  ASSERT_EQ(periodCount, 3);
  // Grouped by week, in the order the weeks first appeared.
  const Kelm_BackupPeriod grouped[] = {{1, 1, 0, 3600}, {1, 0, 7200, 9000}, {2, 0, 60, 120}};
  // The third period stored, 7200 to 9000 of week 1, moves ahead of the one for week 2. A caller
  // must not expect its own order back when weeks are mixed.
  EXPECT_EQ(std::memcmp(gotPeriods, grouped, sizeof(grouped)), 0);
}

TEST_F(XmlStoreExportsTest, BackupArgumentsAreCheckedAndOneUsersPlanStaysTheirs) {
  ASSERT_GT(Kelm_Client_AddUser("bob", "b", 0xFFFF), 0);
  ASSERT_EQ(login("admin", ""), 1);
  Kelm_BackupPlan plan;
  std::memset(&plan, 0, sizeof(plan));
  std::strcpy(plan.Name, "admin's");
  int count = -1;
  EXPECT_EQ(Kelm_Client_SetBackupPlan(nullptr, nullptr, 0, nullptr, 0), -1);
  // A null list is refused only when its count says there is something in it; the same call with a
  // count of 0 succeeds below.
  EXPECT_EQ(Kelm_Client_SetBackupPlan(&plan, nullptr, 1, nullptr, 0), -1);
  EXPECT_EQ(Kelm_Client_SetBackupPlan(&plan, nullptr, 0, nullptr, -1), -1);
  EXPECT_EQ(Kelm_Client_SetBackupPeriods(nullptr, KELM_MAX_BACKUP_ENTRIES + 1), -1);
  EXPECT_EQ(Kelm_Client_GetBackupPlan(&plan, nullptr, &count, nullptr, nullptr), -1);
  EXPECT_EQ(Kelm_Client_GetBackupPeriods(nullptr, nullptr), -1);
  ASSERT_EQ(Kelm_Client_SetBackupPlan(&plan, nullptr, 0, nullptr, 0), 1);
  const Kelm_BackupPeriod period = {1, 1, 0, 10};
  ASSERT_EQ(Kelm_Client_SetBackupPeriods(&period, 1), 1);

  ASSERT_EQ(login("bob", "b"), 1);
  // plan still holds admin's name, so the empty name below shows that the call filled the record
  // with bob's defaults.
  ASSERT_EQ(Kelm_Client_GetBackupPlan(&plan, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_STREQ(plan.Name, "");
  EXPECT_EQ(plan.PacketTime, 15);
  count = 4;
  Kelm_BackupPeriod periods[4];
  // An empty schedule is a success with count 0, unlike a missing alarm link, which answers 0.
  ASSERT_EQ(Kelm_Client_GetBackupPeriods(periods, &count), 1);
  EXPECT_EQ(count, 0);
}

}  // namespace

// The record-plan store (recordplan.db): slots reused after removal, week
// plans written in place, what survives a restart, and the exports' bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EngineFixture.h"
#include "store/CRecordPlanManager.h"

namespace {
using storetest::EngineFixture;

// An id of 0 asks the store for a free slot; any other id names the slot to rewrite. The memset
// leaves the fields not set here at zero instead of stack garbage.
Kelm_RecordPlanDevice planChannel(int device, int channel, int id = 0) {
  Kelm_RecordPlanDevice r;
  std::memset(&r, 0, sizeof r);
  r.ID = id;
  r.DeviceID = device;
  r.RecordChannel = channel;
  std::strcpy(r.Name, "cam");
  std::strcpy(r.UserName, "admin");
  std::strcpy(r.Password, "s3cret");
  r.Port = 34567;
  r.RecordLen = 60;
  r.AlarmRecordLen = 10;
  r.StreamType = 1;
  return r;
}

// Day d gets one counted period of an hour, shifted by d seconds: base 200 gives day 3 the period
// 203 to 3803. Periods[5] lies beyond PeriodNum on purpose, so a store that saves only the counted
// periods fails the comparison. The memset matters too, because the tests compare whole structures
// with memcmp, padding included.
Kelm_RecordPlanTime weekPlan(int device, int channel, int base) {
  Kelm_RecordPlanTime p;
  std::memset(&p, 0, sizeof p);
  p.DeviceID = device;
  p.Channel = channel;
  for (int d = 0; d < 7; ++d) {
    p.Days[d].PeriodNum = 1;
    p.Days[d].Periods[0] = {4, base + d, base + d + 3600};
    p.Days[d].Periods[5] = {1, 10, 20};
  }
  return p;
}

int addWeekPlan(int device, int channel, int base) {
  const Kelm_RecordPlanTime p = weekPlan(device, channel, base);
  return Kelm_Client_AddRecordPlanTime(&p);
}

class RecordPlanStoreTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(login("admin", ""), 1);
  }
  QString file() const { return userFolder("admin") + "/recordplan.db"; }
  // A count of 0 tells the export nothing about the array's size, so the vector must first have
  // room for KELM_MAX_PLAN_CHANNELS records; it is then cut to the number returned.
  static std::vector<Kelm_RecordPlanDevice> all() {
    std::vector<Kelm_RecordPlanDevice> out(KELM_MAX_PLAN_CHANNELS);
    out.resize(size_t(Kelm_Client_GetAllRecordPlanDevices(out.data(), 0)));
    return out;
  }
};

TEST_F(RecordPlanStoreTest, FreedSlotsAreReusedLowestFirst) {
  ASSERT_EQ(Kelm_Client_AddRecordPlanDevice(planChannel(5, 0)), 1);
  ASSERT_EQ(all().size(), 1u);
  EXPECT_EQ(all()[0].ID, 1);
  ASSERT_EQ(Kelm_Client_RemoveRecordPlanDevice(all()[0]), 1);
  // Removal keeps the row and marks it free with -1 for device and channel. The list skips such
  // rows, which is why the file is queried directly.
  const auto freed = query(file(), "SELECT ID, DeviceID, RecordChannel FROM Devices");
  ASSERT_EQ(freed.size(), 1);
  EXPECT_EQ(freed[0], (QVariantList{1, -1, -1}));
  EXPECT_TRUE(all().empty());

  ASSERT_EQ(Kelm_Client_AddRecordPlanDevice(planChannel(6, 1)), 1);
  EXPECT_EQ(query(file(), "SELECT ID FROM Devices").size(), 1) << "slot 1 reused, no row appended";
  EXPECT_EQ(all()[0].DeviceID, 6);

  // Fill every slot, free the last, and the next addition takes it; with
  // every slot in use an addition is refused instead of vanishing.
  for (int c = 2; c <= CRecordPlanManager::kMaxSlots; ++c)
    ASSERT_EQ(Kelm_Client_AddRecordPlanDevice(planChannel(6, c)), 1);
  // Channel 1 holds slot 1 and the loop added kMaxSlots - 1 more, so the table is full and the
  // last record listed is the one in the highest slot.
  auto list = all();
  ASSERT_EQ(list.size(), size_t(CRecordPlanManager::kMaxSlots));
  ASSERT_EQ(Kelm_Client_RemoveRecordPlanDevice(list.back()), 1);
  ASSERT_EQ(Kelm_Client_AddRecordPlanDevice(planChannel(9, 0)), 1);
  EXPECT_EQ(all().back().DeviceID, 9);
  EXPECT_EQ(all().back().ID, CRecordPlanManager::kMaxSlots);
  EXPECT_EQ(Kelm_Client_AddRecordPlanDevice(planChannel(9, 1)), 0);
  EXPECT_EQ(query(file(), "SELECT ID FROM Devices").size(), CRecordPlanManager::kMaxSlots);

  // A record naming a slot rewrites it, device and channel included.
  ASSERT_EQ(Kelm_Client_AddRecordPlanDevice(planChannel(11, 4, 3)), 1);
  // This works with every slot taken, because naming slot 3 needs no free one.
  EXPECT_EQ(query(file(), "SELECT DeviceID, RecordChannel FROM Devices WHERE ID = 3")[0],
            (QVariantList{11, 4}));

  Kelm_RecordPlanDevice few[2];
  EXPECT_EQ(Kelm_Client_GetAllRecordPlanDevices(few, 2), 2) << "a positive count is the array's size";
  EXPECT_EQ(Kelm_Client_GetAllRecordPlanDevices(nullptr, 0), -1);
}

TEST_F(RecordPlanStoreTest, ValuesSurviveARestartAndThePasswordIsNotStoredInClear) {
  ASSERT_EQ(Kelm_Client_AddRecordPlanDevice(planChannel(5, 2)), 1);
  // Reads the column straight from the database, since the export hands the password back in
  // clear, as the check after the restart shows.
  const auto stored = query(file(), "SELECT Password FROM Devices");
  ASSERT_EQ(stored.size(), 1);
  EXPECT_FALSE(stored[0][0].toString().contains("s3cret"));

  restartEngine();
  ASSERT_EQ(login("admin", ""), 1);
  const auto list = all();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].RecordLen, 60);
  EXPECT_EQ(list[0].AlarmRecordLen, 10);
  EXPECT_STREQ(list[0].Password, "s3cret");
  EXPECT_STREQ(list[0].Name, "cam");
  EXPECT_EQ(list[0].Port, 34567);
  CRecordPlanManager* plans = CRecordPlanManager::Instance();
  // Slots count from 1, which leaves 0 to mean that the channel has no slot. Memory and file are
  // asked separately and must agree after a restart.
  EXPECT_EQ(plans->slotOf(5, 2, CRecordPlanManager::kFromMemory), 1);
  EXPECT_EQ(plans->slotOf(5, 2, CRecordPlanManager::kFromFile), 1);
  EXPECT_EQ(plans->slotOf(5, 3, CRecordPlanManager::kFromMemory), 0);
  EXPECT_TRUE(plans->isPlanDevice(5, CRecordPlanManager::kFromMemory));
  EXPECT_FALSE(plans->isPlanDevice(6, CRecordPlanManager::kFromFile));
  // Follows from the StreamType of 1 that planChannel sets.
  EXPECT_TRUE(plans->isSubStream(5, 2));
}

TEST_F(RecordPlanStoreTest, WeekPlansAreWrittenInPlaceAndReadBack) {
  Kelm_RecordPlanTime out;
  // The fill pattern makes a write visible: had the call cleared the structure before finding no
  // plan, DeviceID would read 0 instead of 0x5a5a5a5a.
  std::memset(&out, 0x5a, sizeof out);
  EXPECT_EQ(Kelm_Client_GetRecordPlanTimeByIDandChannel(&out, 5, 2), 0);
  EXPECT_EQ(out.DeviceID, 0x5a5a5a5a) << "untouched when the channel has no plan";

  ASSERT_EQ(addWeekPlan(5, 2, 100), 1);
  // A week plan takes seven rows, one per weekday. Their IDs are kept to compare after the second
  // save, so rows recreated under new IDs would fail the test.
  const auto first = query(file(), "SELECT ID, WeekDay FROM Time ORDER BY WeekDay");
  ASSERT_EQ(first.size(), 7);
  ASSERT_EQ(addWeekPlan(5, 2, 200), 1);
  EXPECT_EQ(query(file(), "SELECT ID, WeekDay FROM Time ORDER BY WeekDay"), first) << "the same seven rows";

  ASSERT_EQ(Kelm_Client_GetRecordPlanTimeByIDandChannel(&out, 5, 2), 1);
  const Kelm_RecordPlanTime expected = weekPlan(5, 2, 200);
  EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0);

  restartEngine();
  ASSERT_EQ(login("admin", ""), 1);
  // Asks the manager's memory, not the file, to show that the login after a restart has loaded the
  // plan completely.
  Kelm_RecordPlanTime memory;
  ASSERT_TRUE(CRecordPlanManager::Instance()->weekPlanOf(&memory, 5, 2, CRecordPlanManager::kFromMemory));
  EXPECT_EQ(std::memcmp(&memory, &expected, sizeof memory), 0);

  ASSERT_EQ(Kelm_Client_RemoveRecordPlanTime(5, 2), 1);
  EXPECT_TRUE(query(file(), "SELECT ID FROM Time").isEmpty());
  // The row check above covers the file; this one covers the copy in memory, which has to go in
  // the same call.
  EXPECT_FALSE(CRecordPlanManager::Instance()->weekPlanOf(&memory, 5, 2, CRecordPlanManager::kFromMemory));
  EXPECT_EQ(Kelm_Client_AddRecordPlanTime(nullptr), -1);
}

// The plans of device + 1 are the control: removing one device must leave its neighbour's slot and
// its seven week rows alone. No device is added under that number, as the plan exports accept any
// device ID.
TEST_F(RecordPlanStoreTest, RemovingADeviceFreesItsSlotsAndWeekPlans) {
  const int device = Kelm_Client_AddDeviceByIP("127.0.0.9", 1, "u", "p", 0, "cam", 0, 0, 0, true);
  ASSERT_GT(device, 0);
  ASSERT_EQ(Kelm_Client_AddRecordPlanDevice(planChannel(device, 0)), 1);
  ASSERT_EQ(Kelm_Client_AddRecordPlanDevice(planChannel(device, 1)), 1);
  ASSERT_EQ(Kelm_Client_AddRecordPlanDevice(planChannel(device + 1, 0)), 1);
  ASSERT_EQ(addWeekPlan(device, 1, 0), 1);
  ASSERT_EQ(addWeekPlan(device + 1, 0, 0), 1);

  // Success is 0 here, while the plan exports return 1.
  ASSERT_EQ(Kelm_Client_RemoveDevice(device), 0);
  const auto list = all();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].DeviceID, device + 1);
  EXPECT_EQ(query(file(), QString("SELECT ID FROM Time WHERE DeviceID = %1").arg(device)).size(), 0);
  EXPECT_EQ(query(file(), QString("SELECT ID FROM Time WHERE DeviceID = %1").arg(device + 1)).size(), 7);
}

// Runs without the engine, on the manager itself, opened with 1 as the account kind. Saving must
// fail openly instead of pretending success, and no database file may appear in the folder.
// UnInstance at the end drops the singleton, so this account does not carry over into later tests.
TEST(RecordPlanAccountTest, ACloudAccountKeepsNoPlanAndSaysSo) {
  QTemporaryDir dir;
  CRecordPlanManager* plans = CRecordPlanManager::Instance();
  plans->openFor(dir.path(), 1);
  Kelm_RecordPlanDevice r = planChannel(5, 0);
  EXPECT_FALSE(plans->savePlanChannel(r));
  EXPECT_FALSE(plans->saveWeekPlan(weekPlan(5, 0, 0)));
  EXPECT_EQ(plans->allPlanChannels(&r, 1), 0);
  EXPECT_FALSE(QFile::exists(dir.path() + "/recordplan.db"));
  CRecordPlanManager::UnInstance();
}

}  // namespace

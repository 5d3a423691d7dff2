#include <QFile>
#include <QFileInfo>

#include <cstring>

#include "EngineFixture.h"
#include "store/CDeviceInfoManager.h"

using storetest::EngineFixture;

namespace {
class DataCenterTest : public EngineFixture {};

int addDevice(const char* name, const char* address, int port = 34567, int group = 0) {
  return Kelm_Client_AddDeviceByIP(address, port, "admin", "pw", 0, name, group, 0, 0, true);
}

std::vector<std::string> deviceNames() {
  std::vector<std::string> names;
  Kelm_DeviceInfo d;
  for (int r = Kelm_Client_GetFirstDevice(&d, 0); r == 1; r = Kelm_Client_GetNextDevice(&d, 0)) names.push_back(d.Name);
  return names;
}
}  // namespace

TEST_F(DataCenterTest, LocalLoginCreatesTheUserFolderAndStoresAndReportsStartUp) {
  EXPECT_FALSE(QFileInfo(userFolder("admin")).isDir());
  EXPECT_EQ(login("admin", ""), 1);
  EXPECT_TRUE(QFileInfo(userFolder("admin")).isDir());
  EXPECT_TRUE(QFile::exists(userFolder("admin") + "/devices.db"));
  ASSERT_TRUE(waitForEventCount(3, 21, 1));
  for (const auto& e : m_events.events()) {
    if (e.category == 3 && e.event == 21) {
      EXPECT_EQ(e.a3, -1);
      EXPECT_EQ(e.a4, -1);
      EXPECT_EQ(e.a5, -1);
      EXPECT_EQ(e.pointer, 0);
    }
  }
  Kelm_UserInfo me;
  EXPECT_EQ(Kelm_Client_GetLoginedUser(&me), 1);
  EXPECT_STREQ(me.Name, "admin");
  EXPECT_EQ(Kelm_Client_GetLoginedUser(nullptr), -1);
  EXPECT_EQ(m_factory->journal.count("startInitialLogin"), 1u);
  EXPECT_EQ(m_factory->journal.count("startRecord"), 1u);
}

TEST_F(DataCenterTest, LoginResultsByAccountKind) {
  EXPECT_EQ(login("nobody", ""), -8);
  EXPECT_EQ(login("admin", "wrong"), -7);
  EXPECT_EQ(Kelm_Client_UserLogin("admin", "", 1, 0), -4) << "no cloud client: network failure";
  EXPECT_EQ(Kelm_Client_UserLogin("admin", "", 2, 0), -25);
  EXPECT_EQ(Kelm_Client_UserLogin("admin", "", 7, 0), 0);
  EXPECT_EQ(countEvents(3, 21), 0u);
}

TEST_F(DataCenterTest, SameUserAgainStartsNoSecondLoad) {
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_TRUE(waitForEventCount(3, 21, 1));
  EXPECT_EQ(login("admin", ""), 1);
  CDataCenter::current()->waitForLoad(20000);
  EXPECT_EQ(countEvents(3, 21), 1u);
}

TEST_F(DataCenterTest, EachUserSeesOnlyTheirOwnDevicesAndGroups) {
  ASSERT_GT(Kelm_Client_AddUser("bob", "b", 0xFFFF), 0);
  ASSERT_EQ(login("admin", ""), 1);
  const int group = Kelm_Client_AddGroup("admin-group");
  ASSERT_GT(group, 0);
  ASSERT_GT(addDevice("admin-cam", "127.0.0.10", 34567, group), 0);

  ASSERT_EQ(login("bob", "b"), 1);
  EXPECT_TRUE(deviceNames().empty());
  Kelm_DeviceGroupInfo g;
  EXPECT_EQ(Kelm_Client_GetGroupInfoByName("admin-group", &g), 0);
  ASSERT_GT(addDevice("bob-cam", "127.0.0.11"), 0);
  EXPECT_EQ(deviceNames(), std::vector<std::string>{"bob-cam"});
  EXPECT_TRUE(QFile::exists(userFolder("bob") + "/devices.db"));

  ASSERT_EQ(login("admin", ""), 1);
  EXPECT_EQ(deviceNames(), std::vector<std::string>{"admin-cam"});
  EXPECT_EQ(Kelm_Client_GetGroupInfoByName("admin-group", &g), 1);
}

TEST_F(DataCenterTest, RightsComeFromTheLoggedInUser) {
  ASSERT_GT(Kelm_Client_AddUser("viewer", "v", 0x5), 0);
  EXPECT_EQ(Kelm_Client_GetUserPower(0), 0) << "nobody logged in";
  ASSERT_EQ(login("viewer", "v"), 1);
  EXPECT_EQ(Kelm_Client_GetUserPower(0), 1);
  EXPECT_EQ(Kelm_Client_GetUserPower(1), 0);
  EXPECT_EQ(Kelm_Client_GetUserPower(2), 1);
  EXPECT_EQ(Kelm_Client_GetUserPower(34), 1) << "bit numbers wrap at 32";
}

TEST_F(DataCenterTest, UnreadableDeviceStoreIsReportedAndStartUpStillFinishes) {
  // A folder where devices.db should be: SQLite cannot open it.
  ASSERT_TRUE(QDir().mkpath(userFolder("admin") + "/devices.db"));
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_TRUE(waitForEventCount(3, 21, 1));
  EXPECT_GE(countEvents(7, 0), 1u);
  EXPECT_EQ(Kelm_Client_AddGroup("g"), 0) << "the insert fails and says so";
  EXPECT_LT(addDevice("cam", "127.0.0.12"), 1);
}

TEST_F(DataCenterTest, UserNamesFromAnOldFileThatCannotBeFoldersAreRefusedAtLogin) {
  stopEngine();
  ASSERT_TRUE(execSql(usersDb(), "INSERT INTO Users (Name,Password,Type,Right) VALUES ('../x','',1,1)"));
  startEngine();
  EXPECT_EQ(login("../x", ""), -1) << "never a folder outside data/users";
  Kelm_UserInfo me;
  Kelm_Client_GetLoginedUser(&me);
  EXPECT_STREQ(me.Name, "");
  EXPECT_FALSE(QFileInfo(home() + "/data/x").exists());
}

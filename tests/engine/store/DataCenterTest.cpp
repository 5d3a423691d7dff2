/*
 * Runs the account and device exports of the engine against real SQLite files in the test's home
 * folder. A login chooses the user's folder, opens the stores there and loads them, and start-up
 * ends with event 3/21, which the tests wait for or count. Devices, groups and rights then follow
 * the logged-in user, so a change of login changes what the same calls return. Tests of cloud
 * accounts set the user directly in CDataCenter, because a cloud login fails without a host.
 */
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "EngineFixture.h"
#include "store/CDeviceInfoManager.h"

using storetest::EngineFixture;

namespace {
// Adds no login to the base set-up, so each test begins with nobody logged in and picks its own
// account.
class DataCenterTest : public EngineFixture {};

// Returns the new device's id, which is above 0, or a value below 1 when the device was not added.
// Group 0 is used when the test names none.
int addDevice(const char* name, const char* address, int port = 34567, int group = 0) {
  return Kelm_Client_AddDeviceByIP(address, port, "admin", "pw", 0, name, group, 0, 0, true);
}

// Walks the list with the first/next exports until one returns something other than 1, so an empty
// list gives an empty vector. The order is the engine's, which matters where whole vectors are
// compared.
std::vector<std::string> deviceNames() {
  std::vector<std::string> names;
  Kelm_DeviceInfo d;
  for (int r = Kelm_Client_GetFirstDevice(&d, 0); r == 1; r = Kelm_Client_GetNextDevice(&d, 0))
    names.push_back(d.Name);
  return names;
}
}  // namespace

TEST_F(DataCenterTest, LocalLoginCreatesTheUserFolderAndStoresAndReportsStartUp) {
  // Checked before the login, so that the folder found afterwards is known to be the login's work.
  EXPECT_FALSE(QFileInfo(userFolder("admin")).isDir());
  EXPECT_EQ(login("admin", ""), 1);
  EXPECT_TRUE(QFileInfo(userFolder("admin")).isDir());
  EXPECT_TRUE(QFile::exists(userFolder("admin") + "/devices.db"));
  // The event can arrive after login() has returned, so it is waited for before its arguments and
  // the journal are checked.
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
  // Unknown name and wrong password have different codes, -8 and -7. The third argument of
  // Kelm_Client_UserLogin picks the account kind, and a kind the engine does not know gives 0.
  EXPECT_EQ(login("nobody", ""), -8);
  EXPECT_EQ(login("admin", "wrong"), -7);
  EXPECT_EQ(Kelm_Client_UserLogin("admin", "", 1, 0), -4) << "no cloud client: network failure";
  EXPECT_EQ(Kelm_Client_UserLogin("admin", "", 2, 0), -25);
  EXPECT_EQ(Kelm_Client_UserLogin("admin", "", 7, 0), 0);
  // None of the refused logins may start a load, so no start-up event has been sent.
  EXPECT_EQ(countEvents(3, 21), 0u);
}

TEST_F(DataCenterTest, SameUserAgainStartsNoSecondLoad) {
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_TRUE(waitForEventCount(3, 21, 1));
  EXPECT_EQ(login("admin", ""), 1);
  // Gives a second load, if one had been started, the time to finish and report. Without the wait
  // the count could be read too early and pass by chance.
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
  // Bob's login must drop admin's devices and groups from memory; a load that only added to what
  // was there would still list admin-cam.
  EXPECT_TRUE(deviceNames().empty());
  Kelm_DeviceGroupInfo g;
  EXPECT_EQ(Kelm_Client_GetGroupInfoByName("admin-group", &g), 0);
  ASSERT_GT(addDevice("bob-cam", "127.0.0.11"), 0);
  EXPECT_EQ(deviceNames(), std::vector<std::string>{"bob-cam"});
  EXPECT_TRUE(QFile::exists(userFolder("bob") + "/devices.db"));

  // Going back shows that admin's data were only unloaded. They return from admin's own file,
  // without bob-cam.
  ASSERT_EQ(login("admin", ""), 1);
  EXPECT_EQ(deviceNames(), std::vector<std::string>{"admin-cam"});
  EXPECT_EQ(Kelm_Client_GetGroupInfoByName("admin-group", &g), 1);
}

TEST_F(DataCenterTest, RightsComeFromTheLoggedInUser) {
  // 0x5 has bits 0 and 2 set, so rights 0 and 2 are granted and 1 is not. Number 34 is taken
  // modulo 32, which is 2, and is granted as well.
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
  // The login still succeeds, because the account is checked against the users database and not
  // against the user's device store.
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_TRUE(waitForEventCount(3, 21, 1));
  // Only a lower bound is checked, so the test does not depend on how many times the failure is
  // reported.
  EXPECT_GE(countEvents(7, 0), 1u);
  EXPECT_EQ(Kelm_Client_AddGroup("g"), 0) << "the insert fails and says so";
  EXPECT_LT(addDevice("cam", "127.0.0.12"), 1);
}

TEST_F(DataCenterTest, UserNamesFromAnOldFileThatCannotBeFoldersAreRefusedAtLogin) {
  stopEngine();
  // The row is written with SQL while the engine is stopped, so the name reaches the users table
  // without passing through Kelm_Client_AddUser.
  ASSERT_TRUE(execSql(usersDb(), "INSERT INTO Users (Name,Password,Type,Right) VALUES ('../x','',1,1)"));
  startEngine();
  EXPECT_EQ(login("../x", ""), -1) << "never a folder outside data/users";
  Kelm_UserInfo me;
  Kelm_Client_GetLoginedUser(&me);
  EXPECT_STREQ(me.Name, "");
  // Taken as a folder below data/users, the name ../x would lead to data/x, so that is the place
  // that must stay empty.
  EXPECT_FALSE(QFileInfo(home() + "/data/x").exists());
}

TEST_F(DataCenterTest, LanAnswerMovesTheRegisteredDeviceToItsNewAddress) {
  ASSERT_EQ(login("admin", ""), 1);
  // No name is given, so the device is named after its address. That is the condition under which
  // the name follows the address later on.
  const int id = Kelm_Client_AddDeviceByIP("127.0.0.40", 34567, "u", "p", 0, nullptr, 0, 0, 0, true);
  ASSERT_GT(id, 0);
  Kelm_DeviceInfo d;
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &d), 1);
  std::strcpy(d.CloudID, "SN40");
  std::strcpy(d.MAC, "00:11:22:33:44:40");
  // The mask writes only the cloud id and the MAC. Joined by an underscore they form the key,
  // SN40_00:11:22:33:44:40, under which the LAN answer finds this device.
  ASSERT_EQ(CDataCenter::current()->editDevice(id, d, DeviceField::kCloudId | DeviceField::kMac), 0);

  Kelm_LanDeviceInfo lan = Kelm_DefaultLanDeviceInfo();
  std::strcpy(lan.IPAddress, "127.0.0.41");
  lan.TCPPort = 34600;
  m_pinger->setReachable("127.0.0.41", true);
  // Counted after the edit above, so the one further event expected below belongs to the move
  // alone.
  const size_t edits = countEvents(1, 1);
  CDataCenter::current()->updateLanDevice("SN40_00:11:22:33:44:40", lan);
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &d), 1);
  EXPECT_STREQ(d.Address, "127.0.0.41");
  EXPECT_STREQ(d.Name, "127.0.0.41") << "a name that was the address follows it";
  EXPECT_EQ(d.Port, 34600);
  EXPECT_EQ(countEvents(1, 1), edits + 1);
  EXPECT_GE(m_factory->journal.count("loginNow " + std::to_string(id)), 1u);

  lan.Vendor = 9;  // another connection kind: not this device
  std::strcpy(lan.IPAddress, "127.0.0.42");
  CDataCenter::current()->updateLanDevice("SN40_00:11:22:33:44:40", lan);
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &d), 1);
  EXPECT_STREQ(d.Address, "127.0.0.41");
}

TEST_F(DataCenterTest, CloudAccountKeepsDevicesInMemoryOnlyAndNeedsTheCloudService) {
  Kelm_UserInfo cloud;
  std::memset(&cloud, 0, sizeof(cloud));
  cloud.ID = 1;
  std::strcpy(cloud.Name, "someone@example");
  cloud.AccountType = 1;
  // Sets the user directly, since Kelm_Client_UserLogin with account kind 1 gives -4 when there is
  // no cloud client. AccountType 1 also moves the data path from data/users to data/cloudusers.
  CDataCenter::current()->setLoggedInUser(cloud);
  EXPECT_EQ(CDataCenter::current()->userDataPath(), home() + "/data/cloudusers/someone@example");

  auto* store = CDeviceInfoManager::Instance();
  Kelm_DeviceGroupInfo g = Kelm_DefaultDeviceGroupInfo();
  g.ID = 5;
  std::strcpy(g.Name, "cloud group");
  // Returns 1 when the group was added and 0 when it is already there, so the same group can be
  // offered again without a duplicate.
  EXPECT_EQ(CDataCenter::current()->addGroupIfMissing(g), 1);
  EXPECT_EQ(CDataCenter::current()->addGroupIfMissing(g), 0);
  Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
  d.ID = 77;
  d.GroupID = 5;
  std::strcpy(d.Name, "cloud cam");
  std::strcpy(d.CloudID, "SN77");
  ASSERT_TRUE(store->insertDevice(&d));
  EXPECT_EQ(d.ID, 77) << "cloud devices keep the caller's id";
  Kelm_DeviceInfo copy;
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(77, &copy), 1);
  EXPECT_FALSE(QFile::exists(home() + "/data/cloudusers/someone@example/devices.db"));

  // No cloud host is set: the account's calls fail at once as a network failure.
  EXPECT_EQ(Kelm_Client_AddDeviceByID("SN_mac", nullptr, nullptr, 0, nullptr, 5), -4);
  // An unknown id is refused with -2 before the cloud is asked. Device 77 exists, so its removal
  // gets as far as the call to the service and fails there with -4.
  EXPECT_EQ(Kelm_Client_RemoveDevice(4242), -2);
  EXPECT_EQ(Kelm_Client_RemoveDevice(77), -4);
  Kelm_DeviceGroupInfo groups[4];
  int count = 4;
  EXPECT_EQ(Kelm_Client_GetGroupList(groups, &count), 1) << "no default group for a cloud account";
}

TEST_F(DataCenterTest, AThousandDevicesIsTheLimit) {
  Kelm_UserInfo cloud;
  std::memset(&cloud, 0, sizeof(cloud));
  std::strcpy(cloud.Name, "bulk");
  // A cloud account keeps devices in memory and keeps the ids given here, so the list is filled to
  // the limit without writing each device to a database.
  cloud.AccountType = 1;
  CDataCenter::current()->setLoggedInUser(cloud);
  for (int i = 1; i <= CDataCenter::kMaxDevices; ++i) {
    Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
    d.ID = i;
    ASSERT_TRUE(CDeviceInfoManager::Instance()->insertDevice(&d));
  }
  // The list already holds kMaxDevices entries, so the next one is refused with -100. All three
  // ways of adding a device must check this limit, even under a cloud account.
  EXPECT_EQ(Kelm_Client_AddDeviceByIP("127.0.0.1", 1, nullptr, nullptr, 0, "x", 0, 0, 0, true), -100);
  EXPECT_EQ(Kelm_Client_AddDeviceByID("no-key", nullptr, nullptr, 0, nullptr, 0), -100)
      << "before the key is parsed";
  EXPECT_EQ(Kelm_Client_AddDeviceByUUID("u", nullptr, nullptr, 0, nullptr, 0), -100);
}

TEST_F(DataCenterTest, RemovingADeviceForgetsItsStateTables) {
  ASSERT_EQ(login("admin", ""), 1);
  const int id = Kelm_Client_AddDeviceByIP("127.0.0.43", 1, nullptr, nullptr, 0, "cfg", 0, 0, 0, true);
  ASSERT_GT(id, 0);
  // A non-zero fill makes the comparison meaningful, because the buffer it is read back into
  // starts as zeros.
  std::vector<uint8_t> block(DeviceStateTable::kConfigBlockSize, 0x42);
  DeviceStateTable& states = CDataCenter::current()->states();
  EXPECT_EQ(states.setDeviceConfigBlock(id, block.data()), 0);
  std::vector<uint8_t> back(DeviceStateTable::kConfigBlockSize);
  ASSERT_TRUE(states.deviceConfigBlock(id, back.data()));
  EXPECT_EQ(back, block);
  states.setDeviceChannelsOpenState(id, 0, 0);
  ASSERT_EQ(Kelm_Client_RemoveDevice(id), 0);
  // The state table is kept apart from the device record, so removal has to clear it too.
  // Otherwise the block would stay behind under an id that no longer has a device.
  EXPECT_FALSE(states.deviceConfigBlock(id, nullptr));
}

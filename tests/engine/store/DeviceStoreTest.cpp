#include <QFile>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "KelmChannelCounts.h"
#include "core/CClientCore.h"
#include "core/PlayWindowInfo.h"
#include "kelmconf/PasswordCodec.h"
#include "store/CDeviceInfoManager.h"

using storetest::EngineFixture;

namespace {
class DeviceStoreTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(login("admin", ""), 1);
  }

  void restartAndLogin() {
    restartEngine();
    ASSERT_EQ(login("admin", ""), 1);
  }

  QString devicesDb() const { return userFolder("admin") + "/devices.db"; }

  static int add(const char* name, const char* address, int port = 34567, int group = 0, bool checks = true,
                 const char* password = "pw") {
    return Kelm_Client_AddDeviceByIP(address, port, "admin", password, 0, name, group, 0, 0, checks);
  }

  static Kelm_DeviceInfo device(int id) {
    Kelm_DeviceInfo d;
    std::memset(&d, 0, sizeof(d));
    EXPECT_EQ(Kelm_Client_GetDeviceInfo(id, &d), 1) << id;
    return d;
  }

  size_t journalCount(const std::string& entry) const { return m_factory->journal.count(entry); }

  // What the device-access layer writes when a device has logged in.
  static void loggedIn(int id, int handle) {
    Kelm_DeviceInfo values = device(id);
    values.LoginHandle = handle;
    values.LoginResult = 1;
    ASSERT_TRUE(CDataCenter::current()->setDeviceFields(
        id, values, DeviceField::kLoginHandle | DeviceField::kLoginResult));
    CDataCenter::current()->states().setLoginState(id, DeviceStateTable::kLoggedIn);
  }
};
}  // namespace

TEST_F(DeviceStoreTest, NewUserStartsWithTheDefaultGroupOnly) {
  Kelm_DeviceGroupInfo groups[4];
  int count = 4;
  EXPECT_EQ(Kelm_Client_GetGroupList(groups, &count), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(groups[0].ID, 0);
  EXPECT_STREQ(groups[0].Name, "Default Group");
  Kelm_DeviceInfo d;
  EXPECT_EQ(Kelm_Client_GetFirstDevice(&d, 0), 0);
  EXPECT_EQ(
      query(devicesDb(), "SELECT name FROM sqlite_master WHERE type='table' AND name IN ('Devices','Groups')")
          .size(),
      2);
}

TEST_F(DeviceStoreTest, GroupsAndDevicesPersistAcrossARestart) {
  const int lobby = Kelm_Client_AddGroup("Lobby");
  ASSERT_GT(lobby, 0);
  const int cam1 = add("cam1", "127.0.0.21", 34567, lobby, true, "cam-secret");
  const int cam2 = add("cam2", "127.0.0.22", 8000, 0);
  ASSERT_GT(cam1, 0);
  ASSERT_GT(cam2, cam1);

  restartAndLogin();
  Kelm_DeviceGroupInfo groups[4];
  int count = 4;
  ASSERT_EQ(Kelm_Client_GetGroupList(groups, &count), 2);
  EXPECT_EQ(groups[0].ID, 0);
  EXPECT_EQ(groups[1].ID, lobby);
  EXPECT_STREQ(groups[1].Name, "Lobby");
  EXPECT_EQ(groups[1].Reserved, 0);

  Kelm_DeviceInfo list[8];
  count = 8;
  ASSERT_EQ(Kelm_Client_GetLocalDeviceList(lobby, list, &count), 1);
  EXPECT_EQ(list[0].ID, cam1);
  EXPECT_STREQ(list[0].Name, "cam1");
  EXPECT_STREQ(list[0].Address, "127.0.0.21");
  EXPECT_STREQ(list[0].UserName, "admin");
  EXPECT_STREQ(list[0].Password, "cam-secret");
  EXPECT_EQ(list[0].Port, 34567);
  EXPECT_EQ(list[0].RefCount, 0);
  const OemDeviceStatusInfo* status = list[0].OemStatus;  // packed field: read by value
  EXPECT_NE(status, nullptr);

  Kelm_DeviceInfo d;
  ASSERT_EQ(Kelm_Client_GetDeviceByIP("127.0.0.22", &d), 1);
  EXPECT_EQ(d.ID, cam2);
  EXPECT_EQ(d.Port, 8000);
  ASSERT_EQ(Kelm_Client_GetFirstDevice(&d, 0), 1);
  EXPECT_EQ(d.ID, cam1);
  ASSERT_EQ(Kelm_Client_GetNextDevice(&d, 0), 1);
  EXPECT_EQ(d.ID, cam2);
  EXPECT_EQ(Kelm_Client_GetNextDevice(&d, 0), 0);
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(9999, &d), -2);

  const auto rows = query(devicesDb(), "SELECT Password FROM Devices WHERE Name='cam1'");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_FALSE(rows[0][0].toString().contains("cam-secret")) << "stored encoded";
  EXPECT_EQ(decodePasswordHex(rows[0][0].toString().toLatin1(), PasswordKeys{}.device).value_or("?"),
            QByteArray("cam-secret"));
}

TEST_F(DeviceStoreTest, ListExportsRefuseBadArgumentsAndRespectCapacity) {
  Kelm_DeviceGroupInfo groups[2];
  int count = 0;
  EXPECT_EQ(Kelm_Client_GetGroupList(groups, &count), -1);
  EXPECT_EQ(Kelm_Client_GetGroupList(nullptr, &count), -1);
  ASSERT_GT(Kelm_Client_AddGroup("a"), 0);
  ASSERT_GT(Kelm_Client_AddGroup("b"), 0);
  count = 2;
  EXPECT_EQ(Kelm_Client_GetGroupList(groups, &count), 2);
  EXPECT_EQ(count, 2);
  Kelm_DeviceInfo devices[1];
  count = 0;
  EXPECT_EQ(Kelm_Client_GetLocalDeviceList(0, devices, &count), -1);
  ASSERT_GT(add("x1", "127.0.0.31"), 0);
  ASSERT_GT(add("x2", "127.0.0.32"), 0);
  count = 1;
  EXPECT_EQ(Kelm_Client_GetLocalDeviceList(0, devices, &count), 1);
  EXPECT_STREQ(devices[0].Name, "x1");
}

TEST_F(DeviceStoreTest, NewRowIdsComeFromTheInsertEvenForEqualNames) {
  const int a = add("twin", "127.0.0.41", 34567, 0, false);
  const int b = add("twin", "127.0.0.42", 34567, 0, false);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, a);
  EXPECT_STREQ(device(a).Address, "127.0.0.41");
  EXPECT_STREQ(device(b).Address, "127.0.0.42");

  auto* store = CDeviceInfoManager::Instance();
  Kelm_DeviceGroupInfo g1 = Kelm_DefaultDeviceGroupInfo(), g2 = Kelm_DefaultDeviceGroupInfo();
  std::strcpy(g1.Name, "same");
  std::strcpy(g2.Name, "same");
  ASSERT_TRUE(store->insertGroup(&g1));
  ASSERT_TRUE(store->insertGroup(&g2));
  EXPECT_GT(g2.ID, g1.ID);
  Kelm_DeviceGroupInfo found;
  ASSERT_TRUE(store->findGroupByName("same", &found));
  EXPECT_EQ(found.ID, g2.ID) << "the highest id wins";
  EXPECT_EQ(Kelm_Client_AddGroup("same"), -1) << "the export refuses a used name";
}

TEST_F(DeviceStoreTest, AddRulesForNamesAddressesAndGroups) {
  const int first = add("front", "127.0.0.51");
  ASSERT_GT(first, 0);
  EXPECT_EQ(add("front", "127.0.0.52"), -12);
  EXPECT_EQ(add("other", "127.0.0.51"), -13);
  EXPECT_GT(add("other", "127.0.0.51", 35000), 0) << "same address, another port";
  EXPECT_GT(add("front", "127.0.0.51", 34567, 0, false), 0) << "no checks";
  EXPECT_EQ(add("nogroup", "127.0.0.53", 34567, 77, false), -6) << "even without checks";
  EXPECT_EQ(Kelm_Client_AddDeviceByIP(nullptr, 1, nullptr, nullptr, 0, nullptr, 0, 0, 0, true), -1);

  const int v6 = Kelm_Client_AddDeviceByIP("::1", 34567, nullptr, nullptr, 0, nullptr, 0, 0, 0, true);
  ASSERT_GT(v6, 0);
  EXPECT_EQ(device(v6).LoginType, 5);
  EXPECT_STREQ(device(v6).Name, "::1") << "the address names a nameless device";
  EXPECT_STREQ(device(v6).UserName, "admin") << "the default user name";

  const int onvif = Kelm_Client_AddDeviceByIP("127.0.0.54", 80, "u", "p", 1, "onvif", 0, 4, 9, true);
  ASSERT_GT(onvif, 0);
  EXPECT_EQ(device(onvif).AnalogChan, 4);
  EXPECT_EQ(device(onvif).DeviceType, 9);
  EXPECT_EQ(device(onvif).Vendor, 1);

  const int uid = Kelm_Client_AddDeviceByUUID("UUID-1", nullptr, "p", 0, nullptr, 0);
  ASSERT_GT(uid, 0);
  EXPECT_EQ(device(uid).LoginType, 4);
  EXPECT_STREQ(device(uid).CloudID, "UUID-1");
  EXPECT_EQ(Kelm_Client_AddDeviceByID("nounderscore", nullptr, nullptr, 0, nullptr, 0), -1);
  EXPECT_EQ(Kelm_Client_AddDeviceByID("_mac", nullptr, nullptr, 0, nullptr, 0), -1);
}

// An added device claims no window: the open that shows it makes its window
// records, and until then every window reads as not playing.
TEST_F(DeviceStoreTest, AddQueuesTheLoginByReachabilityAndClaimsNoWindow) {
  m_pinger->setReachable("127.0.0.61", true);
  const int up = add("up", "127.0.0.61");
  const int down = add("down", "127.0.0.62");
  ASSERT_GT(up, 0);
  ASSERT_GT(down, 0);
  EXPECT_EQ(journalCount("loginNow " + std::to_string(up)), 1u);
  EXPECT_EQ(journalCount("loginLater " + std::to_string(down)), 1u);
  const auto calls = m_pinger->calls();
  ASSERT_GE(calls.size(), 2);
  EXPECT_EQ(calls.back().second, 100);

  CClientCore* core = CClientCore::current();
  ASSERT_NE(core, nullptr);
  for (int id = 0; id < CClientCore::kPreviewWindows; ++id) {
    const PlayWindowInfo* w = core->previewWindow(id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->deviceId(), 0) << "window " << id;
    EXPECT_EQ(w->wantOpen(), 0) << "window " << id;
    EXPECT_FALSE(w->reopen()) << "window " << id;
    EXPECT_FALSE(Kelm_Client_IsWindowPlaying(id)) << "window " << id;
  }
}

TEST_F(DeviceStoreTest, EditRulesReconnectOnlyForLoginFields) {
  const int a = add("a", "127.0.0.71");
  const int b = add("b", "127.0.0.72");
  ASSERT_GT(b, 0);
  Kelm_DeviceInfo d = device(a);
  std::strcpy(d.Name, "b");
  EXPECT_EQ(Kelm_Client_EditDevice(a, &d), -1) << "name of another device";
  EXPECT_EQ(Kelm_Client_EditDevice(4242, &d), 0);
  EXPECT_EQ(Kelm_Client_EditDevice(a, nullptr), -1);
  d = device(a);
  std::strcpy(d.Address, "127.0.0.72");
  EXPECT_EQ(Kelm_Client_EditDevice(a, &d), -13);

  const size_t before = countEvents(1, 1);
  d = device(a);
  std::strcpy(d.Name, "renamed");
  d.OemStatus = nullptr;  // a caller's copy must not take the status block away
  EXPECT_EQ(Kelm_Client_EditDevice(a, &d), 0);
  EXPECT_EQ(countEvents(1, 1), before + 1);
  EXPECT_EQ(journalCount("relogin " + std::to_string(a)), 0u);
  const OemDeviceStatusInfo* kept = device(a).OemStatus;
  EXPECT_NE(kept, nullptr);

  std::strcpy(d.Password, "changed");
  EXPECT_EQ(Kelm_Client_EditDevice(a, &d), 0);
  EXPECT_EQ(journalCount("relogin " + std::to_string(a)), 1u);

  restartAndLogin();
  EXPECT_STREQ(device(a).Name, "renamed");
  EXPECT_STREQ(device(a).Password, "changed");
}

TEST_F(DeviceStoreTest, CloudKeyEditLookupAndRemoval) {
  Kelm_LanDeviceInfo lan = Kelm_DefaultLanDeviceInfo();
  std::strcpy(lan.IPAddress, "127.0.0.81");
  std::strcpy(lan.SerialNo, "SN81");
  std::strcpy(lan.MAC, "aa:bb:cc:dd:ee:81");
  lan.TCPPort = 34599;
  CDataCenter::current()->lanCache().storeLanDevice("SN81_aa:bb:cc:dd:ee:81", lan);

  Kelm_LanDeviceInfo copy;
  EXPECT_EQ(Kelm_Client_GetLanDeviceInfo("SN81_aa:bb:cc:dd:ee:81", &copy), 1);
  EXPECT_EQ(Kelm_Client_GetLanDeviceInfo("SN81_000000000000", &copy), 1) << "unknown MAC matches the serial";
  EXPECT_EQ(Kelm_Client_GetLanDeviceInfo("nothing", &copy), 0);

  const int id = Kelm_Client_AddDeviceByID("SN81_aa:bb:cc:dd:ee:81", nullptr, "p", 0, nullptr, 0);
  ASSERT_GT(id, 0);
  Kelm_DeviceInfo d = device(id);
  EXPECT_STREQ(d.Address, "127.0.0.81");
  EXPECT_EQ(d.Port, 34599);
  EXPECT_EQ(d.LoginType, -1);
  EXPECT_STREQ(d.CloudID, "SN81");
  EXPECT_STREQ(d.MAC, "aa:bb:cc:dd:ee:81");
  EXPECT_STREQ(d.Name, "SN81");

  Kelm_DeviceInfo found;
  EXPECT_EQ(Kelm_Client_GetDeviceByID("SN81_aa:bb:cc:dd:ee:81", &found), 1);
  EXPECT_EQ(found.ID, id);
  EXPECT_EQ(Kelm_Client_GetDeviceByCloudID("SN81", &found), 1);
  EXPECT_EQ(Kelm_Client_GetDeviceByID(std::string(40, 'x').c_str(), &found), 0);

  EXPECT_EQ(Kelm_Client_EditDeviceByID("SN81_aa:bb:cc:dd:ee:81", "root", "pw2", "gate", 0), 1);
  EXPECT_STREQ(device(id).Name, "gate");
  EXPECT_STREQ(device(id).UserName, "root");
  ASSERT_GT(add("taken", "127.0.0.82"), 0);
  EXPECT_EQ(Kelm_Client_EditDeviceByID("SN81_aa:bb:cc:dd:ee:81", nullptr, nullptr, "taken", 0), -1)
      << "the edit's failure is reported";
  EXPECT_EQ(Kelm_Client_EditDeviceByID("none_x", nullptr, nullptr, "n", 0), 0);

  EXPECT_TRUE(Kelm_Client_RemoveDeviceByID("SN81_aa:bb:cc:dd:ee:81"));
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(id, &found), -2);
  EXPECT_FALSE(Kelm_Client_RemoveDeviceByID("SN81_aa:bb:cc:dd:ee:81"));
}

TEST_F(DeviceStoreTest, CloudMacKeysAreSplitLikeTheHistoricalFormat) {
  const struct {
    const char* key;
    bool ok;
    const char* cloud;
    const char* mac;
  } cases[] = {
      {"SN_mac", true, "SN", "mac"},
      {"SN_mac tail", true, "SN", "mac"},
      {"SN_a_b", true, "SN", "a_b"},
      {"noseparator", false, "", ""},
      {"_mac", false, "", ""},
      {"SN_", false, "", ""},
      {"0123456789012345678901234567890123456", false, "", ""},
      {"01234567890123456789012345678901_m", false, "", ""},
  };
  for (const auto& c : cases) {
    QByteArray cloud, mac;
    EXPECT_EQ(CDeviceInfoManager::splitCloudMacKey(c.key, cloud, mac), c.ok) << c.key;
    if (c.ok) {
      EXPECT_EQ(cloud, QByteArray(c.cloud)) << c.key;
      EXPECT_EQ(mac, QByteArray(c.mac)) << c.key;
    }
  }
}

TEST_F(DeviceStoreTest, RemovalPersistsAndAFailedDeleteIsReported) {
  const int a = add("gone", "127.0.0.91");
  const int b = add("stays", "127.0.0.92");
  ASSERT_GT(b, 0);
  CDataCenter::current()->states().setLoginState(a, 1);
  CDataCenter::current()->states().setChannelOpenState(QString("%1:0").arg(a), 1, 1);
  CDataCenter::current()->states().setChannelOpenState(QString("%1%2:0").arg(a).arg(0), 1, 1);
  EXPECT_EQ(Kelm_Client_RemoveDevice(a), 0);
  EXPECT_EQ(CDataCenter::current()->states().loginState(a), 0);
  EXPECT_FALSE(CDataCenter::current()->states().channelOpenState(QString("%1:0").arg(a), nullptr));
  EXPECT_TRUE(CDataCenter::current()->states().channelOpenState(QString("%1%2:0").arg(a).arg(0), nullptr))
      << "device 1 does not own the keys of device 10";

  ASSERT_TRUE(execSql(devicesDb(), "DROP TABLE Devices"));
  EXPECT_EQ(Kelm_Client_RemoveDevice(b), -1) << "the failed delete is not reported as success";
  Kelm_DeviceInfo d;
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(b, &d), 1) << "the device stays";

  restartAndLogin();
  EXPECT_EQ(Kelm_Client_GetFirstDevice(&d, 0), 0);
}

TEST_F(DeviceStoreTest, RemovalOfALoggedInDeviceWaitsForItsLogout) {
  const int a = add("live", "127.0.0.93");
  const int b = add("stuck", "127.0.0.94");
  ASSERT_GT(b, 0);
  CDataCenter* dc = CDataCenter::current();
  loggedIn(a, 11);
  loggedIn(b, 12);
  std::vector<int> asked;
  dc->setRemovalHandler([&](int id) {
    asked.push_back(id);
    if (id != a) return false;  // cannot start this logout
    dc->notifyRemovalResult(a, 0);
    return true;
  });
  EXPECT_EQ(Kelm_Client_RemoveDevice(a), 0);
  EXPECT_EQ(Kelm_Client_RemoveDevice(b), -1);
  Kelm_DeviceInfo d;
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(a, &d), -2);
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(b, &d), 1);
  EXPECT_EQ(asked, (std::vector<int>{a, b}));
  dc->setRemovalHandler(nullptr);
  EXPECT_TRUE(Kelm_Client_RemoveAllDevice());
  EXPECT_EQ(Kelm_Client_GetFirstDevice(&d, 0), 0);
}

TEST_F(DeviceStoreTest, UndecodablePasswordsLoadEmptyAndRecordsCarryTheirCounts) {
  const int a = add("p", "127.0.0.95");
  ASSERT_GT(a, 0);
  EXPECT_EQ(device(a).RefCount, 1);
  ASSERT_TRUE(execSql(devicesDb(), "UPDATE Devices SET Password='abcdef0123456789'"));
  restartAndLogin();
  EXPECT_STREQ(device(a).Password, "");
  EXPECT_EQ(device(a).RefCount, 0);
}

TEST_F(DeviceStoreTest, GroupEditAndRemoval) {
  const int g = Kelm_Client_AddGroup("old");
  ASSERT_GT(g, 0);
  EXPECT_EQ(Kelm_Client_EditGroup(g, "new"), 1);
  EXPECT_EQ(Kelm_Client_EditGroup(g, nullptr), -1);
  EXPECT_EQ(Kelm_Client_EditGroup(999, "x"), 0);
  EXPECT_FALSE(Kelm_Client_RemoveGroup(999));
  restartAndLogin();
  Kelm_DeviceGroupInfo info;
  ASSERT_EQ(Kelm_Client_GetGroupInfo(g, &info), 1);
  EXPECT_STREQ(info.Name, "new");
  EXPECT_TRUE(Kelm_Client_RemoveGroup(g));
  restartAndLogin();
  EXPECT_EQ(Kelm_Client_GetGroupInfo(g, &info), 0);
}

TEST_F(DeviceStoreTest, AnUnansweredLogoutKeepsTheDeviceAndALateAnswerIsIgnored) {
  const int a = add("silent", "127.0.0.96");
  ASSERT_GT(a, 0);
  CDataCenter* dc = CDataCenter::current();
  loggedIn(a, 13);
  dc->setRemovalWaitMs(50);
  bool answer = false;
  dc->setRemovalHandler([&](int id) {
    if (answer) dc->notifyRemovalResult(id, 0);
    return true;
  });
  Kelm_DeviceInfo d;
  EXPECT_EQ(Kelm_Client_RemoveDevice(a), -1) << "no answer in time";
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(a, &d), 1);

  dc->notifyRemovalResult(a, -5);  // the late answer of the first removal
  answer = true;
  EXPECT_EQ(Kelm_Client_RemoveDevice(a), 0) << "the stale answer did not decide this removal";
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(a, &d), -2);
  dc->setRemovalHandler(nullptr);
}

TEST_F(DeviceStoreTest, ADeviceWhoseReloginRunsIsRemovedWithoutWaitingForALogout) {
  const int a = add("relogging", "127.0.0.98");
  ASSERT_GT(a, 0);
  CDataCenter* dc = CDataCenter::current();
  loggedIn(a, 14);
  // The connection was lost and a login runs again: the record still holds
  // the old handle, and the login module would answer only after that login.
  constexpr int kAttempting = 1;
  dc->states().setLoginState(a, kAttempting);
  std::vector<int> asked;
  dc->setRemovalHandler([&](int id) {
    asked.push_back(id);
    return true;  // the answer never comes in time
  });
  Kelm_DeviceInfo d;
  EXPECT_EQ(Kelm_Client_RemoveDevice(a), 0);
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(a, &d), -2) << "the device is gone";
  EXPECT_EQ(asked, std::vector<int>{a}) << "its videos and talk were closed";
  dc->setRemovalHandler(nullptr);
}

TEST_F(DeviceStoreTest, OnlyTheRemovedDevicesOwnLogoutAnswerDecidesItsRemoval) {
  const int earlier = add("earlier", "127.0.0.101");
  const int b = add("waiting", "127.0.0.102");
  ASSERT_GT(b, 0);
  CDataCenter* dc = CDataCenter::current();
  loggedIn(earlier, 15);
  loggedIn(b, 16);
  dc->setRemovalWaitMs(50);
  bool ownAnswer = true;
  dc->setRemovalHandler([&](int id) {
    // The late refusal of an earlier removal and another device's logout
    // arrive first.
    dc->notifyRemovalResult(earlier, -1);
    dc->notifyRemovalResult(earlier, 1);
    if (ownAnswer) dc->notifyRemovalResult(id, 0);
    return true;
  });
  ownAnswer = false;
  EXPECT_EQ(Kelm_Client_RemoveDevice(b), -1) << "the other device's logout does not remove this one";
  Kelm_DeviceInfo d;
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(b, &d), 1);
  ownAnswer = true;
  EXPECT_EQ(Kelm_Client_RemoveDevice(b), 0) << "nor does the other's refusal keep it";
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(b, &d), -2);
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(earlier, &d), 1);
  dc->setRemovalHandler(nullptr);
}

TEST_F(DeviceStoreTest, ALoginThatEndsWhileItsDeviceIsRemovedFindsTheDeviceGone) {
  const int a = add("relogging", "127.0.0.103");
  const int b = add("logged in before", "127.0.0.104");
  ASSERT_GT(b, 0);
  CDataCenter* dc = CDataCenter::current();
  // Both logins have their sessions (the handle is stored) and are not yet
  // marked logged in.
  constexpr int kAttempting = 1;
  loggedIn(a, 17);
  loggedIn(b, 18);
  dc->states().setLoginState(a, kAttempting);
  dc->states().setLoginState(b, kAttempting);

  // The end of a's login comes while the removal decides: it waits for the
  // decision and then finds the device gone, so its session is ended by the
  // login rather than left open.
  std::thread loginEnd;
  std::atomic<int> marked{-1};
  std::vector<int> asked;
  dc->setRemovalHandler([&](int id) {
    asked.push_back(id);
    if (id == a) loginEnd = std::thread([&] { marked = dc->markLoggedIn(a) ? 1 : 0; });
    if (id == b) dc->notifyRemovalResult(b, 1);
    return true;
  });
  EXPECT_EQ(Kelm_Client_RemoveDevice(a), 0);
  ASSERT_TRUE(loginEnd.joinable());
  loginEnd.join();
  EXPECT_EQ(marked, 0) << "the login finds the device gone";
  EXPECT_EQ(dc->states().loginState(a), 0) << "and leaves no state behind";
  EXPECT_FALSE(dc->markLoggedIn(a));

  // A login that ended before the removal: the device is logged in and the
  // removal logs it out.
  ASSERT_TRUE(dc->markLoggedIn(b));
  EXPECT_EQ(dc->states().loginState(b), DeviceStateTable::kLoggedIn);
  EXPECT_EQ(Kelm_Client_RemoveDevice(b), 1);
  Kelm_DeviceInfo d;
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(b, &d), -2);
  EXPECT_EQ(asked, (std::vector<int>{a, b}));
  dc->setRemovalHandler(nullptr);
}

TEST_F(DeviceStoreTest, LongColumnTextsAreCutToTheirFieldsOnLoad) {
  const std::string address40(40, '7');
  const int a = add("long", address40.c_str());
  ASSERT_GT(a, 0);
  ASSERT_TRUE(execSql(devicesDb(), QString("UPDATE Devices SET MAC='%1', Name='%2' WHERE ID=%3")
                                       .arg(QString(40, 'm'))
                                       .arg(QString(20, QChar(0x20AC)))  // 60 bytes of UTF-8
                                       .arg(a)));
  ASSERT_TRUE(execSql(devicesDb(), QString("UPDATE Devices SET UserName='%1' WHERE ID=%2")
                                       .arg(QString(22, QChar(0x20AC)))  // 66 bytes: one character too many
                                       .arg(a)));
  restartAndLogin();
  const Kelm_DeviceInfo d = device(a);
  EXPECT_EQ(std::string(d.Address), address40) << "the declared column width is not enforced";
  EXPECT_EQ(std::strlen(d.MAC), 31u);
  EXPECT_EQ(std::strlen(d.Name), 60u);
  EXPECT_EQ(std::strlen(d.UserName), 63u) << "cut on a character boundary: 21 whole characters";
}

// An edit made from a copy taken earlier writes only what it changed: the
// login results and a password written meanwhile by other threads stay.
TEST_F(DeviceStoreTest, AnEditFromAnEarlierCopyKeepsChangesMadeSince) {
  const int a = add("cam", "127.0.0.97");
  ASSERT_GT(a, 0);
  CDataCenter* dc = CDataCenter::current();
  const Kelm_DeviceInfo copy = device(a);

  loggedIn(a, 21);
  Kelm_DeviceInfo other = device(a);
  std::strcpy(other.Password, "new-secret");
  ASSERT_EQ(dc->editDevice(a, other, DeviceField::kPassword), 0);

  Kelm_DeviceInfo renamed = copy;
  std::strcpy(renamed.Name, "renamed");
  ASSERT_EQ(dc->editDevice(a, renamed, changedDeviceFields(copy, renamed)), 0);
  Kelm_DeviceInfo d = device(a);
  EXPECT_STREQ(d.Name, "renamed");
  EXPECT_STREQ(d.Password, "new-secret");
  EXPECT_EQ(d.LoginHandle, 21);
  EXPECT_EQ(d.LoginResult, 1);
  EXPECT_EQ(journalCount("relogin " + std::to_string(a)), 1u) << "only the password change reconnects";

  EXPECT_EQ(dc->saveDevice(a), 1);
  EXPECT_EQ(device(a).LoginHandle, 21) << "a save writes the row, not the record";
  restartAndLogin();
  d = device(a);
  EXPECT_STREQ(d.Name, "renamed");
  EXPECT_STREQ(d.Password, "new-secret");
}

// Adding and editing refuse an address and port that any stored device has,
// not only the first device with that address.
TEST_F(DeviceStoreTest, AddressAndPortAreCheckedAgainstEveryDevice) {
  ASSERT_GT(add("a", "127.0.1.1", 34567), 0);
  ASSERT_GT(add("b", "127.0.1.1", 35000), 0) << "same address, another port";
  ASSERT_GT(add("c", "127.0.1.2", 34567), 0);

  const struct {
    const char* name;
    const char* address;
    int port;
    bool checks;
    int result;  // 1 for a new id
  } adds[] = {
      {"second-of-the-address", "127.0.1.1", 35000, true, -13},
      {"first-of-the-address", "127.0.1.1", 34567, true, -13},
      {"free-port", "127.0.1.1", 36000, true, 1},
      {"other-address", "127.0.1.2", 34567, true, -13},
      {"no-checks", "127.0.1.1", 35000, false, 1},
  };
  for (const auto& c : adds) {
    const int id = add(c.name, c.address, c.port, 0, c.checks);
    if (c.result == 1)
      EXPECT_GT(id, 0) << c.name;
    else
      EXPECT_EQ(id, c.result) << c.name;
  }

  const int moving = add("moving", "127.0.1.3", 34567);
  ASSERT_GT(moving, 0);
  const struct {
    const char* address;
    int port;
    int result;
  } edits[] = {
      {"127.0.1.1", 35000, -13},                             // the address's second device
      {"127.0.1.1", 34567, -13}, {"127.0.1.3", 35000, -13},  // only the port changes
      {"127.0.1.1", 37000, 0},   {"127.0.1.1", 37000, 0},    // its own address and port again
  };
  ASSERT_GT(add("port-only", "127.0.1.3", 35000), 0);
  for (const auto& c : edits) {
    Kelm_DeviceInfo d = device(moving);
    std::strcpy(d.Address, c.address);
    d.Port = c.port;
    EXPECT_EQ(Kelm_Client_EditDevice(moving, &d), c.result) << c.address << ":" << c.port;
  }
  EXPECT_STREQ(device(moving).Address, "127.0.1.1");
  EXPECT_EQ(device(moving).Port, 37000);
}

// The start-up load reads the rows on its own thread while the operator may
// already add: a device or group added after that read stays in the tables
// when the load joins its rows (here the read is made to miss them).
TEST_F(DeviceStoreTest, ALoadThatReadBeforeAnAddKeepsWhatWasAdded) {
  const int lobby = Kelm_Client_AddGroup("Lobby");
  ASSERT_GT(lobby, 0);
  const int cam = add("cam", "127.0.0.31", 34567, lobby);
  ASSERT_GT(cam, 0);
  query(devicesDb(), "DELETE FROM Devices");
  query(devicesDb(), QStringLiteral("DELETE FROM Groups WHERE ID=%1").arg(lobby));
  ASSERT_TRUE(CDeviceInfoManager::Instance()->loadGroups());
  ASSERT_TRUE(CDeviceInfoManager::Instance()->loadDevices());

  EXPECT_STREQ(device(cam).Name, "cam");
  Kelm_DeviceGroupInfo groups[4];
  int count = 4;
  ASSERT_EQ(Kelm_Client_GetGroupList(groups, &count), 2);
  EXPECT_EQ(groups[1].ID, lobby);
}

// Channel counts no login gives (another version wrote the file, a damaged
// backup came back) would make every reader build one entry per channel: a
// row with such counts is left out of the list and kept in the file as it
// is; the rows beside it load, and counts at the bound load.
TEST_F(DeviceStoreTest, StoredChannelCountsOutsideTheLoginBoundAreRefusedAndKept) {
  struct Case {
    const char* name;
    qint64 analog;
    qint64 digital;
    bool loads;
  };
  const Case cases[] = {
      {"thirty-million", 30000000, 0, false},
      {"both-at-int-max", 2147483647, 2147483647, false},  // the sum overflows
      {"negative-digital", 0, -1, false},
      {"one-past-the-bound", KELM_MAX_CHANNELS_PER_KIND + 1, 0, false},
      {"at-the-bound", KELM_MAX_CHANNELS_PER_KIND, KELM_MAX_CHANNELS_PER_KIND, true},
      {"ordinary", 4, 0, true},
  };
  std::vector<int> ids;
  for (const Case& c : cases) {
    const int id =
        add(c.name, QByteArray("127.0.3.").append(QByteArray::number(int(ids.size()) + 1)).constData());
    ASSERT_GT(id, 0) << c.name;
    ASSERT_TRUE(
        execSql(devicesDb(), QStringLiteral("UPDATE Devices SET AnalogChan=%1, DigitalChan=%2 WHERE ID=%3")
                                 .arg(c.analog)
                                 .arg(c.digital)
                                 .arg(id)));
    ids.push_back(id);
  }
  restartAndLogin();
  for (size_t i = 0; i < ids.size(); ++i) {
    const Case& c = cases[i];
    Kelm_DeviceInfo d;
    std::memset(&d, 0, sizeof d);
    EXPECT_EQ(Kelm_Client_GetDeviceInfo(ids[i], &d), c.loads ? 1 : -2) << c.name;
    if (c.loads) {
      EXPECT_EQ(d.AnalogChan, c.analog) << c.name;
      EXPECT_EQ(d.DigitalChan, c.digital) << c.name;
    }
    EXPECT_EQ(
        query(devicesDb(),
              QStringLiteral("SELECT Name, AnalogChan, DigitalChan FROM Devices WHERE ID=%1").arg(ids[i])),
        (QList<QVariantList>{{QString::fromLatin1(c.name), c.analog, c.digital}}))
        << c.name << ": the row stays as it was";
  }
}

// The store takes no such counts from the program either: a new device and
// an edit with them are refused and nothing is written.
TEST_F(DeviceStoreTest, NewAndEditedChannelCountsOutsideTheLoginBoundAreRefused) {
  EXPECT_LE(Kelm_Client_AddDeviceByIP("127.0.3.40", 34567, "admin", "pw", 1, "onvif-huge", 0,
                                      KELM_MAX_CHANNELS_PER_KIND + 1, 2, true),
            0);
  EXPECT_TRUE(query(devicesDb(), "SELECT ID FROM Devices").isEmpty());

  const int id = add("cam", "127.0.3.41");
  ASSERT_GT(id, 0);
  Kelm_DeviceInfo values = device(id);
  values.AnalogChan = 30000000;
  EXPECT_FALSE(CDataCenter::current()->setDeviceFields(id, values, DeviceField::kChannels));
  EXPECT_EQ(device(id).AnalogChan, 0);
  EXPECT_EQ(query(devicesDb(), QStringLiteral("SELECT AnalogChan FROM Devices WHERE ID=%1").arg(id)),
            (QList<QVariantList>{{0}}));
}

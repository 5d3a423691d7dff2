#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "store/CDeviceInfoManager.h"

using storetest::EngineFixture;

namespace {
class StoreConcurrencyTest : public EngineFixture {};

constexpr int kThreads = 4;
constexpr int kPerThread = 10;

std::vector<Kelm_DeviceInfo> allDevices() {
  std::vector<Kelm_DeviceInfo> out;
  Kelm_DeviceInfo d;
  for (int r = Kelm_Client_GetFirstDevice(&d, 0); r == 1; r = Kelm_Client_GetNextDevice(&d, 0))
    out.push_back(d);
  return out;
}
}  // namespace

// Each thread uses its own connection; inserts from several threads at once
// all land, each with its own row id.
TEST_F(StoreConcurrencyTest, DevicesAddedFromManyThreadsAllPersist) {
  ASSERT_EQ(login("admin", ""), 1);
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  std::vector<std::vector<int>> ids(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &ids, &failures] {
      for (int i = 0; i < kPerThread; ++i) {
        const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i);
        const std::string address = "127.0." + std::to_string(t + 1) + "." + std::to_string(i + 1);
        const int id =
            Kelm_Client_AddDeviceByIP(address.c_str(), 34567, "u", "p", 0, name.c_str(), 0, 0, 0, true);
        if (id > 0)
          ids[t].push_back(id);
        else
          ++failures;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  std::set<int> unique;
  for (const auto& v : ids) unique.insert(v.begin(), v.end());
  EXPECT_EQ(unique.size(), size_t(kThreads * kPerThread));

  restartEngine();
  ASSERT_EQ(login("admin", ""), 1);
  const auto devices = allDevices();
  ASSERT_EQ(devices.size(), size_t(kThreads * kPerThread));
  for (const auto& d : devices) {
    EXPECT_TRUE(unique.count(d.ID)) << d.ID;
    EXPECT_STREQ(d.Password, "p");
  }
}

TEST_F(StoreConcurrencyTest, UsersAddedFromManyThreadsAllPersist) {
  std::vector<std::thread> threads;
  std::atomic<int> added{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &added] {
      for (int i = 0; i < kPerThread; ++i) {
        const std::string name = "user" + std::to_string(t) + "_" + std::to_string(i);
        if (Kelm_Client_AddUser(name.c_str(), "pw", 1) > 0) ++added;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(added.load(), kThreads * kPerThread);
  restartEngine();
  EXPECT_TRUE(Kelm_Client_CheckUserExist("user3_9"));
  EXPECT_EQ(query(usersDb(), "SELECT ID FROM Users").size(), kThreads * kPerThread + 1);
}

// A switch of user while the previous user's load still runs is not lost:
// the newer user's data end up loaded, and only theirs.
TEST_F(StoreConcurrencyTest, QuickUserSwitchLoadsTheLastUser) {
  ASSERT_GT(Kelm_Client_AddUser("bob", "b", 1), 0);
  ASSERT_EQ(login("bob", "b"), 1);
  ASSERT_GT(Kelm_Client_AddDeviceByIP("127.0.0.5", 1, "u", "p", 0, "bob-cam", 0, 0, 0, true), 0);
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_GT(Kelm_Client_AddDeviceByIP("127.0.0.6", 1, "u", "p", 0, "admin-cam", 0, 0, 0, true), 0);

  restartEngine();
  ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
  ASSERT_EQ(Kelm_Client_UserLogin("bob", "b", 0, 0), 1);  // no wait for admin's load
  ASSERT_TRUE(CDataCenter::current()->waitForLoad(20000));
  const auto devices = allDevices();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_STREQ(devices[0].Name, "bob-cam");
  Kelm_UserInfo me;
  Kelm_Client_GetLoginedUser(&me);
  EXPECT_STREQ(me.Name, "bob");
}

// Stopping the engine right after a login waits for the load thread instead
// of deleting it while it runs.
TEST_F(StoreConcurrencyTest, StopRightAfterLoginIsClean) {
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    restartEngine();
  }
  ASSERT_EQ(login("admin", ""), 1);
  EXPECT_TRUE(waitForEventCount(3, 21, 1));
}

// Reads of the device store run on other threads while users switch (which
// points the store at another file): nothing reads freed memory (ASan) and
// the data end up those of the last user.
TEST_F(StoreConcurrencyTest, StoreReadsWhileUsersSwitch) {
  constexpr int kReaders = 3;
  constexpr int kSwitches = 10;
  ASSERT_GT(Kelm_Client_AddUser("bob", "b", 1), 0);
  ASSERT_EQ(login("bob", "b"), 1);
  ASSERT_GT(Kelm_Client_AddDeviceByIP("127.0.0.7", 1, "u", "p", 0, "bob-cam", 0, 0, 0, true), 0);
  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  for (int t = 0; t < kReaders; ++t) {
    readers.emplace_back([&stop] {
      while (!stop.load()) {
        CDeviceInfoManager::Instance()->loadGroups();
        CDeviceInfoManager::Instance()->loadDevices();
      }
    });
  }
  for (int i = 0; i < kSwitches; ++i) ASSERT_EQ(login(i % 2 ? "bob" : "admin", i % 2 ? "b" : ""), 1);
  stop = true;
  for (auto& t : readers) t.join();
  ASSERT_TRUE(CDeviceInfoManager::Instance()->loadDevices());
  const auto devices = allDevices();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_STREQ(devices[0].Name, "bob-cam");
}

// A rename through the export races with the device-access layer writing
// the device's login handle: no edit ever writes back an older handle.
TEST_F(StoreConcurrencyTest, LoginResultsWrittenDuringEditsAreKept) {
  constexpr int kEdits = 20;
  ASSERT_EQ(login("admin", ""), 1);
  const int id = Kelm_Client_AddDeviceByIP("127.0.0.8", 1, "u", "p", 0, "cam", 0, 0, 0, true);
  ASSERT_GT(id, 0);
  std::atomic<bool> stop{false};
  std::atomic<int> edits{0};
  std::thread editor([&] {
    for (int n = 0; !stop.load(); ++n) {
      Kelm_DeviceInfo d;
      if (Kelm_Client_GetDeviceInfo(id, &d) != 1) break;
      std::snprintf(d.Name, sizeof(d.Name), "cam-%d", n);
      Kelm_Client_EditDevice(id, &d);
      ++edits;
    }
  });
  // Handles are written without pause, so every edit starts from a copy whose
  // handle is already out of date by the time it writes.
  int handle = 0;
  while (edits.load() < kEdits) {
    Kelm_DeviceInfo values;
    ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &values), 1);
    values.LoginHandle = ++handle;
    ASSERT_TRUE(CDataCenter::current()->setDeviceFields(id, values, DeviceField::kLoginHandle));
    Kelm_DeviceInfo now;
    ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &now), 1);
    if (now.LoginHandle != handle) {
      stop = true;
      editor.join();
      FAIL() << "an edit wrote back login handle " << now.LoginHandle << " over " << handle;
    }
  }
  stop = true;
  editor.join();
}

// A login worker works on a copy of the device record and writes the device's
// version into the status block that copy points at. The store may retire the
// record meanwhile: the user's stores finish loading after the device was
// added, or the device is removed. The late write must land in memory that is
// still alive (and nobody reads), never in freed memory, and the store's
// current record must not see it.
TEST_F(StoreConcurrencyTest, StatusWrittenThroughARetiredRecordIsHarmless) {
  struct Case {
    const char* what;
    bool stillThere;
    std::function<void(int id)> retire;
  };
  const Case cases[] = {
      // The user's tables opened again and reloaded (a load joins what the
      // table holds; only opening them retires the records).
      {"devices reopened and reloaded", true,
       [this](int) {
         CDeviceInfoManager::Instance()->openFor(userFolder("admin"), CDeviceInfoManager::Account_Local);
         ASSERT_TRUE(CDeviceInfoManager::Instance()->loadGroups());
         ASSERT_TRUE(CDeviceInfoManager::Instance()->loadDevices());
       }},
      {"device removed", false,
       [](int id) { ASSERT_TRUE(CDeviceInfoManager::Instance()->removeDevice(id)); }},
  };
  ASSERT_EQ(login("admin", ""), 1);
  int n = 0;
  for (const Case& c : cases) {
    const std::string address = "127.0.0." + std::to_string(40 + ++n);
    const int id = Kelm_Client_AddDeviceByIP(address.c_str(), 1, "u", "p", 0, c.what, 0, 0, 0, true);
    ASSERT_GT(id, 0) << c.what;
    Kelm_DeviceInfo worker;
    ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &worker), 1) << c.what;
    OemDeviceStatusInfo* block = worker.OemStatus;  // packed field: read by value
    ASSERT_NE(block, nullptr) << c.what;

    c.retire(id);
    std::strcpy(block->Version, "V9.99.LATE");

    OemDeviceStatusInfo now;
    EXPECT_EQ(CDeviceInfoManager::Instance()->oemStatus(id, &now), c.stillThere) << c.what;
    if (c.stillThere) { EXPECT_STREQ(now.Version, "") << c.what; }
  }
}

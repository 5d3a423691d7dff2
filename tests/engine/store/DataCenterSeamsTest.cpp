// What the data centre reaches through its seams: the logout of a removed
// device through the monitor facade, the program's registered callbacks, and
// a device's connection for direct configuration by list position.
#include <QThread>
#include <cstring>
#include <thread>

#include "EngineFixture.h"
#include "core/IDeviceRemoval.h"

using storetest::EngineFixture;

namespace {
// A monitor facade that logs devices out as the login module would answer:
// on another thread, a moment later.
class RemovingMonitor : public kelmtest::RecordingFacade, public IDeviceRemoval {
 public:
  explicit RemovingMonitor(kelmtest::Journal& j) : RecordingFacade("monitor", j), m_journal(j) {}
  // Destroying a std::thread that is still joinable ends the program, so the last answer is waited
  // for here.
  ~RemovingMonitor() override {
    if (m_answer.joinable()) m_answer.join();
  }
  // Set by the test before it removes a device. The value is copied into the answering thread when
  // that starts, so a later change does not reach an answer under way.
  int answer = 0;
  // Returns true at once and delivers the result later through notifyRemovalResult. The previous
  // thread is joined first, because assigning to a joinable std::thread ends the program.
  bool onDeviceRemoved(int deviceId) override {
    m_journal.add("onDeviceRemoved " + std::to_string(deviceId));
    if (m_answer.joinable()) m_answer.join();
    m_answer = std::thread(
        [deviceId, result = answer] { CDataCenter::current()->notifyRemovalResult(deviceId, result); });
    return true;
  }

 private:
  kelmtest::Journal& m_journal;
  std::thread m_answer;
};

class FactoryWithRemoval : public kelmtest::FakeModuleFactory {
 public:
  // The journal comes from the base class, which is built before the member, so the monitor gets a
  // reference to a finished object. The monitor is also destroyed first and joins its thread while
  // the journal still exists.
  FactoryWithRemoval() : monitor(journal) {}
  IFacadeSink* facade(FacadeKind kind) override {
    return kind == FacadeKind::Monitor ? &monitor : FakeModuleFactory::facade(kind);
  }
  RemovingMonitor monitor;
};

class DataCenterSeamsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(login("admin", ""), 1);
  }

  static int add(const char* name, const char* address, int vendor = 0) {
    return Kelm_Client_AddDeviceByIP(address, 34567, "admin", "pw", vendor, name, 0, 0, 0, true);
  }

  // Stands in for a real login by setting both parts of it: the handle in the device record and
  // the state in the state table. The mask limits the write to LoginHandle, so the other values of
  // the copy are not written back.
  static void loggedIn(int id, int handle) {
    Kelm_DeviceInfo values;
    ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &values), 1);
    values.LoginHandle = handle;
    ASSERT_TRUE(CDataCenter::current()->setDeviceFields(id, values, DeviceField::kLoginHandle));
    CDataCenter::current()->states().setLoginState(id, DeviceStateTable::kLoggedIn);
  }
};

TEST_F(DataCenterSeamsTest, ALoggedInDeviceIsLoggedOutThroughTheMonitorFacadeBeforeItGoes) {
  // SetUp started the engine with the fixture's factory. It is stopped so that the new factory is
  // in place before Kelm_Client_Init runs.
  stopEngine();
  FactoryWithRemoval factory;
  kelmtest::ScopedFactory scoped(&factory);
  Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 0);
  ASSERT_EQ(login("admin", ""), 1);
  const int kept = add("refused", "127.0.0.31");
  const int gone = add("answered", "127.0.0.32");
  const int idle = add("idle", "127.0.0.33");
  ASSERT_GT(idle, 0);
  loggedIn(kept, 21);
  loggedIn(gone, 22);

  factory.monitor.answer = -1;  // the login module could not log it out
  // The removal returns what the facade answered from its other thread, so the call waits for
  // notifyRemovalResult before it decides whether the device goes.
  EXPECT_EQ(Kelm_Client_RemoveDevice(kept), -1);
  factory.monitor.answer = 0;
  EXPECT_EQ(Kelm_Client_RemoveDevice(gone), 0);
  EXPECT_EQ(Kelm_Client_RemoveDevice(idle), 0) << "a device that is not logged in goes at once";
  EXPECT_EQ(factory.journal.count("onDeviceRemoved " + std::to_string(kept)), 1u);
  EXPECT_EQ(factory.journal.count("onDeviceRemoved " + std::to_string(gone)), 1u);
  EXPECT_EQ(factory.journal.count("onDeviceRemoved " + std::to_string(idle)), 0u);
  Kelm_DeviceInfo d;
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(kept, &d), 1) << "a failed logout keeps the device";
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(gone, &d), -2);
  // The engine was handed a pointer to factory.monitor, so it is shut down before the locals go
  // out of scope.
  Kelm_Client_UnInit();
}

void drawA(int, void*, void*, int, int, int, int, void*) {}
void drawB(int, void*, void*, int, int, int, int, void*) {}

TEST_F(DataCenterSeamsTest, RegisteredDrawCallbacksServeTheirPageOfDecodingChannels) {
  int userA = 0, userB = 0;
  // Index 2 covers one page of 64 channels, 2 * 64 = 128 up to 191. Channel 127 belongs to page 1
  // and 192 to page 3, both without a callback; 256 lies past the last page.
  EXPECT_EQ(Kelm_Client_RegisterAllCallback(0, 2, &drawA, &userA), 1);
  const AppCallbackTable& table = CDataCenter::current()->callbacks();
  for (int channel : {128, 150, 191}) {
    EXPECT_EQ(table.drawCallbackFor(channel).function, &drawA) << channel;
    EXPECT_EQ(table.drawCallbackFor(channel).user, &userA) << channel;
  }
  EXPECT_EQ(table.drawCallbackFor(127).function, nullptr);
  EXPECT_EQ(table.drawCallbackFor(192).function, nullptr);
  EXPECT_EQ(table.drawCallbackFor(256).function, nullptr);

  // With kind 1 the function is kept apart and read through furtherFunction(1), but the user
  // pointer lands in draw page 0. That page then has a user and no function, so code that draws
  // must check the function.
  EXPECT_EQ(Kelm_Client_RegisterAllCallback(1, 0, &drawB, &userB), 1);
  EXPECT_EQ(table.furtherFunction(1), &drawB);
  EXPECT_EQ(table.drawCallbackFor(0).user, &userB);
  EXPECT_EQ(table.drawCallbackFor(0).function, nullptr);
  EXPECT_EQ(Kelm_Client_RegisterAllCallback(9, 0, &drawB, nullptr), 1) << "another kind changes nothing";
  EXPECT_EQ(table.drawCallbackFor(0).user, &userB);

  // Valid indexes are 0 to 3. The values tried lie just below, just above and far outside, and
  // page 2 must still hold drawA afterwards.
  for (int index : {-1, 4, 1000}) {
    EXPECT_EQ(Kelm_Client_RegisterAllCallback(0, index, &drawB, nullptr), -1) << index;
  }
  EXPECT_EQ(table.drawCallbackFor(128).function, &drawA);
}

TEST_F(DataCenterSeamsTest, DirectConfigurationNamesTheDeviceByItsPosition) {
  char buffer[64];
  // The buffer and its size are checked before the position: with no device in the list these
  // calls give -1, and only a usable buffer gets as far as -2.
  EXPECT_EQ(Kelm_Client_DevGetConfig(0, 1, nullptr, 64), -1);
  EXPECT_EQ(Kelm_Client_DevGetConfig(0, 1, buffer, 0), -1);
  EXPECT_EQ(Kelm_Client_DevSetConfig(0, 1, nullptr, 64), -1);
  EXPECT_EQ(Kelm_Client_DevGetConfig(0, 1, buffer, sizeof buffer), -2) << "no device at position 0";
  const int first = add("first", "127.0.0.35");
  const int second = add("second", "127.0.0.36", 7);  // a vendor without a connection
  ASSERT_GT(second, first);
  EXPECT_EQ(Kelm_Client_DevGetConfig(0, 1, buffer, sizeof buffer), -3) << "not logged in";
  EXPECT_EQ(Kelm_Client_DevSetConfig(0, 1, buffer, sizeof buffer), -3);
  // This device is not logged in either, yet the result is 0 and not -3, so the missing connection
  // for vendor 7 is found before the login state matters.
  EXPECT_EQ(Kelm_Client_DevGetConfig(1, 1, buffer, sizeof buffer), 0) << "no connection for its vendor";
  // Two devices occupy positions 0 and 1, so 2 is the first position past the end.
  EXPECT_EQ(Kelm_Client_DevGetConfig(2, 1, buffer, sizeof buffer), -2);
  EXPECT_EQ(Kelm_Client_DevGetConfig(-1, 1, buffer, sizeof buffer), -2);
}
}  // namespace

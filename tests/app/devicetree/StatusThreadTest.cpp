// The device-status thread: a pass at once over every group and device,
// requests only for online devices by kind and vendor, and a stop that ends
// the loop without waiting for its interval.
#include <atomic>

#include "ModelFixture.h"
#include "WaitFor.h"

namespace devicetreetest {
namespace {

using facadetest::fakeEngine;
using kelmtest::waitFor;

// Counts the loop's passes (the signal comes from the status thread).
class StatusTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    QObject::connect(
        m_manager, &CModelManager::statusPassDone, m_manager, [this] { ++m_passes; }, Qt::DirectConnection);
  }
  std::atomic<int> m_passes{0};
};

// Far longer than any test: only the first pass runs unless a test asks.
constexpr std::chrono::milliseconds kNoSecondPass{3600 * 1000};

void putDevice(int id, int group, int analog, int digital, int type, int vendor, bool online) {
  fakeEngine().addDevice(id, group, analog, digital, type);
  std::lock_guard lock(fakeEngine().mutex);
  fakeEngine().devices[id].Vendor = vendor;
  fakeEngine().devices[id].LoginResult = online ? 1 : 0;
}

// Calls of an export for one device ("GetChannelName(3,p)").
size_t callsFor(const char* name, int device) {
  return fakeEngine().callsOf(std::string(name) + "(" + std::to_string(device) + ",").size() +
         fakeEngine().callsOf(std::string(name) + "(" + std::to_string(device) + ")").size();
}

TEST_F(StatusTest, TheFirstPassAsksOnlineDevicesByKind) {
  putDevice(1, 0, 2, 2, 1, 0, true);                  // recorder with digital channels
  putDevice(2, 0, 4, 0, 1, 0, false);                 // offline
  putDevice(3, 1, 0, 0, kCameraDeviceType, 0, true);  // camera without digital channels
  putDevice(4, 1, 0, 1, kCameraDeviceType, 9, true);  // camera reporting a digital channel
  putDevice(5, 1, 2, 0, 1, 7, true);                  // the channel-only vendor
  m_manager->setStatusInterval(kNoSecondPass);
  m_manager->startStatusThread();
  ASSERT_TRUE(waitFor([&] { return m_passes.load() >= 1; }));
  settle();
  struct Case {
    int device;
    size_t decoder, names, oem;
  };
  for (const Case& c :
       {Case{1, 1, 1, 1}, Case{2, 0, 0, 0}, Case{3, 0, 0, 1}, Case{4, 1, 0, 1}, Case{5, 1, 0, 0}}) {
    EXPECT_EQ(callsFor("GetDecoderStatus", c.device), c.decoder) << c.device;
    EXPECT_EQ(callsFor("GetChannelName", c.device), c.names) << c.device;
    EXPECT_EQ(callsFor("GetOemDeviceStatusInfo", c.device), c.oem) << c.device;
  }
  m_manager->waitStatusThread();
  EXPECT_FALSE(m_manager->isStatusThreadRunning());
}

TEST_F(StatusTest, APassReadsEveryGroupAndDevice) {
  // More groups and devices than one read of the first capacity holds.
  for (int group = 0; group < 130; ++group) fakeEngine().groupDevices[group];
  for (int id = 1; id <= 600; ++id) putDevice(id, 129, 0, 0, kCameraDeviceType, 0, true);
  m_manager->setStatusInterval(kNoSecondPass);
  m_manager->startStatusThread();
  ASSERT_TRUE(waitFor([&] { return m_passes.load() >= 1; }));
  m_manager->waitStatusThread();
  EXPECT_EQ(fakeEngine().callsOf("GetOemDeviceStatusInfo").size(), 600u);
}

TEST_F(StatusTest, PassesRepeatAndStopWakesTheWait) {
  putDevice(1, 0, 0, 2, 1, 0, true);
  m_manager->setStatusInterval(std::chrono::milliseconds(1));
  m_manager->startStatusThread();
  ASSERT_TRUE(waitFor([&] { return m_passes.load() >= 3; }));
  m_manager->waitStatusThread();
  // Requests still unanswered are not sent again.
  settle();
  EXPECT_EQ(callsFor("GetChannelName", 1), 1u);
  EXPECT_GE(callsFor("GetOemDeviceStatusInfo", 1), 3u);
  // A long interval does not hold the stop back.
  m_manager->setStatusInterval(kNoSecondPass);
  const int before = m_passes.load();
  m_manager->startStatusThread();
  ASSERT_TRUE(waitFor([&] { return m_passes.load() > before; }));
  m_manager->waitStatusThread();
  EXPECT_FALSE(m_manager->isStatusThreadRunning());
}

}  // namespace
}  // namespace devicetreetest

/*
 * Replaces the engine's record-plan calls with ones that work on a single in-memory PlanStore, and
 * brings up the model manager with one group for the page to show. The replaced calls capture
 * nothing and reach their state through planStore(), which the tests also use to prepare data and
 * to read back what was stored. A test announces its devices with addDevice, fills the store and
 * then builds the page. The store outlives each test, so it is emptied in both SetUp and TearDown.
 */
#include "RecordPlanFixture.h"

#include <QCoreApplication>
#include <cstring>

#include "CGlobalLogic.h"
#include "FakeEngine.h"
#include "devicetree/CModelManager.h"
#include "settings/recordplan/CRecordPlanWidget.h"

namespace settingstest {

using facadetest::fakeEngine;

PlanStore& planStore() {
  static PlanStore store;
  return store;
}

namespace {
// Device and channel alone identify a plan entry; address, mode and type may differ between two
// records of the same channel.
std::pair<int, int> keyOf(const Kelm_RecordPlanDevice& d) { return {d.DeviceID, d.RecordChannel}; }
}  // namespace

void RecordPlanTest::adjustEngine(EngineApi& api) {
  api.AddRecordPlanDevice = [](Kelm_RecordPlanDevice device) {
    if (planStore().refuseChannels) return 0;
    // A known channel is overwritten where it stands, so saving it again neither moves it in the
    // list nor adds a duplicate.
    for (auto& stored : planStore().channels) {
      if (keyOf(stored) != keyOf(device)) continue;
      stored = device;
      return 1;
    }
    planStore().channels.push_back(device);
    return 1;
  };
  api.RemoveRecordPlanDevice = [](Kelm_RecordPlanDevice device) {
    auto& channels = planStore().channels;
    const auto before = channels.size();
    std::erase_if(channels, [&](const Kelm_RecordPlanDevice& d) { return keyOf(d) == keyOf(device); });
    return channels.size() < before ? 1 : 0;
  };
  api.GetAllRecordPlanDevices = [](Kelm_RecordPlanDevice* devices, int) {
    const auto& channels = planStore().channels;
    const int n = int(std::min<size_t>(channels.size(), KELM_MAX_PLAN_CHANNELS));
    for (int i = 0; i < n; ++i) devices[i] = channels[size_t(i)];
    return n;
  };
  api.AddRecordPlanTime = [](const Kelm_RecordPlanTime* plan) {
    if (!plan) return -1;
    // The wait comes before anything is noted, so while a test holds the latch neither timeStores
    // nor times shows the store.
    if (planStore().latch) planStore().latch->block();
    const std::pair<int, int> key{plan->DeviceID, plan->Channel};
    // The attempt is noted before the refusal is looked up. Tests can therefore count the refused
    // stores as well as those that succeeded.
    planStore().timeStores.push_back(key);
    if (planStore().refusedTimes.count(key)) return 0;
    planStore().times[key] = *plan;
    return 1;
  };
  api.RemoveRecordPlanTime = [](int32_t device, int channel) {
    return planStore().times.erase({device, channel}) ? 1 : 0;
  };
  api.GetRecordPlanTimeByIDandChannel = [](Kelm_RecordPlanTime* plan, int32_t device, int channel) {
    const auto found = planStore().times.find({device, channel});
    if (!plan || found == planStore().times.end()) return 0;
    *plan = found->second;
    return 1;
  };
  api.GetLoginedUser = [](Kelm_UserInfo* info) {
    if (!info) return -1;
    std::memset(info, 0, sizeof *info);
    std::snprintf(info->Name, sizeof info->Name, "operator");
    return 1;
  };
}

void RecordPlanTest::SetUp() {
  planStore() = PlanStore{};
  SettingsPageTest::SetUp();
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().groupDevices[1];
  }
  // The manager has to exist before the group is announced, as a signal emitted earlier would not
  // reach it.
  CModelManager::Instance();
  Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
  group.ID = 1;
  std::snprintf(group.Name, sizeof group.Name, "Hall");
  emit CGlobalLogic::Instance()->groupAdded(group);
}

void RecordPlanTest::TearDown() {
  CModelManager::UnInstance();
  SettingsPageTest::TearDown();
  planStore() = PlanStore{};
}

void RecordPlanTest::addDevice(int id, int analog, int digital, int deviceType, bool online) {
  fakeEngine().addDevice(id, 1, analog, digital, deviceType);
  // The record is copied under the lock but announced after the lock is released, since a slot
  // that calls back into the fake engine may need the same mutex.
  Kelm_DeviceInfo record;
  {
    std::lock_guard lock(fakeEngine().mutex);
    Kelm_DeviceInfo& d = fakeEngine().devices[id];
    std::snprintf(d.Address, sizeof d.Address, "127.0.0.%d", id);
    std::snprintf(d.UserName, sizeof d.UserName, "admin");
    std::snprintf(d.Password, sizeof d.Password, "pw%d", id);
    std::snprintf(d.MAC, sizeof d.MAC, "00:11:22:33:44:%02d", id);
    d.Port = 34567;
    d.LoginType = 0;
    d.Vendor = 0;
    d.LoginResult = online ? 1 : 0;
    // Each online device gets a handle of its own, 105 for device 5; an offline one has 0.
    d.LoginHandle = online ? 100 + id : 0;
    record = d;
  }
  emit CGlobalLogic::Instance()->deviceAdded(record);
  if (online) emit CGlobalLogic::Instance()->deviceConnected(id);
  settle();
}

Kelm_RecordPlanDevice RecordPlanTest::planChannel(int deviceId, int channel, int mode, int type) {
  Kelm_RecordPlanDevice d{};
  d.DeviceID = deviceId;
  d.RecordChannel = channel;
  std::snprintf(d.Address, sizeof d.Address, "127.0.0.%d", deviceId);
  d.RecordMode = mode;
  d.RecordType = type;
  return d;
}

std::unique_ptr<CRecordPlanWidget> RecordPlanTest::page() {
  auto p = std::make_unique<CRecordPlanWidget>();
  p->resize(1400, 700);
  // This is EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(widgettest::showActive(*p));
  settle();
  return p;
}

QStandardItem* RecordPlanTest::listItem(int deviceId, int channel) {
  return CModelManager::Instance()->findChannelItem(RecordPlanDeviceList, deviceId, channel, ChannelItem);
}

QStandardItem* RecordPlanTest::pickerItem(int deviceId, int channel) {
  CModelManager* m = CModelManager::Instance();
  // A negative channel asks for the device's own row in group 1.
  return channel < 0 ? m->findDeviceItem(RecordPlanTree, deviceId, 1)
                     : m->findChannelItem(RecordPlanTree, deviceId, channel, ChannelItem);
}

void RecordPlanTest::settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

}  // namespace settingstest

// The record plan page over the real facade and model manager on the fake
// engine: the engine's record-plan store kept here (plan channels in store
// order, week plans by channel, stores that can be made to fail or wait),
// devices in group 1 announced with the facade's own signals, and the
// logged-in user "operator".
#pragma once

#include <QStandardItem>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "SettingsPageFixture.h"
#include "ThreadLatch.h"

class CRecordPlanWidget;

namespace settingstest {

struct PlanStore {
  std::vector<Kelm_RecordPlanDevice> channels;
  std::map<std::pair<int, int>, Kelm_RecordPlanTime> times;
  // Week plan stores in call order, as (device, channel).
  std::vector<std::pair<int, int>> timeStores;
  std::set<std::pair<int, int>> refusedTimes;
  bool refuseChannels = false;
  // When set, every week plan store waits here (on the page's worker).
  kelmtest::ThreadLatch* latch = nullptr;
};
PlanStore& planStore();

class RecordPlanTest : public SettingsPageTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void adjustEngine(EngineApi& api) override;

  // A device of the engine's store in group 1, announced; online ones are
  // logged in and connected.
  void addDevice(int id, int analog, int digital, int deviceType, bool online);
  // A channel in the plan store, as an earlier addition left it.
  static Kelm_RecordPlanDevice planChannel(int deviceId, int channel, int mode = 0, int type = 0);
  std::unique_ptr<CRecordPlanWidget> page();
  // The plan list's item of a channel (a camera's device row).
  static QStandardItem* listItem(int deviceId, int channel);
  static QStandardItem* pickerItem(int deviceId, int channel);
  static void settle();
};

}  // namespace settingstest

// The model manager: model types, lookups, channel names and states, the
// counters and the check boxes of the check trees.
#include <QSignalSpy>
#include <map>
#include <vector>

#include "GroupNameRules.h"
#include "KelmChannelCounts.h"
#include "ModelFixture.h"

namespace devicetreetest {
namespace {

using ManagerTest = ModelTest;

TEST_F(ManagerTest, ModelTypesOutsideTheTableHaveNoModel) {
  EXPECT_EQ(m_manager->model(-1), nullptr);
  EXPECT_EQ(m_manager->model(14), nullptr);
  for (int type = 0; type < kModelCount; ++type) EXPECT_NE(m_manager->model(type), nullptr) << type;
  QStandardItemModel* added = model(AddedDeviceList);
  ASSERT_EQ(added->columnCount(), 11);
  EXPECT_EQ(added->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Connect"));
  // No vendor column while the engine's vendor capability is not above 1.
  QStandardItemModel* search = model(SearchDeviceList);
  ASSERT_EQ(search->columnCount(), 5);
  EXPECT_EQ(search->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Group"));
}

TEST_F(ManagerTest, DevicesWithoutAGroupAreFoundOnlyInTopLevelGroups) {
  addGroup(1);
  addGroup(2, 1);
  addDevice(10, 1, 4, 0);
  addDevice(11, 2, 4, 0);
  EXPECT_NE(m_manager->findDeviceItem(LiveDeviceTree, 10, -1), nullptr);
  EXPECT_EQ(m_manager->findDeviceItem(LiveDeviceTree, 11, -1), nullptr);
  EXPECT_NE(m_manager->findDeviceItem(LiveDeviceTree, 11, 2), nullptr);
  EXPECT_EQ(m_manager->findDeviceItem(LiveDeviceTree, 11, 1), nullptr);
  EXPECT_NE(m_manager->findGroupItem(SpareDeviceTree, 2), nullptr);
  EXPECT_EQ(m_manager->findGroupItem(RecordPlanDeviceList, 2), nullptr);
  EXPECT_NE(m_manager->findDeviceItem(AddedDeviceList, 11, -1), nullptr);
  EXPECT_EQ(m_manager->findDeviceItem(ViewProjectList, 11, -1), nullptr);
}

TEST_F(ManagerTest, ChannelItemsOfCamerasAndRecorders) {
  addGroup(0);
  addDevice(1, 0, 0, 0, kCameraDeviceType);
  addDevice(2, 0, 4, 0);
  EXPECT_EQ(m_manager->findChannelItem(LiveDeviceTree, 1, 0, ChannelItem), deviceItem(LiveDeviceTree, 1));
  // The live tree gets a recorder's channels only when it connects.
  EXPECT_EQ(m_manager->findChannelItem(LiveDeviceTree, 2, 0, ChannelItem), nullptr);
  QStandardItem* channel = m_manager->findChannelItem(CheckDeviceTree, 2, 0, ChannelItem);
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->row(), 0);
  connectDevice(2);
  EXPECT_NE(m_manager->findChannelItem(LiveDeviceTree, 2, 3, ChannelItem), nullptr);
  EXPECT_EQ(m_manager->findChannelItem(LiveDeviceTree, 2, 4, ChannelItem), nullptr);
  EXPECT_EQ(m_manager->findChannelItem(LiveDeviceTree, 99, 0, ChannelItem), nullptr);
}

TEST_F(ManagerTest, ChannelNamesFallBackToTheNumber) {
  addGroup(0);
  addDevice(2, 0, 4, 0);
  addDevice(3, 0, 0, 0, kCameraDeviceType);
  EXPECT_EQ(m_manager->channelName(2, 2, CheckDeviceTree), QStringLiteral("Channel3"));
  // Channel 4 is past the recorder's four channels.
  EXPECT_EQ(m_manager->channelName(2, 4, CheckDeviceTree), QStringLiteral("Channel5"));
  EXPECT_EQ(m_manager->channelName(3, 0, CheckDeviceTree), QStringLiteral("Channel1"));
  EXPECT_EQ(m_manager->channelName(99, 0, CheckDeviceTree), QStringLiteral("Channel1"));
  m_manager->findChannelItem(CheckDeviceTree, 2, 1, ChannelItem)->setText(QStringLiteral("Gate"));
  EXPECT_EQ(m_manager->channelName(2, 1, CheckDeviceTree), QStringLiteral("Gate"));
}

TEST_F(ManagerTest, ChannelStatesFollowLoginAndSources) {
  addGroup(0);
  addDevice(1, 0, 0, 0, kCameraDeviceType);
  addDevice(2, 0, 2, 2);
  struct Case {
    int device, channel;
    bool online;
  };
  // Before any login: a camera always counts, a recorder never.
  for (const Case& c : {Case{1, 0, true}, Case{1, 5, true}, Case{2, 0, false}, Case{2, 2, false}})
    EXPECT_EQ(m_manager->isChannelOnline(c.device, c.channel), c.online) << c.device << "/" << c.channel;
  connectDevice(2);
  m_manager->findChannelItem(CheckDeviceTree, 2, 3, ChannelItem)->setData(0, SourceOnlineRole);
  for (const Case& c : {Case{2, 0, true}, Case{2, 1, true}, Case{2, 2, true}, Case{2, 3, false},
                        Case{2, 4, false}, Case{2, -1, false}, Case{99, 0, false}})
    EXPECT_EQ(m_manager->isChannelOnline(c.device, c.channel), c.online) << c.device << "/" << c.channel;
}

TEST_F(ManagerTest, CountersChangeOnlyForTheirKinds) {
  QSignalSpy changed(m_manager, &CModelManager::updateAllDevicesNum);
  m_manager->updateDeviceCount(0, 0);
  m_manager->updateDeviceCount(0, 3);
  m_manager->updateDeviceCount(0, -1);
  EXPECT_EQ(CModelManager::deviceCount(0), 2);
  const int added = CModelManager::deviceCount(1);
  const int online = CModelManager::deviceCount(2);
  m_manager->updateDeviceCount(3, 5);
  EXPECT_EQ(CModelManager::deviceCount(1), added);
  EXPECT_EQ(CModelManager::deviceCount(2), online);
  EXPECT_EQ(changed.count(), 4);
  m_manager->updateDeviceCount(0, 0);
  EXPECT_EQ(CModelManager::deviceCount(0), 0);
}

TEST_F(ManagerTest, CheckingADeviceChecksItsChannels) {
  addGroup(0);
  addDevice(2, 0, 3, 0);
  QStandardItem* device = deviceItem(CheckDeviceTree, 2);
  ASSERT_NE(device, nullptr);
  device->setCheckState(Qt::Checked);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(device->child(row)->checkState(), Qt::Checked);
  // A mixed set leaves the device as it was (no item is tri-state).
  device->child(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(device->checkState(), Qt::Checked);
  EXPECT_EQ(device->child(1)->checkState(), Qt::Checked);
  device->child(1)->setCheckState(Qt::Unchecked);
  device->child(2)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(device->checkState(), Qt::Unchecked);
  // Checking every channel checks the device; a group passes its state down.
  for (int row = 0; row < 3; ++row) device->child(row)->setCheckState(Qt::Checked);
  EXPECT_EQ(device->checkState(), Qt::Checked);
  QStandardItem* group = m_manager->findGroupItem(CheckDeviceTree, 0);
  group->setCheckState(Qt::Checked);
  group->setCheckState(Qt::Unchecked);
  EXPECT_EQ(device->checkState(), Qt::Unchecked);
  EXPECT_EQ(device->child(2)->checkState(), Qt::Unchecked);
}

// What the operator checked stays checked while answers about the device
// change its row (a picture, a role): only a change of the device's own box
// passes down to its channels.
TEST_F(ManagerTest, ChangesOfADevicesRowLeaveTheChecksOfItsChannels) {
  addGroup(0);
  addDevice(2, 0, 4, 0);
  connectDevice(2);
  struct Case {
    const char* what;
    Qt::CheckState device;  // the device's box, checked by hand
    Qt::CheckState first;   // then its first channel's
  };
  const auto answer = [&](int round) {
    m_manager->onUpdateFishEyeEnable(2, round % 2 == 0, round, 1);
    for (int type : {CheckDeviceTree, RecordPlanTree})
      deviceItem(type, 2)->setToolTip(QStringLiteral("tip %1").arg(round));
  };
  int round = 0;
  for (const Case& c : {Case{"two of four channels", Qt::Unchecked, Qt::Checked},
                        Case{"all but the first", Qt::Checked, Qt::Unchecked}}) {
    SCOPED_TRACE(c.what);
    std::map<int, std::vector<Qt::CheckState>> checked;
    for (int type : {CheckDeviceTree, RecordPlanTree}) {
      QStandardItem* device = deviceItem(type, 2);
      ASSERT_NE(device, nullptr);
      ASSERT_EQ(device->rowCount(), 4);
      device->setCheckState(Qt::Checked);
      device->setCheckState(c.device);
      device->child(0)->setCheckState(c.first);
      if (c.device == Qt::Unchecked) device->child(1)->setCheckState(Qt::Checked);
      for (int row = 0; row < 4; ++row) checked[type].push_back(device->child(row)->checkState());
    }
    answer(++round);
    answer(++round);
    for (int type : {CheckDeviceTree, RecordPlanTree})
      for (int row = 0; row < 4; ++row)
        EXPECT_EQ(deviceItem(type, 2)->child(row)->checkState(), checked[type][size_t(row)])
            << "tree " << type << " channel " << row;
  }
}

TEST_F(ManagerTest, GroupNamesAreCheckedInStoredBytesAgainstEveryGroup) {
  using GroupNameRules::Verdict;
  // More groups than one read of the store's first room holds.
  for (int id = 1; id <= 200; ++id) facadetest::fakeEngine().groupDevices[id];
  const QString han = QString::fromUtf8("\xe4\xb8\xad");  // three bytes in UTF-8
  struct Case {
    QString name;
    int renamed;
    Verdict verdict;
  };
  const Case cases[] = {
      {QString(), 1, Verdict::Empty},
      {QString(63, QLatin1Char('a')), 1, Verdict::Ok},
      {QString(64, QLatin1Char('a')), 1, Verdict::TooLong},
      {han.repeated(21), 1, Verdict::Ok},
      {han.repeated(22), 1, Verdict::TooLong},
      {QStringLiteral("a'b"), 1, Verdict::Quote},
      {QStringLiteral("group200"), 1, Verdict::Taken},
      {QStringLiteral("group200"), 200, Verdict::Ok},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GroupNameRules::check(*m_logic, c.name, c.renamed), c.verdict) << c.name.toStdString();
  EXPECT_EQ(GroupNameRules::notice(Verdict::Taken), QStringLiteral("Group name is already exist"));
}

// Channel counts that no login gives (a record that reached the program some
// other way than through the device store) build no more entries than a
// device can have, and counts whose sum overflows an int build none past it.
TEST_F(ManagerTest, ChannelItemsStayWithinTheDeviceBoundWhateverTheCounts) {
  struct Case {
    int id;
    int analog;
    int digital;
    int items;
  };
  constexpr int kMax = KELM_MAX_CHANNELS_PER_KIND;
  const Case cases[] = {
      {1, 30000000, 0, kMax},
      {2, 2147483647, 2147483647, 2 * kMax},
      {3, -5, 3, 3},
      {4, 4, 0, 4},
  };
  addGroup(0);
  for (const Case& c : cases) {
    addDevice(c.id, 0, c.analog, c.digital);
    connectDevice(c.id);
  }
  for (const Case& c : cases) {
    for (int type : {int(CheckDeviceTree), int(LiveDeviceTree)}) {
      QStandardItem* device = deviceItem(type, c.id);
      ASSERT_NE(device, nullptr) << c.id << " " << type;
      EXPECT_EQ(device->rowCount(), c.items) << c.id << " " << type;
    }
    EXPECT_EQ(m_manager->findChannelItem(CheckDeviceTree, c.id, c.items, ChannelItem), nullptr) << c.id;
  }
}

}  // namespace
}  // namespace devicetreetest

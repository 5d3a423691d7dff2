// The six device trees per event: groups, devices, connects, drops, real
// play, channel names and digital-channel states.
#include <QSignalSpy>
#include <cstring>

#include "ModelFixture.h"

namespace devicetreetest {
namespace {

using facadetest::fakeEngine;
using TreeTest = ModelTest;

// Child rows per tree 0-5 (-1: the tree has no item of the device).
using Rows = std::array<int, kTreeCount>;

Rows rowsOf(const ModelTest& test, int id, const std::function<int(int, int)>& rows) {
  Rows out{};
  for (int type = 0; type < kTreeCount; ++type) out[size_t(type)] = rows(type, id);
  (void)test;
  return out;
}

struct TreeCase {
  const char* name;
  int analog, digital, deviceType;
  Rows added, connected, dropped;
};

TEST_F(TreeTest, TreesPerEvent) {
  const TreeCase cases[] = {
      // A recorder: channels in tree 1 from the start, trees 0, 2 and 4 (analog only) on connect.
      {"recorder", 2, 2, 1, {0, 4, 0, -1, -1, 0}, {4, 4, 4, -1, 2, 0}, {0, 4, 0, -1, 2, 0}},
      // The decoder tree takes a device of type 3 with digital channels, without channels.
      {"decoder", 0, 4, kDecoderDeviceType, {0, 4, 0, -1, -1, 0}, {4, 4, 4, 0, -1, 0}, {0, 4, 0, 0, -1, 0}},
      // A camera never has channel items.
      {"camera", 0, 0, kCameraDeviceType, {0, 0, 0, -1, -1, 0}, {0, 0, 0, -1, 0, 0}, {0, 0, 0, -1, 0, 0}},
  };
  addGroup(0);
  int id = 1;
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    addDevice(id, 0, c.analog, c.digital, c.deviceType);
    auto rows = [this](int type, int device) { return channelRows(type, device); };
    EXPECT_EQ(rowsOf(*this, id, rows), c.added);
    connectDevice(id);
    EXPECT_EQ(rowsOf(*this, id, rows), c.connected);
    disconnectDevice(id, 0);
    EXPECT_EQ(rowsOf(*this, id, rows), c.dropped);
    ++id;
  }
}

TEST_F(TreeTest, ASecondConnectDoesNotDoubleTheLiveTree) {
  addGroup(0);
  addDevice(1, 0, 4, 0);
  connectDevice(1);
  deviceItem(CheckDeviceTree, 1)->child(0)->setText(QStringLiteral("renamed"));
  connectDevice(1);
  EXPECT_EQ(channelRows(LiveDeviceTree, 1), 4);
  // The other trees are rebuilt.
  EXPECT_EQ(channelRows(CheckDeviceTree, 1), 4);
  EXPECT_EQ(deviceItem(CheckDeviceTree, 1)->child(0)->text(), QStringLiteral("Channel1"));
}

TEST_F(TreeTest, TheCheckTreeRewritesItsChannelsInPlaceOnAReconnect) {
  addGroup(0);
  addDevice(1, 0, 0, 3);
  connectDevice(1);
  QStandardItem* first = deviceItem(CheckDeviceTree, 1)->child(0);
  emit m_logic->realPlayStarted(1, 0, 0);
  first->setText(QStringLiteral("renamed"));
  first->setCheckState(Qt::Checked);
  disconnectDevice(1, 0);
  QSignalSpy removed(model(CheckDeviceTree), &QStandardItemModel::rowsRemoved);
  QSignalSpy inserted(model(CheckDeviceTree), &QStandardItemModel::rowsInserted);
  connectDevice(1);
  // Same rows, nothing removed (a removal makes every view lay out all its
  // rows again), yet every channel reads as a freshly built one.
  EXPECT_EQ(removed.count(), 0);
  EXPECT_EQ(inserted.count(), 0);
  ASSERT_EQ(channelRows(CheckDeviceTree, 1), 3);
  EXPECT_EQ(deviceItem(CheckDeviceTree, 1)->child(0), first);
  EXPECT_EQ(first->text(), QStringLiteral("Channel1"));
  EXPECT_EQ(first->toolTip(), QStringLiteral("Channel1"));
  EXPECT_FALSE(first->data(PlayingRole).isValid());
  EXPECT_EQ(first->data(PlayStreamRole).toInt(), kNotPlaying);
  EXPECT_EQ(first->data(SourceOnlineRole).toInt(), 1);
  EXPECT_EQ(first->checkState(), Qt::Unchecked);
  EXPECT_FALSE(first->isEditable());
  EXPECT_TRUE(TreeIcons::shows(first, TreeIcon::ChannelDisconnected));

  // Another channel count rebuilds the rows.
  disconnectDevice(1, 0);
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().devices[1].DigitalChan = 5;
  }
  connectDevice(1);
  EXPECT_EQ(channelRows(CheckDeviceTree, 1), 5);
  EXPECT_EQ(deviceItem(CheckDeviceTree, 1)->child(4)->text(), QStringLiteral("Channel5"));
}

TEST_F(TreeTest, DropIconsFollowTheStatus) {
  struct Case {
    int status;
    TreeIcon recorder;
  };
  // Any status but a logout shows the device as not connected, an error too.
  const Case cases[] = {{0, TreeIcon::DvrDisconnected},
                        {kLoggedOutStatus, TreeIcon::DvrLogout},
                        {-1, TreeIcon::DvrDisconnected},
                        {-11609, TreeIcon::DvrDisconnected}};
  addGroup(0);
  addDevice(1, 0, 1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    connectDevice(1);
    EXPECT_TRUE(TreeIcons::shows(deviceItem(LiveDeviceTree, 1), TreeIcon::DvrConnected));
    disconnectDevice(1, c.status);
    for (int type : {LiveDeviceTree, CheckDeviceTree, RecordPlanTree, DecoderSourceTree}) {
      QStandardItem* device = deviceItem(type, 1);
      ASSERT_NE(device, nullptr) << type;
      EXPECT_TRUE(TreeIcons::shows(device, c.recorder)) << type;
      EXPECT_EQ(device->data(DeviceRole).toInt(), 0) << type;
    }
    EXPECT_EQ(channelRows(LiveDeviceTree, 1), 0);
    EXPECT_EQ(channelRows(RecordPlanTree, 1), 0);
    for (int type : {CheckDeviceTree, DecoderSourceTree}) {
      QStandardItem* channel = deviceItem(type, 1)->child(0);
      EXPECT_EQ(channel->data(SourceOnlineRole).toInt(), 0) << type;
      EXPECT_TRUE(TreeIcons::shows(channel, TreeIcon::ChannelNoSource)) << type;
    }
  }
}

TEST_F(TreeTest, GroupsNestAndFallBackToTheTop) {
  addGroup(0);
  addGroup(5, 0);
  addGroup(6, 5);
  addGroup(7, 42);  // no group 42
  QStandardItemModel* tree = model(LiveDeviceTree);
  EXPECT_EQ(tree->rowCount(), 3);
  EXPECT_EQ(tree->item(0)->text(), QStringLiteral("Default Group"));
  EXPECT_FALSE(tree->item(0)->isEditable());
  EXPECT_EQ(m_manager->findGroupItem(LiveDeviceTree, 6)->parent(),
            m_manager->findGroupItem(LiveDeviceTree, 5));
  EXPECT_EQ(m_manager->findGroupItem(LiveDeviceTree, 7)->parent(), nullptr);
  EXPECT_TRUE(m_manager->findGroupItem(CheckDeviceTree, 6)->isCheckable());
  EXPECT_FALSE(m_manager->findGroupItem(LiveDeviceTree, 6)->isCheckable());
  // A group removed takes its subtree, devices included, out of every lookup.
  addDevice(1, 6, 2, 0);
  emit m_logic->groupRemoved(5);
  EXPECT_EQ(m_manager->findGroupItem(LiveDeviceTree, 6), nullptr);
  EXPECT_EQ(m_manager->findDeviceItem(LiveDeviceTree, 1, 6), nullptr);
  EXPECT_EQ(tree->rowCount(), 2);
}

TEST_F(TreeTest, ADeviceWithoutItsGroupIsCountedAndListed) {
  const int before = CModelManager::deviceCount(1);
  addDevice(1, 9, 2, 0);
  EXPECT_EQ(CModelManager::deviceCount(1), before + 1);
  for (int type = 0; type < kTreeCount; ++type) EXPECT_EQ(deviceItem(type, 1), nullptr) << type;
  EXPECT_EQ(model(AddedDeviceList)->rowCount(), 1);
  EXPECT_EQ(model(UpgradeDeviceList)->rowCount(), 1);
  // Added again once its group exists, it gets its items and no second row.
  addGroup(9);
  emit m_logic->deviceAdded(stored(1));
  EXPECT_NE(deviceItem(LiveDeviceTree, 1), nullptr);
  EXPECT_EQ(model(AddedDeviceList)->rowCount(), 1);
  EXPECT_EQ(CModelManager::deviceCount(1), before + 1);
}

TEST_F(TreeTest, ADeviceAddedTwiceUpdatesItsItems) {
  addGroup(0);
  addDevice(1, 0, 2, 0);
  {
    std::lock_guard lock(fakeEngine().mutex);
    std::snprintf(fakeEngine().devices[1].Name, sizeof fakeEngine().devices[1].Name, "Lobby");
  }
  emit m_logic->deviceAdded(stored(1));
  for (int type : {LiveDeviceTree, CheckDeviceTree, RecordPlanTree, SpareDeviceTree}) {
    EXPECT_EQ(m_manager->findGroupItem(type, 0)->rowCount(), 1) << type;
    EXPECT_EQ(deviceItem(type, 1)->text(), QStringLiteral("Lobby")) << type;
  }
  EXPECT_EQ(channelRows(CheckDeviceTree, 1), 2);
  EXPECT_EQ(model(AddedDeviceList)->rowCount(), 1);
  EXPECT_EQ(model(UpgradeDeviceList)->rowCount(), 1);
}

TEST_F(TreeTest, UpdatesMoveDevicesBetweenGroups) {
  addGroup(1);
  addGroup(2);
  addDevice(3, 1, 2, 0);
  connectDevice(3);
  Kelm_DeviceInfo record = stored(3);
  record.GroupID = 2;
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().devices[3].GroupID = 2;
  }
  emit m_logic->updateDeviceInfo(record);
  for (int type : {LiveDeviceTree, CheckDeviceTree, RecordPlanTree, SpareDeviceTree}) {
    QStandardItem* item = m_manager->findDeviceItem(type, 3, 2);
    ASSERT_NE(item, nullptr) << type;
    EXPECT_EQ(item->data(GroupIdRole).toInt(), 2);
    EXPECT_EQ(m_manager->findGroupItem(type, 1)->rowCount(), 0);
  }
  EXPECT_EQ(channelRows(LiveDeviceTree, 3), 2);
}

TEST_F(TreeTest, RemovalTakesEveryItemAndRow) {
  addGroup(0);
  addDevice(1, 0, 2, 0);
  connectDevice(1);
  QSignalSpy removed(m_manager, &CModelManager::removeDevice);
  const int added = CModelManager::deviceCount(1);
  emit m_logic->deviceRemoved(stored(1));
  for (int type = 0; type < kTreeCount; ++type) EXPECT_EQ(deviceItem(type, 1), nullptr) << type;
  EXPECT_EQ(model(AddedDeviceList)->rowCount(), 0);
  EXPECT_EQ(model(UpgradeDeviceList)->rowCount(), 0);
  EXPECT_EQ(CModelManager::deviceCount(1), added - 1);
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed.at(0).at(0).toInt(), 1);
}

TEST_F(TreeTest, RealPlayMarksChannelsAndCameras) {
  addGroup(0);
  addDevice(1, 0, 2, 0);
  addDevice(2, 0, 0, 0, kCameraDeviceType);
  connectDevice(1);
  connectDevice(2);
  emit m_logic->realPlayStarted(1, 1, 0);
  emit m_logic->realPlayStarted(2, 0, 1);
  for (int type : {LiveDeviceTree, CheckDeviceTree}) {
    QStandardItem* channel = deviceItem(type, 1)->child(1);
    EXPECT_TRUE(TreeIcons::shows(channel, TreeIcon::ChannelConnected)) << type;
    EXPECT_EQ(channel->data(PlayingRole).toInt(), 1);
    EXPECT_EQ(channel->data(PlayStreamRole).toInt(), 0);
    EXPECT_TRUE(TreeIcons::shows(deviceItem(type, 2), TreeIcon::IpcRealPlayed)) << type;
    EXPECT_EQ(deviceItem(type, 2)->data(PlayStreamRole).toInt(), 1);
  }
  emit m_logic->realPlayStoped(1, 1);
  emit m_logic->realPlayStoped(2, 0);
  EXPECT_TRUE(TreeIcons::shows(deviceItem(LiveDeviceTree, 1)->child(1), TreeIcon::ChannelDisconnected));
  EXPECT_EQ(deviceItem(LiveDeviceTree, 1)->child(1)->data(PlayStreamRole).toInt(), kNotPlaying);
  EXPECT_TRUE(TreeIcons::shows(deviceItem(CheckDeviceTree, 2), TreeIcon::IpcConnected));
}

QByteArray namesAnswer(int count, const char* prefix) {
  QByteArray names(CModelManager::kChannelNameBytes, '\0');
  for (int channel = 0; channel < count && channel < CModelManager::kAnswerChannels; ++channel) {
    const QByteArray name = QByteArray(prefix) + QByteArray::number(channel);
    std::memcpy(names.data() + channel * CModelManager::kNameBytes, name.constData(), size_t(name.size()));
  }
  return names;
}

TEST_F(TreeTest, ChannelNamesCoverTheFirstSixtyFourChannels) {
  addGroup(0);
  addDevice(1, 0, 0, 70);
  connectDevice(1);
  EXPECT_EQ(m_manager->pendingRequestCount(), 2);
  // A failed answer renames nothing and ends the request.
  emit m_logic->updateChannelNames(1, namesAnswer(70, "cam"), 0);
  EXPECT_EQ(deviceItem(LiveDeviceTree, 1)->child(0)->text(), QStringLiteral("Channel1"));
  EXPECT_EQ(m_manager->pendingRequestCount(), 1);
  emit m_logic->updateChannelNames(1, namesAnswer(70, "cam"), 1);
  for (int type = 0; type <= DecoderSourceTree; ++type) {
    QStandardItem* device = deviceItem(type, 1);
    if (!device || device->rowCount() == 0) continue;
    EXPECT_EQ(device->child(0)->text(), QStringLiteral("cam0")) << type;
    EXPECT_EQ(device->child(63)->text(), QStringLiteral("cam63")) << type;
    EXPECT_EQ(device->child(64)->text(), QStringLiteral("Channel65")) << type;
  }
  // A short answer is read only as far as it goes.
  emit m_logic->updateChannelNames(1, QByteArray("x", 1), 1);
  EXPECT_EQ(deviceItem(LiveDeviceTree, 1)->child(0)->text(), QStringLiteral("cam0"));
}

QByteArray statusAnswer(int32_t firstWord, const std::vector<const char*>& states) {
  QByteArray status(CModelManager::kDecoderStatusBytes, '\0');
  std::memcpy(status.data(), &firstWord, sizeof firstWord);
  for (size_t k = 0; k < states.size(); ++k)
    std::memcpy(status.data() + CModelManager::kSourceStateOffset + k * CModelManager::kSourceEntryBytes,
                states[k], std::strlen(states[k]));
  return status;
}

TEST_F(TreeTest, DigitalSourcesAreOnlineOnlyWhenConnected) {
  addGroup(0);
  addDevice(1, 0, 1, 3);
  connectDevice(1);
  QSignalSpy autoPlay(m_logic, &CGlobalLogic::autoRealPlay);
  emit m_logic->realPlayStarted(1, 2, 0);
  emit m_logic->updateDecoderStatus(1, statusAnswer(1, {"Connected", "Connected", "connected"}), 1);
  QStandardItem* device = deviceItem(LiveDeviceTree, 1);
  struct Case {
    int channel, online;
    TreeIcon icon;
  };
  for (const Case& c : {Case{0, 1, TreeIcon::ChannelDisconnected}, Case{1, 1, TreeIcon::ChannelDisconnected},
                        Case{2, 1, TreeIcon::ChannelConnected}, Case{3, 0, TreeIcon::ChannelNoSource}}) {
    EXPECT_EQ(device->child(c.channel)->data(SourceOnlineRole).toInt(), c.online) << c.channel;
    EXPECT_TRUE(TreeIcons::shows(device->child(c.channel), c.icon)) << c.channel;
  }
  EXPECT_FALSE(m_manager->isChannelOnline(1, 3));
  // The connect's request opens the device's video.
  EXPECT_EQ(autoPlay.count(), 1);
  EXPECT_EQ(m_manager->pendingRequestCount(), 1);
  // A pass's answer does not.
  emit m_logic->updateDecoderStatus(1, statusAnswer(0, {"Connected"}), 1);
  EXPECT_EQ(autoPlay.count(), 1);

  // An answer the device gave before it dropped, delivered after the drop,
  // brings no source back online in any tree.
  disconnectDevice(1, 0);
  emit m_logic->updateDecoderStatus(1, statusAnswer(0, {"Connected", "Connected", "Connected"}), 1);
  for (int type = 0; type <= DecoderSourceTree; ++type) {
    QStandardItem* item = deviceItem(type, 1);
    for (int channel = 0; item && channel < item->rowCount(); ++channel)
      EXPECT_EQ(item->child(channel)->data(SourceOnlineRole).toInt(), 0) << type << " " << channel;
  }
  EXPECT_FALSE(m_manager->isChannelOnline(1, 1));
}

TEST_F(TreeTest, OneRequestPerDeviceAndKindAtATime) {
  addGroup(0);
  addDevice(1, 0, 0, 2);
  connectDevice(1);
  EXPECT_EQ(fakeEngine().callsOf("GetChannelName").size(), 1u);
  EXPECT_EQ(fakeEngine().callsOf("GetDecoderStatus").size(), 1u);
  // A second connect's requests wait for the answers of the first.
  connectDevice(1);
  EXPECT_EQ(m_manager->requestChannelNames(1), 0);
  EXPECT_EQ(fakeEngine().callsOf("GetChannelName").size(), 1u);
  emit m_logic->updateChannelNames(1, namesAnswer(2, "n"), 1);
  EXPECT_EQ(m_manager->requestChannelNames(1), 1);
  EXPECT_EQ(fakeEngine().callsOf("GetChannelName").size(), 2u);
  // A drop retires the outstanding requests: the next connect asks anew.
  disconnectDevice(1, 0);
  connectDevice(1);
  EXPECT_EQ(fakeEngine().callsOf("GetDecoderStatus").size(), 2u);
  // Requests of a removed device and unanswered ones go after the engine's wait.
  emit m_logic->deviceRemoved(stored(1));
  EXPECT_GT(m_manager->pendingRequestCount(), 0);
  m_manager->setRequestWait(std::chrono::milliseconds(0));
  m_manager->requestChannelNames(2);
  EXPECT_EQ(m_manager->pendingRequestCount(), 1);
}

// A request retired by a drop may be answered after the newer request of
// the device's return: the engine still writes that late answer into the
// buffer it was given, which therefore outlives the newer answer.
TEST_F(TreeTest, ARetiredRequestsBufferOutlivesTheAnswerOfTheNewerOne) {
  addGroup(0);
  addDevice(1, 0, 2, 0);
  std::vector<char*> buffers;
  QObject::connect(m_manager, &CModelManager::getChannelName, m_manager,
                   [&buffers](int, char* buffer) { buffers.push_back(buffer); });
  connectDevice(1);
  disconnectDevice(1, 0);
  connectDevice(1);
  ASSERT_EQ(buffers.size(), 2u);
  emit m_logic->updateChannelNames(1, namesAnswer(2, "n"), 1);  // the newer request's answer
  // The engine writes the retired request's late answer (a write into freed
  // memory stops the test under the address sanitizer).
  std::memset(buffers[0], 0, CModelManager::kChannelNameBytes);
  emit m_logic->updateChannelNames(1, namesAnswer(2, "m"), 1);
  EXPECT_EQ(m_manager->requestChannelNames(1), 1) << "both requests ended";
}

TEST_F(TreeTest, FisheyeReportsMarkDevicesAndChannels) {
  addGroup(0);
  addDevice(1, 0, 2, 0);
  connectDevice(1);
  emit m_logic->updateFishEyeEnable(1, true, 3, 1);
  QStandardItem* device = deviceItem(LiveDeviceTree, 1);
  EXPECT_TRUE(device->data(FishEyeEnableRole).toBool());
  EXPECT_EQ(device->child(1)->data(FishEyeModeRole).toInt(), 3);
  emit m_logic->updateFishEyeEnable(1, true, 3, 0);
  EXPECT_FALSE(device->child(1)->data(FishEyeEnableRole).toBool());
}

}  // namespace
}  // namespace devicetreetest

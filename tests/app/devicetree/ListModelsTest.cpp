// The list models: added devices and their states, the upgrade list, LAN
// search answers, view projects, alarm processed states and the record-plan
// device list.
#include <QSignalSpy>
#include <cstring>

#include "ModelFixture.h"

namespace devicetreetest {
namespace {

using facadetest::fakeEngine;
using ListTest = ModelTest;

QString cellText(QStandardItemModel* model, int row, int column) {
  // A missing cell and an empty one both compare equal to QString(), so a check for empty text
  // does not tell them apart.
  QStandardItem* item = model->item(row, column);
  return item ? item->text() : QString();
}

TEST_F(ListTest, AddedRowsShowTheDeviceAndItsLoginState) {
  addGroup(0);
  Kelm_DeviceInfo device = Kelm_DefaultDeviceInfo();
  // The fixture's addDevice() would announce the device at once. Here the record is completed in
  // the store first, then the signal carries a copy of it, taken under the lock.
  fakeEngine().addDevice(4, 0, 4, 0, 1);
  {
    std::lock_guard lock(fakeEngine().mutex);
    Kelm_DeviceInfo& d = fakeEngine().devices[4];
    std::snprintf(d.Address, sizeof d.Address, "127.0.0.7");
    std::snprintf(d.CloudID, sizeof d.CloudID, "SERIAL7");
    std::snprintf(d.MAC, sizeof d.MAC, "00:11:22:33:44:55");
    d.Port = 34567;
    d.Vendor = 8;
    device = d;
  }
  // Those who watch the lists see each new row whole when it is inserted.
  QStringList seenAtInsertion;
  std::vector<QMetaObject::Connection> watches;
  for (ModelType list : {AddedDeviceList, UpgradeDeviceList})
    watches.push_back(QObject::connect(
        model(list), &QAbstractItemModel::rowsInserted, m_manager,
        [&seenAtInsertion, m = model(list)](const QModelIndex&, int first, int) {
          // The row is read inside rowsInserted itself: the ID from column 0 and the name from
          // column 1. A row inserted blank and filled afterwards would be noted as "empty" or
          // without its name, not as "4 device4".
          QStandardItem* item = m->item(first, 0);
          seenAtInsertion << (item ? QStringLiteral("%1 %2")
                                         .arg(item->data(IdRole).toInt())
                                         .arg(m->item(first, 1) ? m->item(first, 1)->text() : QString())
                                   : QStringLiteral("empty"));
        }));
  emit m_logic->deviceAdded(device);
  // The lambdas hold a reference to the local seenAtInsertion, while the lists and the manager
  // live on until TearDown(), so the connections must end within this test.
  for (const auto& watch : watches) QObject::disconnect(watch);
  EXPECT_EQ(seenAtInsertion, (QStringList{"4 device4", "4 device4"}));
  QStandardItemModel* added = model(AddedDeviceList);
  ASSERT_EQ(added->rowCount(), 1);
  EXPECT_EQ(cellText(added, 0, 1), QStringLiteral("device4"));
  EXPECT_EQ(cellText(added, 0, 2), QStringLiteral("SERIAL7"));
  EXPECT_EQ(cellText(added, 0, 3), QStringLiteral("127.0.0.7:34567"));
  EXPECT_EQ(cellText(added, 0, 5), QStringLiteral("Default Group"));
  EXPECT_EQ(cellText(added, 0, 6), QStringLiteral("Not Connected"));
  QStandardItem* first = added->item(0);
  // The key joins serial and MAC with an underscore, the form the search list also gives its
  // vendor 8 answer ("S8_aa:bb").
  EXPECT_EQ(first->data(NameRole).toString(), QStringLiteral("SERIAL7_00:11:22:33:44:55"));
  EXPECT_EQ(first->data(AddressRole).toString(), QStringLiteral("127.0.0.7"));
  EXPECT_TRUE(first->isCheckable());
  QStandardItemModel* upgrades = model(UpgradeDeviceList);
  ASSERT_EQ(upgrades->rowCount(), 1);
  EXPECT_EQ(cellText(upgrades, 0, 3), QStringLiteral("NVR"));

  // The count is compared with this starting value, not with a fixed number: status 1 raises it by
  // one and logging out brings it back.
  const int online = CModelManager::deviceCount(2);
  QSignalSpy pswd(m_manager, &CModelManager::updateDevicePswdStatusInfo);
  emit m_logic->updateDeviceStatus(4, 1);
  EXPECT_EQ(cellText(added, 0, 6), QStringLiteral("Connected"));
  EXPECT_EQ(added->item(0, 6)->foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(CModelManager::deviceCount(2), online + 1);
  emit m_logic->updateDeviceStatus(4, kLoggedOutStatus);
  EXPECT_EQ(cellText(added, 0, 6), QStringLiteral("Logout"));
  EXPECT_EQ(added->item(0, 6)->foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(cellText(upgrades, 0, 2), QStringLiteral("Logout"));
  EXPECT_EQ(CModelManager::deviceCount(2), online);
  EXPECT_EQ(pswd.count(), 2);
}

TEST_F(ListTest, DevicesAddedByCloudSerialAreNotUpgraded) {
  addGroup(0);
  fakeEngine().addDevice(4, 0, 1, 0, 1);
  {
    // stored() locks the same mutex, so this block has to end before the device is announced.
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().devices[4].LoginType = 2;
  }
  emit m_logic->deviceAdded(stored(4));
  EXPECT_EQ(model(AddedDeviceList)->rowCount(), 1);
  EXPECT_EQ(model(UpgradeDeviceList)->rowCount(), 0);
}

TEST_F(ListTest, GoingOfflineClearsTheVersionCellsOnly) {
  addGroup(0);
  addDevice(4, 0, 1, 0);
  OemDeviceStatusInfo block{};
  // The connection count goes into the first bytes of Status as a raw 32-bit integer. Column 9
  // shows it as "3".
  const int32_t connections = 3;
  std::memcpy(block.Status, &connections, sizeof connections);
  std::snprintf(block.Version, sizeof block.Version, "V5.1");
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().oemBlocks[4] = block;
  }
  QSignalSpy refreshed(m_manager, &CModelManager::updateOemDeviceStatusInfo);
  QStandardItemModel* added = model(AddedDeviceList);
  // The engine's report can arrive before the login's own event: it shows
  // once the device is online.
  emit m_logic->updateOemDeviceStatusInfo(4);
  EXPECT_EQ(cellText(added, 0, 4), QString());
  emit m_logic->updateDeviceStatus(4, 1);
  // No second report is sent: going online is enough to fill the cells from the block the engine
  // already holds.
  EXPECT_EQ(cellText(added, 0, 4), QStringLiteral("V5.1"));
  EXPECT_EQ(cellText(added, 0, 9), QStringLiteral("3"));
  emit m_logic->updateDeviceStatus(4, 0);
  EXPECT_EQ(cellText(added, 0, 4), QString());
  EXPECT_EQ(cellText(added, 0, 9), QString());
  // A report queued before the drop does not bring the cells back, nor does
  // the device's record written again while it is offline (its info updated,
  // or the device added again).
  emit m_logic->updateOemDeviceStatusInfo(4);
  emit m_logic->updateDeviceInfo(stored(4));
  emit m_logic->deviceAdded(stored(4));
  EXPECT_EQ(cellText(added, 0, 4), QString());
  EXPECT_EQ(cellText(added, 0, 9), QString());
  // Two emissions match the two engine reports, both of which came while the device was offline:
  // watchers are told even when the cells stay empty.
  EXPECT_EQ(refreshed.count(), 2);
  // Online again, the record's update shows them.
  emit m_logic->updateDeviceStatus(4, 1);
  emit m_logic->updateDeviceInfo(stored(4));
  EXPECT_EQ(cellText(added, 0, 4), QStringLiteral("V5.1"));
  EXPECT_EQ(cellText(added, 0, 9), QStringLiteral("3"));
  emit m_logic->updateDeviceStatus(4, 0);
  // The engine's block is the engine's: it still holds the version.
  std::lock_guard lock(fakeEngine().mutex);
  EXPECT_STREQ(fakeEngine().oemBlocks[4].Version, "V5.1");
}

Kelm_LanDeviceInfo answer(const char* address, const char* serial, int vendor) {
  // Zeroed first, so the extra texts are empty unless a test fills them. The fixed MAC "aa:bb"
  // turns up again in the keys expected for vendors 8 and 9.
  Kelm_LanDeviceInfo info{};
  std::snprintf(info.IPAddress, sizeof info.IPAddress, "%s", address);
  std::snprintf(info.SerialNo, sizeof info.SerialNo, "%s", serial);
  std::snprintf(info.MAC, sizeof info.MAC, "aa:bb");
  info.TCPPort = 34567;
  info.Vendor = vendor;
  return info;
}

TEST_F(ListTest, SearchAnswersOfAddedDevicesAreNotListed) {
  addGroup(0);
  fakeEngine().addDevice(4, 0, 1, 0, 1);
  {
    std::lock_guard lock(fakeEngine().mutex);
    std::snprintf(fakeEngine().devices[4].Address, sizeof fakeEngine().devices[4].Address, "127.0.0.9");
  }
  emit m_logic->deviceAdded(stored(4));
  m_manager->onStartSearchDevice();
  // The serial differs from the added device's, so the address alone is enough to drop the answer,
  // and the search count stays at 0 too.
  emit m_logic->searchedOneDevice(answer("127.0.0.9", "OTHER", 0), 0);
  EXPECT_EQ(model(SearchDeviceList)->rowCount(), 0);
  EXPECT_EQ(CModelManager::deviceCount(0), 0);

  struct Case {
    int vendor;
    const char* key;
    const char* cloud;
    bool addressEditable;
  };
  // The vendor decides three things separately. The key is serial_serial for 1 and 5, serial_MAC
  // for 8 and 9, and empty for the rest. The cloud cell shows the serial for 0, 5, 8 and 9. The
  // address can be edited for 0, 8 and 9 only, so vendor 5 shows a serial but has a fixed address.
  const Case cases[] = {
      {0, "", "S0", true},
      {1, "S1_S1", "Not Available", false},
      {3, "", "Not Available", false},
      {5, "S5_S5", "S5", false},
      {8, "S8_aa:bb", "S8", true},
      {9, "S9_aa:bb", "S9", true},
      {2, "", "Not Available", false},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vendor);
    const QByteArray serial = "S" + QByteArray::number(c.vendor);
    // All seven answers come from the same address with different serials, and each still gets its
    // own row: an address is matched against the added devices, not against earlier answers.
    emit m_logic->searchedOneDevice(answer("127.0.1.1", serial.constData(), c.vendor), 0);
    QStandardItemModel* search = model(SearchDeviceList);
    // An assertion, because the lines below use search->item(row) without a null check.
    ASSERT_EQ(search->rowCount(), row + 1);
    EXPECT_EQ(search->item(row)->data(NameRole).toString(), QString::fromLatin1(c.key));
    EXPECT_EQ(cellText(search, row, 2), QString::fromLatin1(c.cloud));
    EXPECT_EQ(search->item(row, 3)->isEditable(), c.addressEditable);
    EXPECT_EQ(cellText(search, row, 4), QStringLiteral("Default Group"));
    ++row;
  }
  EXPECT_EQ(CModelManager::vendorName(3), QStringLiteral("DH"));
  EXPECT_EQ(CModelManager::vendorName(2), QString());
  // The count covers the seven listed answers; the one dropped at the start is not in it.
  EXPECT_EQ(CModelManager::deviceCount(0), row);
  m_manager->onStartSearchDevice();
  EXPECT_EQ(model(SearchDeviceList)->rowCount(), 0);
}

// The two texts after an answer's network words are the factory account of
// an IPv4 answer and the network of an IPv6 one: only the first may open the
// page's account initialisation. Only an IPv6 search's answers take their
// address from those texts.
TEST_F(ListTest, TheSearchModeChoosesTheAddressAndTheAccountTexts) {
  m_manager->onStartSearchDevice();
  Kelm_LanDeviceInfo v4 = answer("127.0.1.2", "F4", 0);
  std::snprintf(v4.ExtraText1, sizeof v4.ExtraText1, "rq7k2m9a");
  std::snprintf(v4.ExtraText2, sizeof v4.ExtraText2, "p4ss");
  emit m_logic->searchedOneDevice(v4, 0);
  // IPAddress is filled as well, so finding "::1" under AddressRole shows that mode 1 takes the
  // address from the extra texts instead.
  Kelm_LanDeviceInfo v6 = answer("127.0.1.3", "F6", 0);
  std::snprintf(v6.ExtraText1, sizeof v6.ExtraText1, "::1");
  std::snprintf(v6.ExtraText2, sizeof v6.ExtraText2, "::1");
  std::snprintf(v6.ExtraText3, sizeof v6.ExtraText3, "ffff:ffff:ffff:ffff::");
  emit m_logic->searchedOneDevice(v6, 1);
  QStandardItemModel* search = model(SearchDeviceList);
  ASSERT_EQ(search->rowCount(), 2);
  EXPECT_EQ(search->item(0)->data(SearchTextRole1).toString(), QStringLiteral("rq7k2m9a"));
  EXPECT_EQ(search->item(0)->data(SearchTextRole2).toString(), QStringLiteral("p4ss"));
  EXPECT_EQ(search->item(1)->data(AddressRole).toString(), QStringLiteral("::1"));
  EXPECT_EQ(search->item(1)->data(SearchTextRole1).toString(), QString());
  EXPECT_EQ(search->item(1)->data(SearchTextRole2).toString(), QString());

  // An ONVIF search (mode 2) answers with the IPv4 address.
  Kelm_LanDeviceInfo onvif = answer("127.0.1.4", "FO", 1);
  emit m_logic->searchedOneDevice(onvif, 2);
  ASSERT_EQ(search->rowCount(), 3);
  // The extra texts are empty here, so an address taken from them, as in mode 1, would come out
  // blank.
  EXPECT_EQ(search->item(2)->data(AddressRole).toString(), QStringLiteral("127.0.1.4"));
  EXPECT_EQ(cellText(search, 2, 1), QStringLiteral("127.0.1.4"));
}

TEST_F(ListTest, AlarmProcessedStatesCountOnce) {
  QStandardItemModel* alarms = model(AlarmInfoList);
  for (int row = 0; row < 2; ++row) {
    auto* state = new QStandardItem();
    // The state sits in column 1 under ProjectIdRole. Both rows start as true, so the first call
    // below is a real change for each of them.
    state->setData(true, ProjectIdRole);
    alarms->appendRow({new QStandardItem(QString::number(row + 1)), state});
  }
  QSignalSpy counts(m_manager, &CModelManager::updateUnprocessedAlarmNum);
  // Row -1 means every row: both become unprocessed and the count reaches 2.
  m_manager->onProcessSatusChanged(-1, false);
  EXPECT_EQ(m_manager->unprocessedAlarmCount(), 2);
  EXPECT_EQ(cellText(alarms, 1, 1), QStringLiteral("Unprocess"));
  EXPECT_EQ(alarms->item(1, 1)->background().color(), QColor(255, 0, 0));
  m_manager->onProcessSatusChanged(-1, true);
  EXPECT_EQ(m_manager->unprocessedAlarmCount(), 0);
  // One signal per call, not per row: two calls over two rows give two signals. The arguments are
  // the total number of alarms, then the unprocessed ones.
  ASSERT_EQ(counts.count(), 2);
  EXPECT_EQ(counts.last().at(0).toInt(), 2);
  EXPECT_EQ(counts.last().at(1).toInt(), 0);
  // Marking a row processed twice counts once.
  m_manager->onProcessSatusChanged(1, true);
  EXPECT_EQ(m_manager->unprocessedAlarmCount(), 0);
  EXPECT_EQ(alarms->item(1, 1)->background().color(), QColor(219, 221, 225));
  m_manager->onClearList();
  EXPECT_EQ(alarms->rowCount(), 0);
  EXPECT_EQ(counts.last().at(0).toInt(), 0);
}

Kelm_RecordPlanDevice plan(int device, int channel, int stream) {
  // RecordChannel counts from 0, so channel 3 is shown as "CH04". The address is the one later
  // expected in the recorder's tool tip.
  Kelm_RecordPlanDevice p{};
  p.DeviceID = device;
  p.RecordChannel = channel;
  p.StreamType = stream;
  std::snprintf(p.Address, sizeof p.Address, "127.0.0.5");
  return p;
}

TEST_F(ListTest, RecordPlanRowsPerChannelAndStream) {
  addGroup(0);
  addDevice(1, 0, 4, 0);
  addDevice(2, 0, 0, 0, kCameraDeviceType);
  // Four plans make two top-level rows. Recorder 1 gets a child for each channel and stream, in
  // order of arrival, so channel 2 comes after both rows of channel 3. Camera 2 gets no children,
  // and its stream is part of its own name.
  for (const auto& p : {plan(1, 3, 0), plan(1, 3, 1), plan(1, 2, 0), plan(2, 0, 0)})
    emit m_logic->RecordPlanDevAdded(p);
  QStandardItemModel* plans = model(RecordPlanDeviceList);
  ASSERT_EQ(plans->rowCount(), 2);
  // The plan list is not arranged by group, so -1 stands where the trees are given a group ID.
  QStandardItem* recorder = m_manager->findDeviceItem(RecordPlanDeviceList, 1, -1);
  ASSERT_EQ(recorder->rowCount(), 3);
  // Named as the trees and the live windows name them: the device by its
  // name (its address in the tool tip), its channels counted from 1.
  EXPECT_EQ(recorder->text(), QStringLiteral("device1"));
  EXPECT_EQ(recorder->toolTip(), QStringLiteral("127.0.0.5"));
  EXPECT_EQ(recorder->child(0)->text(), QStringLiteral("CH04-Main"));
  EXPECT_EQ(recorder->child(1)->text(), QStringLiteral("CH04-Sub"));
  EXPECT_EQ(m_manager->findDeviceItem(RecordPlanDeviceList, 2, -1)->text(), QStringLiteral("device2-Main"));
  // The pointer found earlier is used again after this, so connecting must update the recorder's
  // row in place rather than replace it.
  connectDevice(1);
  EXPECT_EQ(recorder->data(DeviceRole).toInt(), 1);
  EXPECT_TRUE(TreeIcons::shows(recorder, TreeIcon::DvrConnected));
  // Removing channel 3's main stream plan removes its sub stream row too.
  m_manager->onRemoveRecordPlanDevice(plan(1, 3, 0));
  ASSERT_EQ(recorder->rowCount(), 1);
  EXPECT_EQ(recorder->child(0)->text(), QStringLiteral("CH03-Main"));
  // The camera has no channel rows, so removing its plan removes its top-level row.
  m_manager->onRemoveRecordPlanDevice(plan(2, 0, 0));
  EXPECT_EQ(plans->rowCount(), 1);
  // The recorder's row goes with the rest, so the recorder pointer must not be used from here on.
  emit m_logic->ClearReocrdPlanListModel();
  EXPECT_EQ(plans->rowCount(), 0);
}

TEST_F(ListTest, ViewProjectsAreAppended) {
  emit m_logic->viewProjectAdded(7, QStringLiteral("Lobby"));
  QStandardItemModel* views = model(ViewProjectList);
  ASSERT_EQ(views->rowCount(), 1);
  EXPECT_EQ(views->item(0)->text(), QStringLiteral("Lobby"));
  // The alarm list keeps its processed state under this same role, so what ProjectIdRole holds
  // depends on the list.
  EXPECT_EQ(views->item(0)->data(ProjectIdRole).toInt(), 7);
  EXPECT_TRUE(TreeIcons::shows(views->item(0), TreeIcon::View));
}

}  // namespace
}  // namespace devicetreetest

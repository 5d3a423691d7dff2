/*
 * Puts the facade and model manager on a fake engine table whose calls read and write one shared
 * TvWallEngine under its mutex. SetUp clears that state and installs the table before the
 * singletons are made; TearDown removes them and puts empty services back. The device helpers
 * first change the fake engine under its lock, then release it and emit the facade's signal, so a
 * slot that asks the engine sees the new state. The remaining helpers build drag records and drive
 * popup menus from a timer.
 */
#include "TvWallFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <cstring>

#include "CGlobalLogic.h"
#include "FacadeServices.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ModelRoles.h"
#include "tvwall/DigitalChannelRecord.h"
#include "widgets/frames/DragFormats.h"
#include "widgets/messages/FancyMessageBox.h"

namespace tvwalltest {

namespace DCR = DigitalChannelRecord;

// One instance serves the whole process, because the table's lambdas capture nothing and need a
// fixed place to find their state. It outlives a test, so SetUp must reset it.
TvWallEngine& tvWallEngine() {
  static TvWallEngine engine;
  return engine;
}

namespace {

// Results start at 1, which the table treats as success; a test sets a negative one to make the
// call fail.
void resetEngine() {
  TvWallEngine& e = tvWallEngine();
  std::lock_guard lock(e.mutex);
  e.records.clear();
  e.readResult = 1;
  e.writeResult = 1;
  e.splitRecords.clear();
  e.splitRecordPlaces.clear();
  e.splitResult = 1;
  e.playing.clear();
}

EngineApi tvWallApi() {
  EngineApi api = facadetest::fakeEngineApi();
  api.GetLoginedUser = [](Kelm_UserInfo* user) {
    if (!user) return -1;
    std::memset(user, 0, sizeof *user);
    std::strcpy(user->Name, "admin");
    return 1;
  };
  api.GetDeviceConfig_V2 = [](int32_t device, int channel, int type, DIGIT_CHANNEL_CONFIG_INFO* out, int,
                              int) {
    // The call is recorded before its outcome is known, so a refused read shows up in the record
    // too.
    facadetest::fakeEngine().record(facadetest::callText("GetDeviceConfig_V2", device, channel, type));
    TvWallEngine& e = tvWallEngine();
    std::lock_guard lock(e.mutex);
    const auto found = e.records.find(device);
    // A negative readResult wins over a missing record: with -5 set, an unknown device also
    // answers -5, otherwise -1. In both cases out is left untouched.
    if (e.readResult < 0 || found == e.records.end()) return e.readResult < 0 ? e.readResult : -1;
    std::memcpy(out, found->second.data(), DCR::kSize);
    return e.readResult;
  };
  api.SetDeviceConfig_V2 = [](int32_t device, int channel, int type, const DIGIT_CHANNEL_CONFIG_INFO* in,
                              int) {
    facadetest::fakeEngine().record(facadetest::callText("SetDeviceConfig_V2", device, channel, type));
    TvWallEngine& e = tvWallEngine();
    std::lock_guard lock(e.mutex);
    // A refused write leaves the stored record as it was, so a test can check that nothing
    // changed.
    if (e.writeResult < 0) return e.writeResult;
    auto& stored = e.records[device];
    stored.assign(reinterpret_cast<const unsigned char*>(in),
                  reinterpret_cast<const unsigned char*>(in) + DCR::kSize);
    return e.writeResult;
  };
  api.SetDeviceConfigByFunction = [](int32_t device, int channel, int code, void* record, int sub, int count,
                                     const char*) {
    facadetest::fakeEngine().record(
        facadetest::callText("SetDeviceConfigByFunction", device, channel, code, sub, count));
    TvWallEngine& e = tvWallEngine();
    std::lock_guard lock(e.mutex);
    const auto* bytes = static_cast<const unsigned char*>(record);
    // The copy holds the bytes as they were at the call, and the address allows a look at them
    // later. The two lists share their index and are filled even when splitResult is a failure.
    // The address is not owned and is good only while the caller keeps its record.
    e.splitRecords.emplace_back(bytes, bytes + count);
    e.splitRecordPlaces.push_back(bytes);
    return e.splitResult;
  };
  api.GetPlayStatus = [](int window, int* state) {
    TvWallEngine& e = tvWallEngine();
    std::lock_guard lock(e.mutex);
    *state = e.playing.count(window) ? 1 : 0;
    return 1;
  };
  return api;
}

}  // namespace

void TvWallTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_home.isValid());
  CMainIni::reset();
  CMainIni::setAppDir(m_home.path());
  facadetest::fakeEngine().reset();
  resetEngine();
  FacadeServices services;
  services.engine = tvWallApi();
  CGlobalLogic::installServices(services);
  // Called for its effect: the model manager must exist before the group is announced, since a
  // signal reaches only receivers already connected.
  CModelManager::Instance();
  Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
  group.ID = 0;
  emit CGlobalLogic::Instance()->groupAdded(group);
  // The message box is shared by the process, so an earlier test's text would otherwise come back
  // from toast().
  FancyMessageBox::Instance()->clear();
}

void TvWallTest::TearDown() {
  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  // Empty services replace the fake table, so it does not stay installed for whatever test runs
  // next.
  CGlobalLogic::installServices(FacadeServices{});
  CMainIni::reset();
  WidgetTest::TearDown();
}

void TvWallTest::addDecoder(int id, int analog, int digital, bool online) {
  facadetest::fakeEngine().addDevice(id, 0, analog, digital, 3);
  std::vector<unsigned char> bytes(DCR::kSize, 0);
  // All kEntries entries are enabled, however many digital channels the decoder is given.
  for (int k = 0; k < DCR::kEntries; ++k) bytes[DCR::entryOffset(k) + DCR::kEnabled] = 1;
  {
    // The record is stored before deviceAdded goes out, so a slot that reads it at once finds it.
    std::lock_guard lock(tvWallEngine().mutex);
    tvWallEngine().records[id] = std::move(bytes);
  }
  Kelm_DeviceInfo d;
  {
    // The device is copied under the lock and announced after it: directly connected slots run
    // inside the emit and may call the fake engine, which takes the same mutex.
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    d = facadetest::fakeEngine().devices[id];
  }
  emit CGlobalLogic::Instance()->deviceAdded(d);
  if (online) connectDevice(id);
}

void TvWallTest::addSource(int id, int deviceType, int analog, const char* address, int port, bool online) {
  facadetest::fakeEngine().addDevice(id, 0, analog, 0, deviceType);
  Kelm_DeviceInfo d;
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    // The reference changes the engine's own entry, and d then takes a copy of the finished one
    // for the signal. The password differs by device, so id 12 gets "pw12".
    Kelm_DeviceInfo& stored = facadetest::fakeEngine().devices[id];
    std::snprintf(stored.Address, sizeof stored.Address, "%s", address);
    std::snprintf(stored.UserName, sizeof stored.UserName, "viewer");
    std::snprintf(stored.Password, sizeof stored.Password, "pw%d", id);
    stored.Port = port;
    d = stored;
  }
  emit CGlobalLogic::Instance()->deviceAdded(d);
  if (online) connectDevice(id);
}

void TvWallTest::connectDevice(int id) {
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().devices[id].LoginResult = 1;
    // The handle is derived from the id, so device 7 gets 107 and no two devices share one.
    facadetest::fakeEngine().devices[id].LoginHandle = 100 + id;
  }
  emit CGlobalLogic::Instance()->deviceConnected(id);
}

void TvWallTest::disconnectDevice(int id) {
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().devices[id].LoginResult = -1;
    facadetest::fakeEngine().devices[id].LoginHandle = 0;
  }
  emit CGlobalLogic::Instance()->deviceDisconected(id, 0);
}

// Returns a copy, so a test can look through it without holding the lock.
std::vector<unsigned char> TvWallTest::record(int decoder) {
  std::lock_guard lock(tvWallEngine().mutex);
  return tvWallEngine().records[decoder];
}

QString TvWallTest::toast() { return FancyMessageBox::Instance()->text(); }

// The data has no parent, so the caller owns it.
QMimeData* TvWallTest::itemDrag(const QList<ModelDragRecords::Roles>& records) {
  auto* data = new QMimeData;
  data->setData(QLatin1String(DragFormat::kItemList), ModelDragRecords::encode(records));
  return data;
}

ModelDragRecords::Roles TvWallTest::cameraRecord(int id) {
  return {{IdRole, id}, {ItemKindRole, int(DeviceItem)}, {TreeDeviceTypeRole, 2}, {TreeTypeRole, 4}};
}

// Here IdRole holds the channel number and DeviceRole the device, while in a device's record
// IdRole is the device: channelRecord(7, 2) has id 2 and device 7.
ModelDragRecords::Roles TvWallTest::channelRecord(int device, int channel) {
  return {{IdRole, channel}, {ItemKindRole, int(ChannelItem)}, {DeviceRole, device}, {TreeTypeRole, 4}};
}

ModelDragRecords::Roles TvWallTest::decoderRecord(int id, const QString& name) {
  return {{NameRole, name},
          {IdRole, id},
          {ItemKindRole, int(DeviceItem)},
          {TreeDeviceTypeRole, 3},
          {TreeTypeRole, int(DecoderDeviceTree)}};
}

// Call this before the menu opens. QMenu::exec blocks its caller but runs an event loop, and the
// timer fires inside that loop.
void TvWallTest::whenMenu(std::function<void(QMenu*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    // The timer stops before act runs, because act may run an event loop of its own and would be
    // called again. It is deleted later since this is its own timeout handler.
    poll->stop();
    poll->deleteLater();
    act(menu);
    if (menu->isVisible()) menu->close();
  });
  poll->start();
}

QStringList TvWallTest::menuTexts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* a : menu->actions())
    if (!a->isSeparator()) texts << a->text();
  return texts;
}

// The menu closes before the action runs, so a dialog the action opens does not compete with an
// open popup. Without a match nothing is triggered, and whenMenu closes the menu.
void TvWallTest::choose(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() != text) continue;
    menu->close();
    a->trigger();
    return;
  }
}

}  // namespace tvwalltest

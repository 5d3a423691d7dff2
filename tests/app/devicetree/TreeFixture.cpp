/*
 * Runs the real model manager and facade on a fake engine table whose answers come partly from the
 * shared fake engine and partly from the TreeEngine a test scripts. Setup clears both states,
 * installs the table and then creates the manager; teardown drops the singletons again so that
 * nothing reaches the next test. The helpers that add or change a group or device write the
 * engine's state first and emit the facade's signal second, since a slot may read the state back.
 * The remaining helpers find items in the models and send mouse events to views and menus.
 */
#include "TreeFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "CGlobalLogic.h"
#include "FacadeServices.h"
#include "core/pages/PageRegistry.h"
#include "core/services/CGlobalData.h"
#include "devicetree/CDeviceTree.h"
#include "devicetree/CModelManager.h"
#include "widgets/messages/FancyMessageBox.h"

namespace treetest {

// One object for the whole process, built on first use. SetUp assigns a fresh value to it instead
// of replacing it, so references to it stay valid.
TreeEngine& treeEngine() {
  static TreeEngine engine;
  return engine;
}

namespace {

// Starts from the common fake table and replaces only some entries. The lambdas capture nothing
// and ask treeEngine() on every call, so a result scripted in the middle of a test counts from the
// next call.
EngineApi treeEngineApi() {
  EngineApi api = facadetest::fakeEngineApi();
  api.GetLoginedUser = [](Kelm_UserInfo* user) {
    if (!user) return -1;
    std::memset(user, 0, sizeof *user);
    std::strcpy(user->Name, "admin");
    user->AccountType = treeEngine().accountType;
    return 1;
  };
  api.GetGroupInfo = [](int32_t id, Kelm_DeviceGroupInfo* info) {
    auto found = treeEngine().groups.find(id);
    if (found == treeEngine().groups.end() || !info) return -1;
    *info = Kelm_DefaultDeviceGroupInfo();
    info->ID = id;
    std::snprintf(info->Name, sizeof info->Name, "%s", found->second.c_str());
    return 1;
  };
  // On entry *count is the room in the array, on exit the number written. With three groups and
  // room for two, the two lowest IDs are written and 2 is returned, so a full array may mean there
  // are more.
  api.GetGroupList = [](Kelm_DeviceGroupInfo* groups, int* count) {
    int n = 0;
    for (const auto& [id, name] : treeEngine().groups) {
      if (n >= *count) break;
      groups[n] = Kelm_DefaultDeviceGroupInfo();
      groups[n].ID = id;
      std::snprintf(groups[n].Name, sizeof groups[n].Name, "%s", name.c_str());
      ++n;
    }
    *count = n;
    return n;
  };
  // The call is recorded even when it is refused. A scripted result of 0 leaves the name as it
  // was.
  api.EditGroup = [](int32_t id, const char* name) {
    facadetest::fakeEngine().record(facadetest::callText("EditGroup", id, name));
    if (treeEngine().editGroupResult != 0) treeEngine().groups[id] = name;
    return treeEngine().editGroupResult;
  };
  api.EditDevice = [](int32_t id, const Kelm_DeviceInfo* info) {
    facadetest::fakeEngine().record(
        facadetest::callText("EditDevice", id, static_cast<const char*>(info->Name)));
    // A negative result leaves the stored record alone; 0 and above replace it as a whole.
    if (treeEngine().editDeviceResult < 0) return treeEngine().editDeviceResult;
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().devices[id] = *info;
    return treeEngine().editDeviceResult;
  };
  api.AddDeviceByIP = [](const char* address, int port, const char* user, const char* password, int vendor,
                         const char* name, int32_t group, int a, int b, bool lan) {
    facadetest::fakeEngine().record(
        facadetest::callText("AddDeviceByIP", address, port, user, password, vendor, name, group, a, b, lan));
    // Each add uses up one scripted answer, and with none left the answer is 0. With 7 and -3
    // queued, the first add stores device 7, the second returns -3 and the third 0, both storing
    // nothing. No deviceAdded signal is sent from here.
    int result = 0;
    if (!treeEngine().addResults.empty()) {
      result = treeEngine().addResults.front();
      treeEngine().addResults.pop_front();
    }
    if (result > 0) {
      Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
      d.ID = result;
      d.GroupID = group;
      std::snprintf(d.Name, sizeof d.Name, "%s", name);
      std::snprintf(d.Address, sizeof d.Address, "%s", address);
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      facadetest::fakeEngine().devices[result] = d;
    }
    return result;
  };
  api.GetVendorCap = [] { return treeEngine().vendorCap; };
  return api;
}

}  // namespace

// The order matters: both states are cleared before the services go in, and the services go in
// before the manager is created. The manager has to exist before the first addGroup, because a
// signal with no receiver is lost.
void TreeTest::SetUp() {
  WidgetTest::SetUp();
  facadetest::fakeEngine().reset();
  treeEngine() = TreeEngine{};
  FacadeServices services;
  services.engine = treeEngineApi();
  CGlobalLogic::installServices(services);
  CModelManager::Instance();
  addGroup(0, "");
}

// The URL opener and the device tools are global and would outlive the test. The manager goes
// before the facade it works on, and the empty services are installed only after both are gone.
void TreeTest::TearDown() {
  CDeviceTree::setUrlOpener({});
  PageRegistry::instance().unregisterDeviceTool(DeviceToolId::NetworkDiagnosis);
  PageRegistry::instance().unregisterDeviceTool(DeviceToolId::Configuration);
  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  CGlobalLogic::installServices(FacadeServices{});
  WidgetTest::TearDown();
}

// The name is stored before the signal, so a slot that asks GetGroupInfo during the emit finds the
// group. Calling it again with a known ID overwrites the name and reports the group once more.
void TreeTest::addGroup(int id, const std::string& name) {
  treeEngine().groups[id] = name;
  Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
  group.ID = id;
  group.ParentID = 0;
  std::snprintf(group.Name, sizeof group.Name, "%s", name.c_str());
  emit CGlobalLogic::Instance()->groupAdded(group);
}

void TreeTest::addDevice(int id, int group, int analog, int digital, int deviceType, int vendor,
                         int loginType, const char* address) {
  facadetest::fakeEngine().addDevice(id, group, analog, digital, deviceType);
  // The record is copied under the lock and emitted after it is released. Slots can run inside the
  // emit and call back into the fake engine, which could then wait on a mutex still held here.
  Kelm_DeviceInfo record;
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    Kelm_DeviceInfo& d = facadetest::fakeEngine().devices[id];
    d.Vendor = vendor;
    d.LoginType = loginType;
    std::snprintf(d.Address, sizeof d.Address, "%s", address);
    record = d;
  }
  emit CGlobalLogic::Instance()->deviceAdded(record);
}

void TreeTest::connectDevice(int id) {
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().devices[id].LoginResult = 1;
  }
  emit CGlobalLogic::Instance()->deviceConnected(id);
}

void TreeTest::disconnectDevice(int id, int status) {
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    // The status is kept as the login result too, so the store and the signal tell the same story.
    facadetest::fakeEngine().devices[id].LoginResult = status;
  }
  emit CGlobalLogic::Instance()->deviceDisconected(id, status);
}

QStandardItemModel* TreeTest::model(int type) const { return CModelManager::Instance()->model(type); }

// The group comes from the device's own record because the lookup needs it. A channel is taken as
// the child row of that number, and a row that does not exist gives nullptr.
QStandardItem* TreeTest::item(int type, int deviceId, int channel) const {
  Kelm_DeviceInfo record{};
  CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record);
  QStandardItem* device = CModelManager::Instance()->findDeviceItem(type, deviceId, record.GroupID);
  if (!device || channel < 0) return device;
  return device->child(channel);
}

QStandardItem* TreeTest::groupItem(int type, int groupId) const {
  return CModelManager::Instance()->findGroupItem(type, groupId);
}

// Item views take mouse input on their viewport, so the position is in viewport coordinates, as
// centreOf returns it.
void TreeTest::click(QAbstractItemView* view, QPoint at, Qt::MouseButton button) {
  QTest::mousePress(view->viewport(), button, {}, at);
  QTest::mouseRelease(view->viewport(), button, {}, at);
}

void TreeTest::doubleClick(QAbstractItemView* view, QPoint at) {
  // As the window system delivers it: a click, then the second press as a
  // double click, then its release.
  click(view, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

// The item has to belong to the view's own model, since its index is used directly.
QPoint TreeTest::centreOf(QAbstractItemView* view, QStandardItem* item) {
  // Rows added or shown since the last layout are placed first.
  view->doItemsLayout();
  return view->visualRect(item->index()).center();
}

// Lists the menu's own actions only, not those of submenus: a checked "Main" becomes "Main*".
QStringList TreeTest::menuTexts(const QMenu* menu) {
  QStringList out;
  for (const QAction* action : menu->actions()) out << action->text() + (action->isChecked() ? "*" : "");
  return out;
}

// The text has to match in full; without a match nothing is clicked and the menu stays open.
void TreeTest::chooseEntry(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text)
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Call this before the right click: a context menu may block its caller in an event loop of its
// own, and the timer still fires inside that loop.
void TreeTest::whenMenu(std::function<void(QMenu*)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    // Stopped before act runs, because act may spin the event loop and the timer would call it a
    // second time.
    poll->stop();
    poll->deleteLater();
    act(menu);
    if (menu->isVisible()) menu->close();
  });
  poll->start(0);
}

}  // namespace treetest

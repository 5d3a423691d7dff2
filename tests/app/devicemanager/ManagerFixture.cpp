#include "ManagerFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <cstring>

#include "CGlobalLogic.h"
#include "FacadeServices.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicemanager/DeviceListImport.h"
#include "devicemanager/LocalInterface.h"
#include "devicetree/CModelManager.h"
#include "widgets/messages/FancyMessageBox.h"

namespace managertest {

ManagerEngine& managerEngine() {
  static ManagerEngine engine;
  return engine;
}

namespace {

using facadetest::callText;
using facadetest::fakeEngine;

int storeAdded(const char* name, const char* address, const char* cloud, int group, int vendor, int loginType,
               const char* user, const char* password, int port) {
  int result = 0;
  ManagerEngine& m = managerEngine();
  if (!m.addResults.empty()) {
    result = m.addResults.front();
    m.addResults.pop_front();
  } else {
    result = m.nextDeviceId++;
  }
  if (result <= 0) return result;
  Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
  d.ID = result;
  d.GroupID = group;
  d.Vendor = vendor;
  d.LoginType = loginType;
  d.Port = port;
  std::snprintf(d.Name, sizeof d.Name, "%s", name);
  std::snprintf(d.Address, sizeof d.Address, "%s", address);
  std::snprintf(d.CloudID, sizeof d.CloudID, "%s", cloud);
  std::snprintf(d.UserName, sizeof d.UserName, "%s", user);
  std::snprintf(d.Password, sizeof d.Password, "%s", password);
  std::lock_guard lock(fakeEngine().mutex);
  fakeEngine().devices[result] = d;
  return result;
}

EngineApi managerEngineApi() {
  EngineApi api = facadetest::fakeEngineApi();
  api.GetLoginedUser = [](Kelm_UserInfo* user) {
    if (!user) return -1;
    std::memset(user, 0, sizeof *user);
    std::strcpy(user->Name, "admin");
    user->AccountType = managerEngine().accountType;
    return 1;
  };
  api.GetGroupInfo = [](int32_t id, Kelm_DeviceGroupInfo* info) {
    auto found = managerEngine().groups.find(id);
    if (found == managerEngine().groups.end() || !info) return -1;
    *info = Kelm_DefaultDeviceGroupInfo();
    info->ID = id;
    std::snprintf(info->Name, sizeof info->Name, "%s", found->second.c_str());
    return 1;
  };
  api.GetGroupInfoByName = [](const char* name, Kelm_DeviceGroupInfo* info) {
    for (const auto& [id, n] : managerEngine().groups) {
      if (n != name) continue;
      *info = Kelm_DefaultDeviceGroupInfo();
      info->ID = id;
      std::snprintf(info->Name, sizeof info->Name, "%s", n.c_str());
      return 1;
    }
    return 0;
  };
  api.GetGroupList = [](Kelm_DeviceGroupInfo* groups, int* count) {
    int n = 0;
    for (const auto& [id, name] : managerEngine().groups) {
      if (n >= *count) break;
      groups[n] = Kelm_DefaultDeviceGroupInfo();
      groups[n].ID = id;
      std::snprintf(groups[n].Name, sizeof groups[n].Name, "%s", name.c_str());
      ++n;
    }
    *count = n;
    return n;
  };
  api.AddGroup = [](const char* name) {
    fakeEngine().record(callText("AddGroup", name));
    ManagerEngine& m = managerEngine();
    int id = m.addGroupResult;
    if (id == 0) id = m.groups.empty() ? 1 : m.groups.rbegin()->first + 1;
    if (id > 0) m.groups[id] = name;
    return id;
  };
  api.EditDevice = [](int32_t id, const Kelm_DeviceInfo* info) {
    fakeEngine().record(callText("EditDevice", id, static_cast<const char*>(info->Name),
                                 static_cast<const char*>(info->Address), info->Port, info->LoginType,
                                 static_cast<const char*>(info->CloudID), info->GroupID));
    if (managerEngine().editDeviceResult < 0) return managerEngine().editDeviceResult;
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().devices[id] = *info;
    return managerEngine().editDeviceResult;
  };
  api.RemoveDevice = [](int32_t id) {
    fakeEngine().record(callText("RemoveDevice", id));
    fakeEngine().holdRemoval(id);
    const auto scripted = managerEngine().removeResults.find(id);
    const int result = scripted == managerEngine().removeResults.end() ? 1 : scripted->second;
    if (result < 0) return result;
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().devices.erase(id);
    return result;
  };
  api.AddDeviceByIP = [](const char* address, int port, const char* user, const char* password, int vendor,
                         const char* name, int32_t group, int a, int b, bool lan) {
    fakeEngine().record(
        callText("AddDeviceByIP", address, port, user, password, vendor, name, group, a, b, lan));
    return storeAdded(name, address, "", group, vendor, 0, user, password, port);
  };
  api.AddDeviceByID = [](const char* key, const char* user, const char* password, int vendor,
                         const char* name, int32_t group) {
    fakeEngine().record(callText("AddDeviceByID", key, user, password, vendor, name, group));
    return storeAdded(name, "", key, group, vendor, 2, user, password, 34567);
  };
  api.AddDeviceByUUID = [](const char* uuid, const char* user, const char* password, int vendor,
                           const char* name, int32_t group) {
    fakeEngine().record(callText("AddDeviceByUUID", uuid, user, password, vendor, name, group));
    return storeAdded(name, "", uuid, group, vendor, 4, user, password, 34567);
  };
  api.GetVendorCap = [] { return managerEngine().vendorCap; };
  api.GetLanDeviceInfo = [](QString key, Kelm_LanDeviceInfo* info) {
    const auto found = managerEngine().lanCache.find(key.toStdString());
    if (found == managerEngine().lanCache.end()) return 0;
    *info = found->second;
    return 1;
  };
  api.ModifyDeviceIP = [](int32_t id, LanAddressConfig* config, int flag) {
    fakeEngine().record(callText("ModifyDeviceIP", id, flag));
    managerEngine().addressChanges.push_back({id, flag, *config});
    return 1;
  };
  api.ModifyIPWithoutLogin = [](const char* key, const char* address, int port, const char* mask,
                                const char* gateway, const char* user, const char* password) {
    fakeEngine().record(callText("ModifyIPWithoutLogin", key, address, port, mask, gateway, user, password));
    if (managerEngine().duringWithoutLogin) managerEngine().duringWithoutLogin();
    return managerEngine().withoutLoginResult;
  };
  api.SetDeviceConfig = [](int32_t device, int channel, int type, const void* record, int size) {
    fakeEngine().record(callText("SetDeviceConfig", device, channel, type, size));
    ManagerEngine::JsonWrite write{device, type, size, {}, 0, {}, {}, record};
    if (type == 373 && record) {
      const auto* block = static_cast<const RestorePasswordRequest*>(record);
      write.address = block->address;
      write.port = block->port;
      write.command = block->command;
      write.text = static_cast<const char*>(block->data);
    }
    managerEngine().jsonWrites.push_back(write);
    return 1;
  };
  api.StartDeviceBatchUpgrade = [](const char* path, int length, const int32_t* devices, int count) {
    std::string ids;
    for (int i = 0; i < count; ++i) {
      if (i) ids += ',';
      ids += std::to_string(devices[i]);
    }
    fakeEngine().record(callText("StartDeviceBatchUpgrade", path, length, ids.c_str(), count));
    return managerEngine().upgradeResult;
  };
  api.GetDeviceConfig = [](int32_t device, int channel, int type, void* record, int size, int flag) {
    fakeEngine().record(callText("GetDeviceConfig", device, channel, type, size, flag));
    std::string command;
    if (type == 372 && record) command = static_cast<const RestorePasswordRequest*>(record)->command;
    managerEngine().configReads.push_back({device, channel, type, size, record, command});
    return 1;
  };
  return api;
}

}  // namespace

void ManagerTest::SetUp() {
  WidgetTest::SetUp();
  facadetest::fakeEngine().reset();
  managerEngine() = ManagerEngine{};
  static QTemporaryDir data;
  m_dataDir = data.path();
  CMainIni::reset();
  CMainIni::setAppDir(m_dataDir);
  CMainIni::setLoginInfo("admin", QString(), 0);
  // A PC with one interface besides the loopback.
  LocalInterface::setSource([] {
    return QList<LocalInterface::Interface>{
        {"lo", "00:00:00:00:00:00", true, true, {{"127.0.0.1", "255.0.0.0"}}},
        {"eth0", "02:00:5e:10:20:30", true, false, {{"10.0.5.77", "255.255.255.0"}}}};
  });
  FacadeServices services;
  services.engine = managerEngineApi();
  CGlobalLogic::installServices(services);
  CModelManager::Instance();
  addGroup(0, "Default Group");
}

void ManagerTest::TearDown() {
  LocalInterface::setSource({});
  DeviceListImport::fileChooser() = DeviceListImport::FileChooser{};
  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  CGlobalLogic::installServices(FacadeServices{});
  CMainIni::reset();
  WidgetTest::TearDown();
}

void ManagerTest::addGroup(int id, const std::string& name) {
  managerEngine().groups[id] = name;
  Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
  group.ID = id;
  std::snprintf(group.Name, sizeof group.Name, "%s", name.c_str());
  emit CGlobalLogic::Instance()->groupAdded(group);
}

Kelm_DeviceInfo ManagerTest::addDevice(int id, const char* name, const char* address, int vendor,
                                       int loginType, const char* password) {
  facadetest::fakeEngine().addDevice(id, 0, 4, 0, 1);
  Kelm_DeviceInfo record;
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    Kelm_DeviceInfo& d = facadetest::fakeEngine().devices[id];
    d.Vendor = vendor;
    d.LoginType = loginType;
    d.Port = 34567;
    std::snprintf(d.Name, sizeof d.Name, "%s", name);
    std::snprintf(d.Address, sizeof d.Address, "%s", address);
    std::snprintf(d.UserName, sizeof d.UserName, "admin");
    std::snprintf(d.Password, sizeof d.Password, "%s", password);
    record = d;
  }
  emit CGlobalLogic::Instance()->deviceAdded(record);
  return record;
}

void ManagerTest::found(const char* address, const char* serial, const char* mac, int vendor,
                        const char* randomUser, const char* randomPassword, int port) {
  Kelm_LanDeviceInfo info{};
  std::snprintf(info.IPAddress, sizeof info.IPAddress, "%s", address);
  std::snprintf(info.SubMask, sizeof info.SubMask, "255.255.255.0");
  std::snprintf(info.Gateway, sizeof info.Gateway, "10.0.5.1");
  std::snprintf(info.SerialNo, sizeof info.SerialNo, "%s", serial);
  std::snprintf(info.MAC, sizeof info.MAC, "%s", mac);
  std::snprintf(info.ExtraText1, sizeof info.ExtraText1, "%s", randomUser);
  std::snprintf(info.ExtraText2, sizeof info.ExtraText2, "%s", randomPassword);
  info.TCPPort = port;
  info.Vendor = vendor;
  managerEngine().lanCache[std::string(serial) + "_" + mac] = info;
  emit CGlobalLogic::Instance()->searchedOneDevice(info, 0);
}

QAbstractButton* ManagerTest::button(QWidget* under, const QString& formName) {
  for (QAbstractButton* b : under->findChildren<QAbstractButton*>())
    if (b->accessibleName() == formName) return b;
  return nullptr;
}

QString ManagerTest::lastNotice() {
  FancyMessageBox* box = FancyMessageBox::Instance();
  return box ? box->text() : QString();
}

std::vector<std::string> ManagerTest::calls(const std::string& prefix) {
  return facadetest::fakeEngine().callsOf(prefix);
}

void ManagerTest::settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace managertest

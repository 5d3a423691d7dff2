// Users, devices, groups, view projects and the LAN search.
#include <algorithm>
#include <cstring>
#include <vector>

#include "CGlobalLogic.h"
#include "DeviceStoreReads.h"
#include "EventPayload.h"
#include "LogEntry.h"
#include "kelmbase/SerialWorker.h"

namespace {

// Most LAN search answers one search returns.
constexpr int kLanSearchCapacity = 1024;
// Login types that add a device by its address (IPv4 or domain, IPv6, LAN).
constexpr int kLoginByAddress = 0;
constexpr int kLoginByIpv6 = 5;
constexpr int kLoginFromLan = -1;
constexpr int kLoginByUuid = 4;
// A user added here is a local account of the ordinary kind.
constexpr int kLocalAccount = 0;
constexpr int kAddedUser = 1;

}  // namespace

int CGlobalLogic::checkUserExist(const QString& name) {
  return m_engine.CheckUserExist(name.toLocal8Bit().constData()) ? 1 : 0;
}

int CGlobalLogic::getLoginedUser(Kelm_UserInfo* info) { return m_engine.GetLoginedUser(info); }

int CGlobalLogic::getUserPower(int bit) { return m_engine.GetUserPower(bit); }

int CGlobalLogic::getLanDeviceInfo(const QString& key, Kelm_LanDeviceInfo* info) {
  return info ? m_engine.GetLanDeviceInfo(key, info) : -1;
}

int CGlobalLogic::getGroupList(Kelm_DeviceGroupInfo* groups, int* count) {
  return groups && count ? m_engine.GetGroupList(groups, count) : -1;
}

int CGlobalLogic::getGroupInfo(int groupId, Kelm_DeviceGroupInfo* info) {
  return info ? m_engine.GetGroupInfo(groupId, info) : -1;
}

int CGlobalLogic::getDeviceInfo(int deviceId, Kelm_DeviceInfo* info) {
  return info ? m_engine.GetDeviceInfo(deviceId, info) : -1;
}

int CGlobalLogic::getFirstDevice(Kelm_DeviceInfo* info, int value) {
  return m_engine.GetFirstDevice(info, value);
}

int CGlobalLogic::getNextDevice(Kelm_DeviceInfo* info, int value) {
  return m_engine.GetNextDevice(info, value);
}

int CGlobalLogic::getDeviceByID(const QString& cloudKey, Kelm_DeviceInfo* info) {
  return info ? m_engine.GetDeviceByID(cloudKey.toLocal8Bit().constData(), info) : -1;
}

int CGlobalLogic::getDeviceByIP(const QString& address, Kelm_DeviceInfo* info) {
  return info ? m_engine.GetDeviceByIP(address.toLocal8Bit().constData(), info) : -1;
}

int CGlobalLogic::getDeviceByCloudID(const QString& cloudId, Kelm_DeviceInfo* info) {
  return info ? m_engine.GetDeviceByCloudID(cloudId.toLocal8Bit().constData(), info) : -1;
}

int CGlobalLogic::getLocalDeviceList(int groupId, Kelm_DeviceInfo* devices, int* count) {
  return m_engine.GetLocalDeviceList(groupId, devices, count);
}

bool CGlobalLogic::deviceLogin(int deviceId) { return m_engine.DeviceLoginOrLogout(deviceId, true) != 0; }

bool CGlobalLogic::deviceLogout(int deviceId) { return m_engine.DeviceLoginOrLogout(deviceId, false) != 0; }

int CGlobalLogic::exportDevicesDB(const QString& folder) { return m_engine.ExportDevicesDB(folder); }

int CGlobalLogic::importDevicesDB(const QString& folder) { return m_engine.ImportDevicesDB(folder); }

int CGlobalLogic::addDeviceToUser(const QString& userName, int deviceId) {
  const QByteArray name = userName.toLocal8Bit();
  return m_engine.AddDeviceToUser(reinterpret_cast<intptr_t>(name.constData()), deviceId);
}

int CGlobalLogic::removeDeviceFromUser(const QString& userName, int deviceId) {
  const QByteArray name = userName.toLocal8Bit();
  return m_engine.RemoveDeviceFromUser(reinterpret_cast<intptr_t>(name.constData()), deviceId);
}

bool CGlobalLogic::removeViewProject(int projectId) { return m_engine.RemoveViewProject(projectId); }

int CGlobalLogic::userLogin(const QString& name, const QString& password, int loginType,
                            const QString& /*extra*/) {
  // The engine takes no fourth text (the cloud address comes from its own
  // settings), so nothing of it is passed.
  return m_engine.UserLogin(name.toLocal8Bit().constData(), password.toLocal8Bit().constData(), loginType, 0);
}

int CGlobalLogic::loadUsers() {
  Kelm_UserInfo user;
  std::memset(&user, 0, sizeof user);
  if (m_engine.GetFirstUser(&user) < 1) return 0;
  do { emit userAdded(user); } while (m_engine.GetNextUser(&user) > 0);
  return 1;
}

int CGlobalLogic::addUser(const QString& name, const QString& password, int rights) {
  const QByteArray n = name.toLocal8Bit();
  const QByteArray p = password.toLocal8Bit();
  const int result = m_engine.AddUser(n.constData(), p.constData(), rights);
  if (result > 0) {
    Kelm_UserInfo user;
    std::memset(&user, 0, sizeof user);
    user.ID = result;
    EventPayload::copyText(user.Name, n);
    EventPayload::copyText(user.Password, p);
    user.AccountType = kLocalAccount;
    user.Type = kAddedUser;
    user.Right = rights;
    emit userAdded(user);
  }
  return result;
}

int CGlobalLogic::editUser(const QString& name, const QString& newName, const QString& newPassword,
                           int rights) {
  return m_engine.EditUser(name.toLocal8Bit().constData(), newName.toLocal8Bit().constData(),
                           newPassword.toLocal8Bit().constData(), rights);
}

bool CGlobalLogic::removeUser(const QString& name) {
  // The store answers negative codes for a refusal (-8 no such user).
  return m_engine.RemoveUser(name.toLocal8Bit().constData()) > 0;
}

void CGlobalLogic::searchDevice(int mode, bool flag, int value) {
  std::vector<Kelm_LanDeviceInfo> found(kLanSearchCapacity);
  std::memset(found.data(), 0, found.size() * sizeof(Kelm_LanDeviceInfo));
  int count = kLanSearchCapacity;
  m_engine.SearchDevice(found.data(), &count, flag, mode, value);
  count = std::clamp(count, 0, kLanSearchCapacity);
  emit searchDeviceStarted();
  for (int i = 0; i < count; ++i) emit searchedOneDevice(found[size_t(i)], value);
  emit searchDeviceEnded();
}

int CGlobalLogic::availableChannelCount(int deviceId) {
  Kelm_DeviceInfo record;
  const int channels = channelCount(deviceId, &record);
  int online = 0;
  for (int channel = 0; channel < channels; ++channel) online += isChannelOnline(deviceId, channel) ? 1 : 0;
  return online;
}

int CGlobalLogic::addGroup(const QString& name) {
  const QByteArray n = name.toLocal8Bit();
  const int result = m_engine.AddGroup(n.constData());
  if (result > 0) {
    Kelm_DeviceGroupInfo group;
    std::memset(&group, 0, sizeof group);
    group.ID = result;
    EventPayload::copyText(group.Name, n);
    emit groupAdded(group);
  }
  return result;
}

void CGlobalLogic::removeGroup(int groupId) {
  m_removals->post([this, groupId] {
    if (!m_engine.RemoveGroup(groupId)) return;
    // Each answer is posted as its removal ends, so the device models see
    // every deviceRemoved before the groupRemoved, in the engine's order;
    // answers posted to a facade that went are dropped with it. A group
    // begun is removed whole, even while the facade stops: no device is left
    // stored in a group that is gone.
    for (const Kelm_DeviceInfo& device : DeviceStoreReads::groupDevices(*this, groupId)) {
      Kelm_DeviceInfo record;
      bool removed = false;
      removeFromEngine(device.ID, &record, &removed);
      if (!removed) continue;
      QMetaObject::invokeMethod(
          this, [this, record] { emit deviceRemoved(record); }, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        this, [this, groupId] { emit groupRemoved(groupId); }, Qt::QueuedConnection);
  });
}

int CGlobalLogic::editGroup(int groupId, const QString& name) {
  if (name.isNull()) return -1;
  const int result = m_engine.EditGroup(groupId, name.toLocal8Bit().constData());
  if (result <= 0) return result;
  for (const Kelm_DeviceInfo& device : DeviceStoreReads::groupDevices(*this, groupId))
    emit updateDeviceInfo(device);
  return result;
}

int CGlobalLogic::getGroupInfoByName(const QString& name, Kelm_DeviceGroupInfo* info) {
  return info ? m_engine.GetGroupInfoByName(name.toLocal8Bit().constData(), info) : -1;
}

int CGlobalLogic::addDevice(int groupId, int loginType, const QString& address, int port,
                            const QString& cloudId, const QString& user, const QString& password,
                            const QString& name, int kind, int extra1, int extra2, bool fromLan) {
  const QByteArray u = user.toLocal8Bit();
  const QByteArray p = password.toLocal8Bit();
  const QByteArray n = name.toLocal8Bit();
  int result = 0;
  if (loginType == kLoginByAddress || loginType == kLoginByIpv6 || loginType == kLoginFromLan) {
    result = m_engine.AddDeviceByIP(address.toLocal8Bit().constData(), port, u.constData(), p.constData(),
                                    kind, n.constData(), groupId, extra1, extra2, fromLan);
  } else if (loginType == kLoginByUuid) {
    result = m_engine.AddDeviceByUUID(cloudId.toLocal8Bit().constData(), u.constData(), p.constData(), kind,
                                      n.constData(), groupId);
  } else {
    result = m_engine.AddDeviceByID(cloudId.toLocal8Bit().constData(), u.constData(), p.constData(), kind,
                                    n.constData(), groupId);
  }
  if (result <= 0) return result;
  Kelm_DeviceInfo record;
  std::memset(&record, 0, sizeof record);
  const int read = m_engine.GetDeviceInfo(result, &record);
  if (read <= 0) return read;
  emit deviceAdded(record);
  return result;
}

int CGlobalLogic::editDevice(int deviceId, Kelm_DeviceInfo* info) {
  stopDevicePreview(deviceId);
  return m_engine.EditDevice(deviceId, info);
}

int CGlobalLogic::removeFromEngine(int deviceId, Kelm_DeviceInfo* record, bool* removed) {
  *removed = false;
  std::memset(record, 0, sizeof *record);
  const int read = m_engine.GetDeviceInfo(deviceId, record);
  if (read <= 0) return read;
  const int result = m_engine.RemoveDevice(deviceId);
  // The status block goes with the device.
  record->OemStatus = nullptr;
  *removed = result >= 0;
  return result;
}

int CGlobalLogic::removeDevice(int deviceId) {
  Kelm_DeviceInfo record;
  bool removed = false;
  const int result = removeFromEngine(deviceId, &record, &removed);
  if (removed) emit deviceRemoved(record);
  return result;
}

void CGlobalLogic::requestRemoveDevice(int deviceId) {
  m_removals->post([this, deviceId] {
    Kelm_DeviceInfo record;
    bool removed = false;
    const int result = removeFromEngine(deviceId, &record, &removed);
    // Posted to the facade: dropped with it if it goes first.
    QMetaObject::invokeMethod(
        this,
        [this, deviceId, result, record, removed] {
          if (removed) emit deviceRemoved(record);
          emit deviceRemoveFinished(deviceId, result);
        },
        Qt::QueuedConnection);
  });
}

int CGlobalLogic::loadDeviceList() {
  emit clearAddedDevice();
  for (const Kelm_DeviceGroupInfo& group : DeviceStoreReads::allGroups(*this)) {
    emit groupAdded(group);
    for (const Kelm_DeviceInfo& device : DeviceStoreReads::groupDevices(*this, group.ID))
      emit deviceAdded(device);
  }
  return 0;
}

int CGlobalLogic::loadViewProjects() {
  emit clearViewProjects();
  ViewProjectInfo project;
  std::memset(&project, 0, sizeof project);
  for (int r = m_engine.GetFirstViewProject(&project); r > 0; r = m_engine.GetNextViewProject(&project)) {
    emit viewProjectAdded(project.ProjectID, EventPayload::field(project.Name));
  }
  return 1;
}

int CGlobalLogic::createViewProject(const QString& name, int firstWindow, int windowCount) {
  const int result = m_engine.CreateViewProject(name.toLocal8Bit().constData(), firstWindow, windowCount);
  if (result > 0) {
    emit viewProjectAdded(result, name);
    const QString info = QStringLiteral("%1 : %2").arg(tr("View Name"), name);
    writeOperationLog(kLogSaveView, -1, -1, info.toLocal8Bit(), LogEntry::kFullInfo);
  }
  return result;
}

int CGlobalLogic::getViewProject(int projectId, ViewProjectInfo* info) {
  const int result = m_engine.GetViewProject(projectId, info);
  if (result > 0 && info) {
    const QString text = QStringLiteral("%1 : %2").arg(tr("View Name"), EventPayload::field(info->Name));
    writeOperationLog(kLogCallView, -1, -1, text.toLocal8Bit(), LogEntry::kShortInfo);
  }
  return result;
}

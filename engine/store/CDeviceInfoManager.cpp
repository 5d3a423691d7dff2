#include "store/CDeviceInfoManager.h"

#include <QDir>
#include <algorithm>
#include <cstring>

#include "KelmChannelCounts.h"
#include "kelmconf/PasswordCodec.h"
#include "kelmconf/PrivateFiles.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"

namespace {
const char* const kCreateDevices =
    "CREATE TABLE Devices (ID INTEGER PRIMARY KEY AUTOINCREMENT,GroupID INTEGER NOT NULL,Name VARCHAR(64) "
    "NOT "
    "NULL,Address VARCHAR(32),Port INTEGER NOT NULL,CloudID VARCHAR(64),MAC VARCHAR(32),UserName VARCHAR(64) "
    "NOT "
    "NULL,Password VARCHAR(256),AnalogChan INTEGER,DigitalChan INTEGER,AlarmChan INTEGER,DeviceType "
    "INTEGER,LoginType INTEGER NOT NULL,Vendor INTEGER,AlarmInputChan INTEGER)";
const char* const kCreateGroups =
    "CREATE TABLE Groups (ID INTEGER PRIMARY KEY AUTOINCREMENT,Name VARCHAR(64) NOT NULL)";

const char* const kDeviceColumns =
    "GroupID,Name,Address,Port,CloudID,MAC,UserName,Password,AnalogChan,DigitalChan,AlarmChan,DeviceType,"
    "LoginType,"
    "Vendor,AlarmInputChan";

// Cloud keys longer than this are refused (two 31-character parts and "_").
constexpr int kMaxCloudMacKeyLength = 35;
constexpr int kMaxCloudMacPart = 31;
// Stored password texts longer than this are not read (a 63-byte password
// needs 128 digits; the column is declared 256 wide).
constexpr int kMaxStoredPasswordDigits = 256;
// Device connection kinds of the device SDK's login handles.
constexpr int kVendorSdk = 0;
constexpr int kVendorSdkB = 8;
constexpr int kVendorSdkC = 9;
constexpr int kVendorSeven = 7;

std::mutex g_instanceMutex;
std::atomic<CDeviceInfoManager*> g_instance{nullptr};
std::atomic<int> g_accountKind{CDeviceInfoManager::Account_Local};

QVariantList deviceColumns(const Kelm_DeviceInfo& r) {
  return {r.GroupID,
          textValue(r.Name),
          textValue(r.Address),
          r.Port,
          textValue(r.CloudID),
          textValue(r.MAC),
          textValue(r.UserName),
          storedPassword(r.Password),
          r.AnalogChan,
          r.DigitalChan,
          r.AlarmChan,
          r.DeviceType,
          r.LoginType,
          r.Vendor,
          r.AlarmInputChan};
}

Kelm_DeviceInfo deviceFromRow(const QVariantList& row) {
  Kelm_DeviceInfo r;
  std::memset(&r, 0, sizeof(r));
  r.ID = row.value(0).toInt();
  r.GroupID = row.value(1).toInt();
  setField(r.Name, row.value(2));
  setField(r.Address, row.value(3));
  r.Port = row.value(4).toInt();
  setField(r.CloudID, row.value(5));
  setField(r.MAC, row.value(6));
  setField(r.UserName, row.value(7));
  const QByteArray stored = row.value(8).toString().toLatin1().left(kMaxStoredPasswordDigits);
  char password[KELM_NAME_LEN] = {};
  if (decryptPasswordHex(stored.constData(), password, sizeof(password), true))
    std::memcpy(r.Password, password, sizeof(password));
  std::memset(password, 0, sizeof(password));
  r.AnalogChan = row.value(9).toInt();
  r.DigitalChan = row.value(10).toInt();
  r.AlarmChan = row.value(11).toInt();
  r.DeviceType = row.value(12).toInt();
  r.LoginType = row.value(13).toInt();
  r.Vendor = row.value(14).toInt();
  r.AlarmInputChan = row.value(15).toInt();
  return r;
}

// Counts no login gives (another version wrote the row, a damaged backup came
// back) would make every reader build that many channels; such a row is
// refused and left in the file as it is.
bool countsRefused(const Kelm_DeviceInfo& r, int id, const char* what) {
  if (Kelm_ChannelCountsValid(r)) return false;
  storeErrorLog(QStringLiteral("%1 device %2 refused: channel counts %3 analog, %4 digital, outside 0..%5")
                    .arg(QLatin1String(what))
                    .arg(id)
                    .arg(r.AnalogChan)
                    .arg(r.DigitalChan)
                    .arg(KELM_MAX_CHANNELS_PER_KIND));
  return true;
}

bool copyOut(const Kelm_DeviceInfo* found, Kelm_DeviceInfo* out) {
  if (!found) return false;
  if (out) *out = *found;
  return true;
}
}  // namespace

CDeviceInfoManager* CDeviceInfoManager::Instance() {
  CDeviceInfoManager* s = g_instance.load(std::memory_order_acquire);
  if (s) return s;
  std::lock_guard lock(g_instanceMutex);
  s = g_instance.load(std::memory_order_relaxed);
  if (!s) {
    s = new CDeviceInfoManager();
    g_instance.store(s, std::memory_order_release);
  }
  return s;
}

CDeviceInfoManager* CDeviceInfoManager::current() { return g_instance.load(std::memory_order_acquire); }

void CDeviceInfoManager::UnInstance() {
  std::lock_guard lock(g_instanceMutex);
  delete g_instance.exchange(nullptr);
}

void CDeviceInfoManager::setAccountKind(int kind) { g_accountKind.store(kind); }
int CDeviceInfoManager::accountKind() { return g_accountKind.load(); }

CDeviceInfoManager::CDeviceInfoManager() : SqliteStore(QStringLiteral("devices"), QString()) {}

CDeviceInfoManager::~CDeviceInfoManager() {
  std::lock_guard lock(m_deviceMutex);
  m_devices.clear();
  for (auto& record : m_records) {
    delete record->OemStatus;
    record->OemStatus = nullptr;
  }
  m_records.clear();
}

void CDeviceInfoManager::openFor(const QString& userDataPath, int kind) {
  setAccountKind(kind);
  {
    std::lock_guard lock(m_deviceMutex);
    retireAllLocked();
  }
  {
    std::lock_guard lock(m_groupMutex);
    m_groups.clear();
    m_groupCursor.reset();
  }
  if (kind != Account_Local || userDataPath.isEmpty()) {
    reopen(QString());
    return;
  }
  PrivateFiles::makeFolder(userDataPath);
  const QString path = userDataPath + QStringLiteral("/devices.db");
  qCDebug(lcStore).noquote() << "CDeviceInfoManager::CreateTable  TablePath:" << path;
  reopen(path);
  if (!open()) {
    storeErrorLog(QStringLiteral("database devices open failed, last error = %1").arg(lastError()));
    return;
  }
  // Both fail harmlessly when the tables exist.
  execWrite(QLatin1String(kCreateDevices));
  execWrite(QLatin1String(kCreateGroups));
}

void CDeviceInfoManager::addDefaultGroupLocked() {
  Kelm_DeviceGroupInfo g = Kelm_DefaultDeviceGroupInfo();
  g.ID = kDefaultGroupId;
  std::strcpy(g.Name, kDefaultGroupName);
  m_groups[g.ID] = g;
}

bool CDeviceInfoManager::loadGroups() {
  if (accountKind() != Account_Local) return true;
  Rows rows;
  if (!select(QStringLiteral("SELECT ID,Name FROM Groups"), {}, rows)) {
    storeErrorLog(QStringLiteral("read all groups from db failed, select* from groups err"));
    return false;
  }
  std::map<int, Kelm_DeviceGroupInfo> loaded;
  for (const QVariantList& row : rows) {
    Kelm_DeviceGroupInfo g;
    std::memset(&g, 0, sizeof(g));
    g.ID = row.value(0).toInt();
    setField(g.Name, row.value(1));
    if (g.ID != kDefaultGroupId) loaded.emplace(g.ID, g);
  }
  // Joined to what the table holds, as the devices are: a group added while
  // the load ran stays.
  std::lock_guard lock(m_groupMutex);
  m_groups.merge(loaded);
  addDefaultGroupLocked();
  m_groupCursor.reset();
  return true;
}

bool CDeviceInfoManager::loadDevices() {
  if (accountKind() != Account_Local) return true;
  Rows rows;
  if (!select(QStringLiteral("SELECT ID,%1 FROM Devices").arg(QLatin1String(kDeviceColumns)), {}, rows)) {
    storeErrorLog(QStringLiteral("read all devices from db failed, select* from devices error"));
    return false;
  }
  storeErrorLog(QStringLiteral("real all devices from db, query size = %1").arg(rows.size()));
  // The load runs on its own thread after a login, while the operator may
  // already add devices: the rows join what the table holds instead of
  // replacing it, so a device added after the read above is not dropped.
  // A user switch empties the table first (openFor).
  std::lock_guard lock(m_deviceMutex);
  for (const QVariantList& row : rows) {
    const Kelm_DeviceInfo r = deviceFromRow(row);
    if (countsRefused(r, r.ID, "stored")) continue;
    if (!m_devices.count(r.ID)) m_devices[r.ID] = adoptLocked(r, 0);
  }
  return true;
}

Kelm_DeviceInfo* CDeviceInfoManager::adoptLocked(const Kelm_DeviceInfo& record, int refCount) {
  auto owned = std::make_unique<Kelm_DeviceInfo>(record);
  owned->RefCount = refCount;
  owned->Released = 0;
  owned->OemStatus = new OemDeviceStatusInfo();
  std::memset(owned->OemStatus, 0, sizeof(OemDeviceStatusInfo));
  Kelm_DeviceInfo* raw = owned.get();
  m_records.push_back(std::move(owned));
  return raw;
}

void CDeviceInfoManager::retireLocked(Kelm_DeviceInfo* record) {
  // The status block stays with the record until the store goes away: a
  // login still running writes the device's version through the address in
  // its copy, and a retired device's late write lands where nobody reads.
  record->Released = 1;
  --record->RefCount;
}

void CDeviceInfoManager::retireAllLocked() {
  for (auto& entry : m_devices) retireLocked(entry.second);
  m_devices.clear();
  m_deviceCursor.reset();
}

bool CDeviceInfoManager::insertDevice(Kelm_DeviceInfo* record) {
  if (!record || countsRefused(*record, record->ID, "new")) return false;
  storeErrorLog(QStringLiteral("database insert device, type = %1").arg(accountKind()));
  if (accountKind() != Account_Local) {
    std::lock_guard lock(m_deviceMutex);
    // A device the program adds has no id yet: the next free one, so it
    // never replaces device 0 or another added device.
    if (record->ID <= 0) record->ID = m_devices.empty() ? 1 : std::max(1, m_devices.rbegin()->first + 1);
    auto it = m_devices.find(record->ID);
    if (it != m_devices.end()) retireLocked(it->second);
    m_devices[record->ID] = adoptLocked(*record, 1);
    return true;
  }
  const auto id = insert(QStringLiteral("INSERT INTO Devices (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                             .arg(QLatin1String(kDeviceColumns)),
                         deviceColumns(*record));
  storeErrorLog(QStringLiteral("account local: database insert device, result = %1").arg(id ? 1 : 0));
  if (!id) return false;
  record->ID = int(*id);
  std::lock_guard lock(m_deviceMutex);
  m_devices[record->ID] = adoptLocked(*record, 1);
  return true;
}

bool CDeviceInfoManager::writeRow(const Kelm_DeviceInfo& record) {
  QVariantList values = deviceColumns(record);
  values.append(record.ID);
  return execWrite(
      QStringLiteral("UPDATE Devices SET GroupID=?,Name=?,Address=?,Port=?,CloudID=?,MAC=?,UserName=?,"
                     "Password=?,AnalogChan=?,DigitalChan=?,AlarmChan=?,DeviceType=?,LoginType=?,"
                     "Vendor=?,AlarmInputChan=? WHERE ID=?"),
      values);
}

bool CDeviceInfoManager::updateDevice(int deviceId, const Kelm_DeviceInfo& values, DeviceFields fields) {
  const bool stored = (fields & DeviceField::kStored) != 0;
  // Runtime fields live in memory only: they never wait for a row update.
  std::unique_lock<std::mutex> row;
  if (stored) row = std::unique_lock(m_rowMutex);
  Kelm_DeviceInfo after;
  {
    std::lock_guard lock(m_deviceMutex);
    auto it = m_devices.find(deviceId);
    if (it == m_devices.end()) return false;
    if ((fields & DeviceField::kChannels) && countsRefused(values, deviceId, "changed")) return false;
    applyDeviceFields(*it->second, values, fields);
    after = *it->second;
  }
  if (!stored || accountKind() != Account_Local) return true;
  return writeRow(after);
}

bool CDeviceInfoManager::saveDevice(int deviceId) {
  std::lock_guard row(m_rowMutex);
  Kelm_DeviceInfo now;
  if (!findDeviceById(deviceId, &now)) return false;
  return accountKind() != Account_Local || writeRow(now);
}

bool CDeviceInfoManager::removeDevice(int deviceId) {
  if (accountKind() == Account_Local &&
      !execWrite(QStringLiteral("DELETE FROM Devices WHERE ID=?"), {deviceId})) {
    storeErrorLog(QStringLiteral("delete device %1 failed: %2").arg(deviceId).arg(lastError()));
    return false;
  }
  std::lock_guard lock(m_deviceMutex);
  auto it = m_devices.find(deviceId);
  if (it != m_devices.end()) {
    retireLocked(it->second);
    m_devices.erase(it);
  }
  return true;
}

bool CDeviceInfoManager::insertGroup(Kelm_DeviceGroupInfo* record) {
  if (!record) return false;
  if (accountKind() != Account_Local) {
    std::lock_guard lock(m_groupMutex);
    m_groups[record->ID] = *record;
    return true;
  }
  const auto id = insert(QStringLiteral("INSERT INTO Groups (Name) VALUES (?)"), {textValue(record->Name)});
  if (!id) return false;
  record->ID = int(*id);
  std::lock_guard lock(m_groupMutex);
  m_groups[record->ID] = *record;
  return true;
}

bool CDeviceInfoManager::updateGroup(int groupId, const Kelm_DeviceGroupInfo* record) {
  if (!record) return false;
  {
    std::lock_guard lock(m_groupMutex);
    auto it = m_groups.find(groupId);
    if (it == m_groups.end()) return false;
    it->second = *record;
    it->second.ID = groupId;
  }
  if (accountKind() != Account_Local) return true;
  return execWrite(QStringLiteral("UPDATE Groups SET Name=? WHERE ID=?"), {textValue(record->Name), groupId});
}

bool CDeviceInfoManager::removeGroup(int groupId) {
  {
    std::lock_guard lock(m_groupMutex);
    if (!m_groups.count(groupId)) return false;
  }
  if (accountKind() == Account_Local &&
      !execWrite(QStringLiteral("DELETE FROM Groups WHERE ID=?"), {groupId})) {
    return false;
  }
  std::lock_guard lock(m_groupMutex);
  m_groups.erase(groupId);
  return true;
}

Kelm_DeviceInfo* CDeviceInfoManager::findLocked(const DeviceMatch& match) const {
  for (const auto& entry : m_devices) {
    if (match(*entry.second)) return entry.second;
  }
  return nullptr;
}

bool CDeviceInfoManager::findDevice(const DeviceMatch& match, Kelm_DeviceInfo* out) const {
  std::lock_guard lock(m_deviceMutex);
  return copyOut(findLocked(match), out);
}

bool CDeviceInfoManager::findDeviceById(int id, Kelm_DeviceInfo* out) const {
  std::lock_guard lock(m_deviceMutex);
  auto it = m_devices.find(id);
  return copyOut(it == m_devices.end() ? nullptr : it->second, out);
}

bool CDeviceInfoManager::oemStatus(int id, OemDeviceStatusInfo* out) const {
  std::lock_guard lock(m_deviceMutex);
  auto it = m_devices.find(id);
  if (it == m_devices.end() || !it->second->OemStatus) return false;
  if (out) *out = *it->second->OemStatus;
  return true;
}

bool CDeviceInfoManager::setOemStatus(int id, const OemDeviceStatusInfo& status) {
  std::lock_guard lock(m_deviceMutex);
  auto it = m_devices.find(id);
  if (it == m_devices.end() || !it->second->OemStatus) return false;
  *it->second->OemStatus = status;
  return true;
}

bool CDeviceInfoManager::findDeviceByName(const QString& name, Kelm_DeviceInfo* out) const {
  const QByteArray n = name.toUtf8();
  return findDevice([&](const Kelm_DeviceInfo& d) { return fieldOf(d.Name) == n; }, out);
}

bool CDeviceInfoManager::findDeviceByNameAndId(const QString& name, int id, Kelm_DeviceInfo* out) const {
  const QByteArray n = name.toUtf8();
  return findDevice([&](const Kelm_DeviceInfo& d) { return d.ID == id && fieldOf(d.Name) == n; }, out);
}

bool CDeviceInfoManager::findDeviceByAddress(const QString& address, Kelm_DeviceInfo* out) const {
  const QByteArray a = address.toUtf8();
  return findDevice([&](const Kelm_DeviceInfo& d) { return fieldOf(d.Address) == a; }, out);
}

bool CDeviceInfoManager::findDeviceByAddressPort(const QString& address, int port,
                                                 Kelm_DeviceInfo* out) const {
  const QByteArray a = address.toUtf8();
  return findDevice([&](const Kelm_DeviceInfo& d) { return d.Port == port && fieldOf(d.Address) == a; }, out);
}

bool CDeviceInfoManager::splitCloudMacKey(const QString& key, QByteArray& cloudId, QByteArray& mac) {
  const QByteArray k = key.toUtf8();
  if (k.size() > kMaxCloudMacKeyLength) return false;
  const qsizetype underscore = k.indexOf('_');
  if (underscore <= 0) return false;
  cloudId = k.left(underscore);
  // The MAC part ends at the first white space.
  QByteArray rest = k.mid(underscore + 1);
  qsizetype end = 0;
  while (end < rest.size() && !QChar::isSpace(uchar(rest[end]))) ++end;
  mac = rest.left(end);
  return !mac.isEmpty() && cloudId.size() <= kMaxCloudMacPart && mac.size() <= kMaxCloudMacPart;
}

bool CDeviceInfoManager::findDeviceByCloudMacKey(const QString& key, Kelm_DeviceInfo* out) const {
  QByteArray cloudId, mac;
  if (!splitCloudMacKey(key, cloudId, mac)) return false;
  return findDevice(
      [&](const Kelm_DeviceInfo& d) { return fieldOf(d.CloudID) == cloudId && fieldOf(d.MAC) == mac; }, out);
}

bool CDeviceInfoManager::findDeviceByCloudId(const QString& cloudId, Kelm_DeviceInfo* out) const {
  const QByteArray c = cloudId.toUtf8();
  return findDevice([&](const Kelm_DeviceInfo& d) { return fieldOf(d.CloudID) == c; }, out);
}

bool CDeviceInfoManager::findDeviceByLoginHandle(int handle, Kelm_DeviceInfo* out) const {
  return findDevice(
      [&](const Kelm_DeviceInfo& d) {
        return d.LoginHandle == handle &&
               (d.Vendor == kVendorSdk || d.Vendor == kVendorSdkB || d.Vendor == kVendorSdkC);
      },
      out);
}

bool CDeviceInfoManager::findDeviceByLoginHandleVendor7(int handle, Kelm_DeviceInfo* out) const {
  return findDevice(
      [&](const Kelm_DeviceInfo& d) { return d.LoginHandle == handle && d.Vendor == kVendorSeven; }, out);
}

bool CDeviceInfoManager::findDeviceByAnyLoginHandle(int handle, Kelm_DeviceInfo* out) const {
  return findDevice([&](const Kelm_DeviceInfo& d) { return d.LoginHandle == handle; }, out);
}

bool CDeviceInfoManager::findDeviceByUpgradeHandle(int handle, Kelm_DeviceInfo* out) const {
  return findDevice([&](const Kelm_DeviceInfo& d) { return d.UpgradeHandle == handle; }, out);
}

bool CDeviceInfoManager::deviceAt(int index, Kelm_DeviceInfo* out) const {
  std::lock_guard lock(m_deviceMutex);
  if (index < 0 || index >= int(m_devices.size())) return false;
  auto it = m_devices.begin();
  std::advance(it, index);
  return copyOut(it->second, out);
}

bool CDeviceInfoManager::firstDevice(Kelm_DeviceInfo* out) {
  std::lock_guard lock(m_deviceMutex);
  storeErrorLog(QStringLiteral("Get first device info, device count = %1").arg(m_devices.size()));
  m_deviceCursor.reset();
  return nextDeviceLocked(out);
}

bool CDeviceInfoManager::nextDevice(Kelm_DeviceInfo* out) {
  std::lock_guard lock(m_deviceMutex);
  return nextDeviceLocked(out);
}

bool CDeviceInfoManager::nextDeviceLocked(Kelm_DeviceInfo* out) {
  auto it = m_deviceCursor ? m_devices.upper_bound(*m_deviceCursor) : m_devices.begin();
  if (it == m_devices.end()) return false;
  m_deviceCursor = it->first;
  return copyOut(it->second, out);
}

std::vector<Kelm_DeviceInfo> CDeviceInfoManager::devices() const {
  std::lock_guard lock(m_deviceMutex);
  std::vector<Kelm_DeviceInfo> out;
  out.reserve(m_devices.size());
  for (const auto& entry : m_devices) out.push_back(*entry.second);
  return out;
}

int CDeviceInfoManager::deviceCount() const {
  std::lock_guard lock(m_deviceMutex);
  return int(m_devices.size());
}

bool CDeviceInfoManager::findGroupById(int id, Kelm_DeviceGroupInfo* out) const {
  std::lock_guard lock(m_groupMutex);
  auto it = m_groups.find(id);
  if (it == m_groups.end()) return false;
  if (out) *out = it->second;
  return true;
}

bool CDeviceInfoManager::findGroupByName(const char* name, Kelm_DeviceGroupInfo* out) const {
  if (!name) return false;
  const QByteArray n(name);
  std::lock_guard lock(m_groupMutex);
  for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it) {
    if (fieldOf(it->second.Name) == n) {
      if (out) *out = it->second;
      return true;
    }
  }
  return false;
}

bool CDeviceInfoManager::firstGroup(Kelm_DeviceGroupInfo* out) {
  std::lock_guard lock(m_groupMutex);
  m_groupCursor.reset();
  return nextGroupLocked(out);
}

bool CDeviceInfoManager::nextGroup(Kelm_DeviceGroupInfo* out) {
  std::lock_guard lock(m_groupMutex);
  return nextGroupLocked(out);
}

bool CDeviceInfoManager::nextGroupLocked(Kelm_DeviceGroupInfo* out) {
  auto it = m_groupCursor ? m_groups.upper_bound(*m_groupCursor) : m_groups.begin();
  if (it == m_groups.end()) return false;
  m_groupCursor = it->first;
  if (out) *out = it->second;
  return true;
}

std::vector<Kelm_DeviceGroupInfo> CDeviceInfoManager::groups() const {
  std::lock_guard lock(m_groupMutex);
  std::vector<Kelm_DeviceGroupInfo> out;
  for (const auto& entry : m_groups) out.push_back(entry.second);
  return out;
}

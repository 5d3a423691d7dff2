#include "store/CRecordPlanManager.h"

#include <QDir>
#include <algorithm>
#include <cstring>

#include "kelmconf/PasswordCodec.h"
#include "kelmconf/PrivateFiles.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"
#include "store/StoreSchema.h"

namespace {
kelmbase::ExplicitSingleton<CRecordPlanManager> g_store;

// Account kind of a local user (Kelm_UserInfo::AccountType).
constexpr int kAccountLocal = 0;

const char* const kCreateDevices =
    "CREATE TABLE Devices (ID INTEGER PRIMARY KEY AUTOINCREMENT,DeviceID  INTEGER NOT NULL,Name VARCHAR(64) "
    "NOT "
    "NULL,Address VARCHAR(64),Port INTEGER NOT NULL,CloudID VARCHAR(64),MAC VARCHAR(32),UserName VARCHAR(64) "
    "NOT "
    "NULL,Password VARCHAR(64),RecordChannel INTEGER NOT NULL,ChannelName VARCHAR(64),StreamType "
    "INTEGER,DeviceType INTEGER,LoginType INTEGER NOT NULL,VendorType INTEGER,RecordLen "
    "INTEGER,AlarmRecordLen "
    "INTEGER,RecordMode INTEGER,RecordType INTEGER)";
const char* const kCreateTime =
    "CREATE TABLE Time (ID INTEGER PRIMARY KEY AUTOINCREMENT,DeviceID  INTEGER NOT NULL,Channel  INTEGER NOT "
    "NULL,WeekDay INTEGER NOT NULL,PeriodNum INTEGER NOT NULL,RecordType_0 INTEGER NOT NULL,StartTime_0 "
    "INTEGER "
    "NOT NULL,EndTime_0 INTEGER NOT NULL,RecordType_1 INTEGER NOT NULL,StartTime_1 INTEGER NOT "
    "NULL,EndTime_1 "
    "INTEGER NOT NULL,RecordType_2 INTEGER NOT NULL,StartTime_2 INTEGER NOT NULL,EndTime_2 INTEGER NOT "
    "NULL,RecordType_3 INTEGER NOT NULL,StartTime_3 INTEGER NOT NULL,EndTime_3 INTEGER NOT NULL,RecordType_4 "
    "INTEGER NOT NULL,StartTime_4 INTEGER NOT NULL,EndTime_4 INTEGER NOT NULL,RecordType_5 INTEGER NOT "
    "NULL,StartTime_5 INTEGER NOT NULL,EndTime_5 INTEGER NOT NULL)";
const char* const kTimeIndex = "CREATE INDEX IF NOT EXISTS TimeChannel ON Time (DeviceID, Channel, WeekDay)";

// The slot's columns after ID, in the order slotValues() gives them.
const char* const kSlotColumns =
    "DeviceID,Name,Address,Port,CloudID,MAC,UserName,Password,RecordChannel,ChannelName,StreamType,"
    "DeviceType,"
    "LoginType,VendorType,RecordLen,AlarmRecordLen,RecordMode,RecordType";

QStringList slotColumnNames() {
  return QStringLiteral("ID,%1").arg(QLatin1String(kSlotColumns)).split(QLatin1Char(','));
}

QStringList periodColumnNames() {
  QStringList names;
  for (int i = 0; i < KELM_PLAN_PERIODS; ++i)
    names << QStringLiteral("RecordType_%1").arg(i) << QStringLiteral("StartTime_%1").arg(i)
          << QStringLiteral("EndTime_%1").arg(i);
  return names;
}

QStringList timeColumnNames() {
  return QStringList{"ID", "DeviceID", "Channel", "WeekDay", "PeriodNum"} + periodColumnNames();
}

// A stored password longer than this is not read (63 bytes need 128 digits).
constexpr int kMaxStoredPasswordDigits = 256;

QVariantList slotValues(const Kelm_RecordPlanDevice& r) {
  return {r.DeviceID,
          textValue(r.Name),
          textValue(r.Address),
          r.Port,
          textValue(r.CloudID),
          textValue(r.MAC),
          textValue(r.UserName),
          storedPassword(r.Password),
          r.RecordChannel,
          textValue(r.ChannelName),
          r.StreamType,
          r.DeviceType,
          r.LoginType,
          r.VendorType,
          r.RecordLen,
          r.AlarmRecordLen,
          r.RecordMode,
          r.RecordType};
}

Kelm_RecordPlanDevice slotFromRow(const QVariantList& row) {
  Kelm_RecordPlanDevice r;
  std::memset(&r, 0, sizeof r);
  r.ID = row.value(0).toInt();
  r.DeviceID = row.value(1).toInt();
  setField(r.Name, row.value(2));
  setField(r.Address, row.value(3));
  r.Port = row.value(4).toInt();
  setField(r.CloudID, row.value(5));
  setField(r.MAC, row.value(6));
  setField(r.UserName, row.value(7));
  // A text that does not decode leaves the password empty.
  const QByteArray stored = row.value(8).toString().toLatin1().left(kMaxStoredPasswordDigits);
  decryptPasswordHex(stored.constData(), r.Password, sizeof r.Password, true);
  r.RecordChannel = row.value(9).toInt();
  setField(r.ChannelName, row.value(10));
  r.StreamType = row.value(11).toInt();
  r.DeviceType = row.value(12).toInt();
  r.LoginType = row.value(13).toInt();
  r.VendorType = row.value(14).toInt();
  r.RecordLen = row.value(15).toInt();
  r.AlarmRecordLen = row.value(16).toInt();
  r.RecordMode = row.value(17).toInt();
  r.RecordType = row.value(18).toInt();
  return r;
}

Kelm_RecordPlanDevice freeSlotRecord(int slot) {
  Kelm_RecordPlanDevice r;
  std::memset(&r, 0, sizeof r);
  r.ID = slot;
  r.DeviceID = -1;
  r.RecordChannel = -1;
  return r;
}

bool inUse(const Kelm_RecordPlanDevice& r) { return !(r.DeviceID == -1 && r.RecordChannel == -1); }

QVariantList dayValues(const Kelm_RecordPlanDay& day) {
  QVariantList v{day.PeriodNum};
  for (const Kelm_RecordPlanPeriod& p : day.Periods) v << p.RecordType << p.StartTime << p.EndTime;
  return v;
}

// Reads PeriodNum and the periods from a row of "SELECT DeviceID,Channel,
// WeekDay,PeriodNum,<periods>".
constexpr int kPeriodNumColumn = 3;
void setDay(Kelm_RecordPlanDay& day, const QVariantList& row) {
  int c = kPeriodNumColumn;
  day.PeriodNum = row.value(c++).toInt();
  for (Kelm_RecordPlanPeriod& p : day.Periods) {
    p.RecordType = row.value(c++).toInt();
    p.StartTime = row.value(c++).toInt();
    p.EndTime = row.value(c++).toInt();
  }
}

QString timeSelect() {
  return QStringLiteral("SELECT DeviceID,Channel,WeekDay,PeriodNum,%1 FROM Time")
      .arg(periodColumnNames().join(QLatin1Char(',')));
}
}  // namespace

CRecordPlanManager* CRecordPlanManager::Instance() {
  return g_store.instance([] { return new CRecordPlanManager(); });
}
CRecordPlanManager* CRecordPlanManager::current() { return g_store.current(); }
CRecordPlanManager::Lease CRecordPlanManager::lease() { return g_store.lease(); }
void CRecordPlanManager::UnInstance() { g_store.release(); }

CRecordPlanManager::CRecordPlanManager() : SqliteStore(QStringLiteral("recordplan"), QString()) {}

void CRecordPlanManager::openFor(const QString& userDataPath, int accountKind) {
  {
    std::lock_guard lock(m_slotMutex);
    m_slots.clear();
  }
  {
    std::lock_guard lock(m_weekMutex);
    m_weekPlans.clear();
  }
  if (userDataPath.isEmpty()) {
    reopen(QString());
    return;
  }
  if (accountKind != kAccountLocal) {
    storeErrorLog(QStringLiteral("Create recordplan table failed, account type is not Account_Local"));
    refuse(QStringLiteral("record plans are kept for local accounts only"), false);
    return;
  }
  PrivateFiles::makeFolder(userDataPath);
  reopen(userDataPath + QStringLiteral("/recordplan.db"));
  StoreSchema::prepare(*this, QStringLiteral("recordplan"),
                       {{QStringLiteral("Devices"), QLatin1String(kCreateDevices), slotColumnNames()},
                        {QStringLiteral("Time"), QLatin1String(kCreateTime), timeColumnNames()}},
                       {QLatin1String(kTimeIndex)});
}

// ---- Plan channels ---------------------------------------------------------------

bool CRecordPlanManager::readAllDevices() {
  Rows rows;
  // Only the first slots count: the program offers no more.
  if (!select(
          QStringLiteral("SELECT ID,%1 FROM Devices ORDER BY ID LIMIT ?").arg(QLatin1String(kSlotColumns)),
          {kMaxSlots}, rows)) {
    storeErrorLog(QStringLiteral("database insert device failed, select* from devices"));
    std::lock_guard lock(m_slotMutex);
    m_slots.clear();
    return false;
  }
  std::map<int, Kelm_RecordPlanDevice> loaded;
  for (const QVariantList& row : rows) {
    const Kelm_RecordPlanDevice r = slotFromRow(row);
    loaded[r.ID] = r;
  }
  std::lock_guard lock(m_slotMutex);
  m_slots.swap(loaded);
  return true;
}

int CRecordPlanManager::freeSlot() const {
  std::lock_guard lock(m_slotMutex);
  for (const auto& [slot, r] : m_slots)
    if (!inUse(r)) return slot;
  return 0;
}

bool CRecordPlanManager::writeSlot(const Kelm_RecordPlanDevice& record) {
  QVariantList values = slotValues(record);
  values << record.ID;
  if (!transaction(
          {{QStringLiteral("UPDATE Devices SET %1 = ? WHERE ID = ?")
                .arg(QString(QLatin1String(kSlotColumns)).replace(QLatin1Char(','), QStringLiteral(" = ?,"))),
            values, 1}})) {
    storeErrorLog(QStringLiteral("record plan slot %1 was not written: %2").arg(record.ID).arg(lastError()));
    return false;
  }
  std::lock_guard lock(m_slotMutex);
  m_slots[record.ID] = record;
  return true;
}

bool CRecordPlanManager::savePlanChannel(Kelm_RecordPlanDevice& record) {
  if (record.ID > 0) {
    Rows rows;
    if (!select(QStringLiteral("SELECT ID FROM Devices WHERE ID = ?"), {record.ID}, rows)) {
      storeErrorLog(QStringLiteral("database insert device failed, select* from devices"));
      return false;
    }
    if (!rows.isEmpty()) return writeSlot(record);
  }
  if (const int slot = freeSlot()) {
    record.ID = slot;
    return writeSlot(record);
  }
  Rows count;
  if (!select(QStringLiteral("SELECT COUNT(*) FROM Devices"), {}, count) || count.isEmpty()) return false;
  if (count[0].value(0).toInt() >= kMaxSlots) {
    storeErrorLog(QStringLiteral("record plan: every one of the %1 slots is in use").arg(kMaxSlots));
    return false;
  }
  const auto id = insert(QStringLiteral("INSERT INTO Devices (%1) VALUES (%2)")
                             .arg(QLatin1String(kSlotColumns),
                                  QStringList(slotValues(record).size(), QStringLiteral("?")).join(',')),
                         slotValues(record));
  storeErrorLog(QStringLiteral("database insert device, result = %1").arg(id ? 1 : 0));
  if (!id) return false;
  record.ID = int(*id);
  std::lock_guard lock(m_slotMutex);
  m_slots[record.ID] = record;
  return true;
}

bool CRecordPlanManager::freeSlotOf(int slot) { return writeSlot(freeSlotRecord(slot)); }

bool CRecordPlanManager::removePlanChannel(const Kelm_RecordPlanDevice& record) {
  std::vector<int> matching;
  {
    std::lock_guard lock(m_slotMutex);
    for (const auto& [slot, r] : m_slots)
      if (r.ID == record.ID && r.DeviceID == record.DeviceID && r.RecordChannel == record.RecordChannel)
        matching.push_back(slot);
  }
  bool ok = true;
  for (int slot : matching) ok = freeSlotOf(slot) && ok;
  return ok;
}

bool CRecordPlanManager::removePlanChannelsOf(int deviceId) {
  std::vector<std::pair<int, int>> matching;  // slot, channel
  {
    std::lock_guard lock(m_slotMutex);
    for (const auto& [slot, r] : m_slots)
      if (r.DeviceID == deviceId) matching.emplace_back(slot, r.RecordChannel);
  }
  bool ok = true;
  for (const auto& [slot, channel] : matching) {
    ok = freeSlotOf(slot) && ok;
    ok = removeWeekPlan(deviceId, channel) && ok;
  }
  return ok;
}

int CRecordPlanManager::allPlanChannels(Kelm_RecordPlanDevice* out, int capacity) const {
  if (!out || capacity <= 0) return 0;
  std::lock_guard lock(m_slotMutex);
  int n = 0;
  for (const auto& [slot, r] : m_slots) {
    if (n >= capacity || n >= kMaxSlots) break;
    if (r.DeviceID > 0) out[n++] = r;
  }
  return n;
}

std::vector<Kelm_RecordPlanDevice> CRecordPlanManager::planChannels() const {
  std::vector<Kelm_RecordPlanDevice> list;
  std::lock_guard lock(m_slotMutex);
  for (const auto& [slot, r] : m_slots)
    if (r.DeviceID > 0) list.push_back(r);
  return list;
}

bool CRecordPlanManager::isPlanDevice(int deviceId, int source) {
  if (source == kFromFile) {
    Rows rows;
    if (!select(QStringLiteral("SELECT ID FROM Devices WHERE DeviceID = ? LIMIT 1"), {deviceId}, rows)) {
      storeErrorLog(QStringLiteral("database insert device failed, select* from devices"));
      return false;
    }
    return !rows.isEmpty();
  }
  if (source != kFromMemory) return false;
  std::lock_guard lock(m_slotMutex);
  for (const auto& [slot, r] : m_slots)
    if (r.DeviceID == deviceId) return true;
  return false;
}

int CRecordPlanManager::slotOf(int deviceId, int channel, int source) {
  if (source == kFromFile) {
    Rows rows;
    if (!select(QStringLiteral(
                    "SELECT ID FROM Devices WHERE DeviceID = ? AND RecordChannel = ? ORDER BY ID LIMIT 1"),
                {deviceId, channel}, rows)) {
      storeErrorLog(QStringLiteral("database insert device failed, select* from devices"));
      return 0;
    }
    return rows.isEmpty() ? 0 : rows[0].value(0).toInt();
  }
  if (source != kFromMemory) return 0;
  std::lock_guard lock(m_slotMutex);
  for (const auto& [slot, r] : m_slots)
    if (r.DeviceID == deviceId && r.RecordChannel == channel) return slot;
  return 0;
}

bool CRecordPlanManager::isSubStream(int deviceId, int channel) const {
  std::lock_guard lock(m_slotMutex);
  bool sub = false;
  for (const auto& [slot, r] : m_slots)
    if (r.DeviceID == deviceId && r.RecordChannel == channel) sub = r.StreamType > 0;
  return sub;
}

// ---- Week plans ---------------------------------------------------------------------

bool CRecordPlanManager::saveWeekPlan(const Kelm_RecordPlanTime& plan) {
  Rows rows;
  if (!select(QStringLiteral("SELECT WeekDay FROM Time WHERE DeviceID = ? AND Channel = ?"),
              {plan.DeviceID, plan.Channel}, rows)) {
    qCWarning(lcStore).noquote() << "CRecordPlanManager::saveWeekPlan:" << lastError();
    return false;
  }
  bool present[kDaysPerWeek] = {};
  for (const QVariantList& row : rows) {
    const int d = row.value(0).toInt();
    if (d >= 0 && d < kDaysPerWeek) present[d] = true;
  }
  const QStringList periods = periodColumnNames();
  const QString update = QStringLiteral(
                             "UPDATE Time SET PeriodNum = ?,%1 = ? WHERE DeviceID = ? AND Channel = ? "
                             "AND WeekDay = ?")
                             .arg(periods.join(QStringLiteral(" = ?,")));
  const QString insertSql =
      QStringLiteral("INSERT INTO Time (PeriodNum,%1,DeviceID,Channel,WeekDay) VALUES (%2)")
          .arg(periods.join(QLatin1Char(',')),
               QStringList(periods.size() + 4, QStringLiteral("?")).join(','));
  std::vector<Statement> statements;
  for (int d = 0; d < kDaysPerWeek; ++d) {
    QVariantList values = dayValues(plan.Days[d]);
    values << plan.DeviceID << plan.Channel << d;
    // Updates stay grouped before inserts so each text is prepared once.
    statements.push_back({present[d] ? update : insertSql, values, -1});
  }
  std::stable_sort(statements.begin(), statements.end(), [&](const Statement& a, const Statement& b) {
    return a.sql == update && b.sql != update;
  });
  if (!transaction(statements)) {
    storeErrorLog(QStringLiteral("the week plan of device %1 channel %2 was not stored: %3")
                      .arg(plan.DeviceID)
                      .arg(plan.Channel)
                      .arg(lastError()));
    return false;
  }
  std::lock_guard lock(m_weekMutex);
  m_weekPlans[{plan.DeviceID, plan.Channel}] = plan;
  return true;
}

bool CRecordPlanManager::removeWeekPlan(int deviceId, int channel) {
  if (!execWrite(QStringLiteral("DELETE FROM Time WHERE DeviceID = ? AND Channel = ?"),
                 {deviceId, channel})) {
    storeErrorLog(QStringLiteral("the week plan of device %1 channel %2 was not removed: %3")
                      .arg(deviceId)
                      .arg(channel)
                      .arg(lastError()));
    return false;
  }
  std::lock_guard lock(m_weekMutex);
  m_weekPlans.erase({deviceId, channel});
  return true;
}

bool CRecordPlanManager::loadWeekPlans() {
  Rows rows;
  if (!select(timeSelect(), {}, rows)) return false;
  std::map<ChannelKey, Kelm_RecordPlanTime> loaded;
  int used = 0;
  for (const QVariantList& row : rows) {
    const int d = row.value(2).toInt();
    if (d < 0 || d >= kDaysPerWeek) continue;
    const ChannelKey key{row.value(0).toInt(), row.value(1).toInt()};
    auto [it, inserted] = loaded.try_emplace(key);
    if (inserted) {
      std::memset(&it->second, 0, sizeof it->second);
      it->second.DeviceID = key.first;
      it->second.Channel = key.second;
    }
    setDay(it->second.Days[d], row);
    ++used;
  }
  std::lock_guard lock(m_weekMutex);
  m_weekPlans.swap(loaded);
  return used > 0;
}

bool CRecordPlanManager::weekPlanOf(Kelm_RecordPlanTime* out, int deviceId, int channel, int source) {
  if (!out) return false;
  if (source == kFromMemory) {
    std::lock_guard lock(m_weekMutex);
    const auto it = m_weekPlans.find({deviceId, channel});
    if (it == m_weekPlans.end()) return false;
    *out = it->second;
    return true;
  }
  if (source != kFromFile) return false;
  Rows rows;
  if (!select(timeSelect() + QStringLiteral(" WHERE DeviceID = ? AND Channel = ? ORDER BY ID"),
              {deviceId, channel}, rows)) {
    return false;
  }
  bool found = false;
  for (const QVariantList& row : rows) {
    const int d = row.value(2).toInt();
    if (d < 0 || d >= kDaysPerWeek) continue;
    out->DeviceID = deviceId;
    out->Channel = channel;
    setDay(out->Days[d], row);
    found = true;
  }
  return found;
}

std::vector<Kelm_RecordPlanTime> CRecordPlanManager::weekPlans() const {
  std::vector<Kelm_RecordPlanTime> list;
  std::lock_guard lock(m_weekMutex);
  for (const auto& [key, plan] : m_weekPlans) list.push_back(plan);
  return list;
}

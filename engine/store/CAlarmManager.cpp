/*
 * Turns alarm records into rows of the Alarm table and back. A save builds one INSERT per alarm
 * type and runs the list as one transaction; a load walks the rows in ID order, gathers them into
 * one record per channel and hands the finished map to the cache. openFor() comes first, since it
 * chooses the file, prepares the table and empties the cache that loadAlarms() then fills. Columns
 * are matched by position, so kColumns, rowValues() and setEntry() have to change together.
 */
#include "store/CAlarmManager.h"

#include <QDir>
#include <utility>
#include <vector>

#include "kelmconf/PrivateFiles.h"
#include "store/CAlarmSettingCache.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"
#include "store/StoreSchema.h"

namespace {
kelmbase::ExplicitSingleton<CAlarmManager> g_store;

const char* const kCreateAlarm =
    "CREATE TABLE Alarm (ID INTEGER PRIMARY KEY AUTOINCREMENT,DevID INTEGER NOT NULL,Channel INTEGER NOT "
    "NULL,Type "
    "INTEGER NOT NULL,Enable INTEGER NOT NULL,Sound INTEGER NOT NULL,SoundFile VARCHAR(256) NOT NULL,MaxWnd "
    "INTEGER "
    "NOT NULL,WndAlarmTip INTEGER NOT NULL,CatchPicEnable INTEGER NOT NULL,CatchPicNum INTEGER NOT "
    "NULL,IgnoredSecond INTEGER NOT NULL,_nBeginTime INTEGER NOT NULL,_nEndTime INTEGER NOT "
    "NULL,RecordEnable "
    "INTEGER NOT NULL,RecordTime INTEGER NOT NULL,ShowVideo INTEGER NOT NULL,ShowTime INTEGER NOT "
    "NULL,PTZType "
    "INTEGER NOT NULL,PTZParam INTEGER NOT NULL)";
// DevID leads, so the index serves the delete of one channel and the delete of a whole device. It
// is not unique: should a type have two rows, the load lets the later one win.
const char* const kChannelIndex = "CREATE INDEX IF NOT EXISTS AlarmChannel ON Alarm (DevID, Channel, Type)";

// Every column after ID, in the order rowValues() gives and a load reads.
const char* const kColumns =
    "DevID,Channel,Type,Enable,Sound,SoundFile,MaxWnd,WndAlarmTip,CatchPicEnable,CatchPicNum,IgnoredSecond,"
    "_nBeginTime,_nEndTime,RecordEnable,RecordTime,ShowVideo,ShowTime,PTZType,PTZParam";
// Has to equal the number of names in kColumns and of values in rowValues(), as it sets the number
// of question marks in the INSERT.
constexpr int kColumnCount = 19;

int flag(uint8_t v) { return v ? 1 : 0; }

QVariantList rowValues(const ChannelAlarmSettings& c, int type) {
  const AlarmTypeSetting& a = c.Settings[type];
  return {c.DevID,
          c.Channel,
          type,  // the position decides, whatever the entry's Type word holds
          flag(a.Enable),
          flag(a.Sound),
          QString::fromUtf8(fieldBytes(a.SoundFile, sizeof a.SoundFile)),
          flag(a.MaxWnd),
          flag(a.WndAlarmTip),
          flag(a.CatchPicEnable),
          a.CatchPicNum,
          a.IgnoredSecond,
          a._nBeginTime,
          a._nEndTime,
          flag(a.RecordEnable),
          a.RecordTime,
          flag(a.ShowVideo),
          a.ShowTime,
          a.PTZType,
          a.PTZParam};
}

// Column numbers are positions in kColumns: 0 to 2 are the device, channel and type, so the
// entry's own values start at 3. Reserved has no column and keeps what the record held before.
void setEntry(AlarmTypeSetting& a, int type, const QVariantList& row) {
  auto on = [&](int column) -> uint8_t { return row.value(column).toInt() != 0 ? 1 : 0; };
  a.Type = type;
  a.Enable = on(3);
  a.Sound = on(4);
  setField(a.SoundFile, row.value(5));
  a.MaxWnd = on(6);
  a.WndAlarmTip = on(7);
  a.CatchPicEnable = on(8);
  a.CatchPicNum = row.value(9).toInt();
  a.IgnoredSecond = row.value(10).toInt();
  a._nBeginTime = row.value(11).toInt();
  a._nEndTime = row.value(12).toInt();
  a.RecordEnable = on(13);
  a.RecordTime = row.value(14).toInt();
  a.ShowVideo = on(15);
  a.ShowTime = row.value(16).toInt();
  a.PTZType = row.value(17).toInt();
  a.PTZParam = row.value(18).toInt();
}

std::vector<SqliteStore::Statement> channelInserts(const ChannelAlarmSettings& c) {
  const QString sql =
      QStringLiteral("INSERT INTO Alarm (%1) VALUES (%2)")
          .arg(QLatin1String(kColumns), QStringList(kColumnCount, QStringLiteral("?")).join(','));
  std::vector<SqliteStore::Statement> s;
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) s.push_back({sql, rowValues(c, t), -1});
  return s;
}

// Forwards the cache's writes to the store while it exists.
class StoreLink : public IAlarmSettingsStore {
 public:
  // The lease is a local, so it is held until the store's call returns. Without a store the result
  // is false, which the cache reports as 0.
  bool insertAlarm(const ChannelAlarmSettings& s) override {
    auto store = CAlarmManager::lease();
    return store && store->insertAlarm(s);
  }
  bool updateAlarm(const ChannelAlarmSettings& s) override {
    auto store = CAlarmManager::lease();
    return store && store->updateAlarm(s);
  }
};
}  // namespace

CAlarmManager* CAlarmManager::Instance() {
  return g_store.instance([] { return new CAlarmManager(); });
}
CAlarmManager* CAlarmManager::current() { return g_store.current(); }
CAlarmManager::Lease CAlarmManager::lease() { return g_store.lease(); }
void CAlarmManager::UnInstance() { g_store.release(); }

std::shared_ptr<IAlarmSettingsStore> CAlarmManager::link() { return std::make_shared<StoreLink>(); }

CAlarmManager::CAlarmManager() : SqliteStore(QStringLiteral("alarmSetting"), QString()) {}

void CAlarmManager::openFor(const QString& userDataPath) {
  // The previous user's settings are not this user's.
  CAlarmSettingCache::Instance()->reset();
  if (userDataPath.isEmpty()) {
    reopen(QString());
    return;
  }
  // SQLite creates a missing database file but not a missing folder, so the folder comes first.
  PrivateFiles::makeFolder(userDataPath);
  reopen(userDataPath + QStringLiteral("/alarmSetting.db"));
  StoreSchema::prepare(*this, QStringLiteral("alarmSetting"),
                       {{QStringLiteral("Alarm"), QLatin1String(kCreateAlarm),
                         (QStringLiteral("ID,") + QLatin1String(kColumns)).split(QLatin1Char(','))}},
                       {QLatin1String(kChannelIndex)});
}

bool CAlarmManager::loadAlarms() {
  // A channel's rows are written together, so they come one after the other:
  // the channel being read stays a whole record and is packed when the next
  // channel starts. A channel whose rows come apart continues from its packed
  // record.
  CAlarmSettingCache::Channels loaded;
  ChannelAlarmSettings current;
  bool reading = false;
  auto keep = [&] {
    if (reading) loaded.insert_or_assign({current.DevID, current.Channel}, PackedChannelAlarms(current));
  };
  const bool ok =
      forEachRow(QStringLiteral("SELECT %1 FROM Alarm ORDER BY ID").arg(QLatin1String(kColumns)), {},
                 [&](const QVariantList& row) {
                   const CAlarmSettingCache::Key key{row.value(0).toInt(), row.value(1).toInt()};
                   // reading is tested first because current holds no channel before the first
                   // row. With rows for (1,0), (1,0) and (1,1), the third differs from current, so
                   // (1,0) is packed and (1,1) begins.
                   if (!reading || key != CAlarmSettingCache::Key{current.DevID, current.Channel}) {
                     keep();
                     reading = true;
                     const auto it = loaded.find(key);
                     if (it != loaded.end()) {
                       current = it->second.unpack();
                     } else {
                       // Types without a row keep their initial values.
                       current = Kelm_DefaultChannelAlarmSettings();
                       current.DevID = key.first;
                       current.Channel = key.second;
                     }
                   }
                   const int type = row.value(2).toInt();
                   // A row with a type outside the array is skipped, though its channel is still
                   // loaded, with initial values for the types that have no row.
                   if (type >= 0 && type < KELM_ALARM_TYPE_COUNT) setEntry(current.Settings[type], type, row);
                 });
  // Leaves before the cache is touched, so a half-read table never replaces its contents.
  if (!ok) return false;
  // No further row follows the last channel to trigger its packing. For an empty table this does
  // nothing and the cache becomes empty.
  keep();
  CAlarmSettingCache::Instance()->replaceAll(std::move(loaded));
  return true;
}

// Only for a channel without rows: nothing is deleted first, so a second call would add a second
// set of rows.
bool CAlarmManager::insertAlarm(const ChannelAlarmSettings& settings) {
  if (transaction(channelInserts(settings))) return true;
  storeErrorLog(QStringLiteral("the alarm settings of device %1 channel %2 were not stored: %3")
                    .arg(settings.DevID)
                    .arg(settings.Channel)
                    .arg(lastError()));
  return false;
}

bool CAlarmManager::updateAlarm(const ChannelAlarmSettings& settings) {
  // The delete and the inserts share one transaction, so a failed insert also brings the old rows
  // back. For a channel without rows the delete matches nothing and the inserts still run, which
  // makes this usable as a first write too.
  std::vector<Statement> s{{QStringLiteral("DELETE FROM Alarm WHERE DevID = ? AND Channel = ?"),
                            {settings.DevID, settings.Channel},
                            -1}};
  for (Statement& insert : channelInserts(settings)) s.push_back(std::move(insert));
  if (transaction(s)) return true;
  storeErrorLog(QStringLiteral("the alarm settings of device %1 channel %2 were not changed: %3")
                    .arg(settings.DevID)
                    .arg(settings.Channel)
                    .arg(lastError()));
  return false;
}

// Touches the file only; the device's cached records go through
// CAlarmSettingCache::removeDevice().
bool CAlarmManager::deleteDeviceAlarms(int deviceId) {
  if (execWrite(QStringLiteral("DELETE FROM Alarm WHERE DevID = ?"), {deviceId})) return true;
  storeErrorLog(
      QStringLiteral("the alarm settings of device %1 were not removed: %2").arg(deviceId).arg(lastError()));
  return false;
}

#include "store/CStorageManager.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cstring>

#include "core/util/LocalRecordWindow.h"
#include "kelmconf/PrivateFiles.h"
#include "store/CRecordPlanSettings.h"
#include "store/SharedValues.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"
#include "store/StoreSchema.h"

namespace {
kelmbase::ExplicitSingleton<CStorageManager> g_store;

const char* const kCreateManualRecord =
    "CREATE TABLE ManualRecord (ID INTEGER PRIMARY KEY AUTOINCREMENT,Wnd INTEGER NOT NULL,DevID INTEGER NOT "
    "NULL, Channel INTEGER NOT NULL, Date INTEGER NOT NULL,StartTime INTEGER NOT NULL, EndTime INTEGER NOT "
    "NULL, Type INTEGER NOT NULL, FileSize INTEGER NOT NULL, FileDriver VARCHAR(256) NOT NULL,FilePath "
    "VARCHAR(256) NOT NULL,Provider INTEGER NOT NULL)";
const char* const kCreatePlan =
    "CREATE TABLE Plan (Wnd INTEGER PRIMARY KEY AUTOINCREMENT,Enable INTEGER NOT NULL,DaysOfWeek INTEGER NOT "
    "NULL, Begin INTEGER NOT NULL, End INTEGER NOT NULL, bDaysWeek INTEGER NOT NULL, bMon INTEGER NOT NULL, "
    "bTue INTEGER NOT NULL, bWedn INTEGER NOT NULL, bThur INTEGER NOT NULL, bFri INTEGER NOT NULL, bSat "
    "INTEGER NOT NULL, bSun INTEGER NOT NULL)";
// The channel search, the span lookup and recycling by disk each walk an
// index instead of the whole table.
const char* const kIndexChannelTime =
    "CREATE INDEX IF NOT EXISTS ManualRecordChannelStart ON ManualRecord (DevID, Channel, StartTime)";
const char* const kIndexDisk = "CREATE INDEX IF NOT EXISTS ManualRecordDisk ON ManualRecord (FileDriver, ID)";
const char* const kIndexPath = "CREATE INDEX IF NOT EXISTS ManualRecordPath ON ManualRecord (FilePath)";

// Columns read back into an entry, in this order.
const char* const kEntryColumns = "DevID,Wnd,Channel,StartTime,EndTime,Type,FileSize,FilePath,Provider";

// The plan's columns after Wnd, in the order planValues() gives them.
const char* const kPlanColumns = "Enable,DaysOfWeek,Begin,End,bDaysWeek,bMon,bTue,bWedn,bThur,bFri,bSat,bSun";

LocalRecordFileEntry entryFromRow(const QVariantList& row) {
  LocalRecordFileEntry e;
  std::memset(&e, 0, sizeof e);
  e.DeviceID = row.value(0).toInt();
  LocalRecordWindow::set(e, row.value(1).toInt());
  e.Channel = uint8_t(row.value(2).toUInt());
  e.StartTime = int32_t(row.value(3).toLongLong());
  e.EndTime = int32_t(row.value(4).toLongLong());
  e.RecordType = uint8_t(row.value(5).toUInt());
  e.FileSize = row.value(6).toInt();
  setField(e.FilePath, row.value(7));
  e.Provider = row.value(8).toInt();
  e.IsLocal = 1;
  return e;
}

// Position of bDaysWeek in a row of "SELECT Wnd,<kPlanColumns>".
constexpr int kFirstDayFlagColumn = 5;

int flag(uint8_t v) { return v ? 1 : 0; }
}  // namespace

CStorageManager* CStorageManager::Instance() {
  return g_store.instance([] { return new CStorageManager(); });
}
CStorageManager* CStorageManager::current() { return g_store.current(); }
CStorageManager::Lease CStorageManager::lease() { return g_store.lease(); }
void CStorageManager::UnInstance() { g_store.release(); }

CStorageManager::CStorageManager() : SqliteStore(QStringLiteral("storage"), QString()) {}

void CStorageManager::openFor(const QString& userDataPath, int clientType) {
  m_clientType = clientType;
  if (userDataPath.isEmpty()) {
    CRecordPlanSettings::Instance()->clearWindowPlans();
    reopen(QString());
    return;
  }
  // The previous user's plans are not this user's.
  CRecordPlanSettings::Instance()->clearWindowPlans();
  PrivateFiles::makeFolder(userDataPath);
  reopen(userDataPath + QStringLiteral("/storage.db"));
  StoreSchema::prepare(
      *this, QStringLiteral("storage"),
      {{QStringLiteral("ManualRecord"), QLatin1String(kCreateManualRecord),
        QStringList{"ID", "Wnd", "DevID", "Channel", "Date", "StartTime", "EndTime", "Type", "FileSize",
                    "FileDriver", "FilePath", "Provider"}},
       {QStringLiteral("Plan"), QLatin1String(kCreatePlan),
        QStringList{"Wnd", "Enable", "DaysOfWeek", "Begin", "End", "bDaysWeek", "bMon", "bTue", "bWedn",
                    "bThur", "bFri", "bSat", "bSun"}}},
      {QLatin1String(kIndexChannelTime), QLatin1String(kIndexDisk), QLatin1String(kIndexPath)});
}

// ---- Record index ---------------------------------------------------------------

QStringList CStorageManager::recordDisks() const {
  CRecordPlanSettings* settings = CRecordPlanSettings::Instance();
  return m_clientType == SharedValues::kRecordPlanService ? settings->serviceSettings().disks
                                                          : settings->localDisks();
}

QString CStorageManager::diskOf(const QString& path, const QStringList& disks) {
  const QString file = QDir::cleanPath(path);
  QString best;
  for (const QString& disk : disks) {
    if (disk.isEmpty()) continue;
    const QString root = QDir::cleanPath(disk);
    const bool inside =
        root == QStringLiteral("/") || file.startsWith(root + QLatin1Char('/')) || file == root;
    if (inside && root.size() > best.size()) best = root;
  }
  if (!best.isEmpty()) return best;
  const QStorageInfo volume(QFileInfo(file).absolutePath());
  return volume.isValid() ? QDir::cleanPath(volume.rootPath()) : QString();
}

bool CStorageManager::insertRecordFile(const LocalRecordFileEntry& e) {
  const QString path = QString::fromUtf8(fieldOf(e.FilePath));
  const QDate day = QDateTime::fromSecsSinceEpoch(e.StartTime).date();
  const int date = day.year() * 10000 + day.month() * 100 + day.day();
  QStringList disks = CRecordPlanSettings::Instance()->localDisks();
  disks << CRecordPlanSettings::Instance()->serviceSettings().disks;
  const bool ok =
      insert(QStringLiteral("INSERT INTO ManualRecord (Wnd,DevID,Channel,Date,StartTime,EndTime,Type,"
                            "FileSize,FileDriver,FilePath,Provider) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
             {LocalRecordWindow::of(e), e.DeviceID, int(e.Channel), date, qint64(e.StartTime),
              qint64(e.EndTime), int(e.RecordType), e.FileSize, diskOf(path, disks), path, e.Provider})
          .has_value();
  if (!ok) qCWarning(lcStore).noquote() << "CStorageManager::insertRecordFile:" << lastError();
  return ok;
}

int CStorageManager::queryRecordsByChannel(int deviceId, int channel, int64_t begin, int64_t end,
                                           std::vector<LocalRecordFileEntry>& out, int recordType) {
  out.clear();
  QString sql = QStringLiteral(
                    "SELECT %1 FROM ManualRecord WHERE DevID = ? AND Channel = ? AND StartTime <= ? "
                    "AND EndTime >= ?")
                    .arg(QLatin1String(kEntryColumns));
  QVariantList values{deviceId, channel, qint64(end), qint64(begin)};
  if (recordType != 0) {
    sql += QStringLiteral(" AND Type = ?");
    values << recordType;
  }
  sql += QStringLiteral(" ORDER BY StartTime");
  Rows rows;
  if (!select(sql, values, rows)) return 0;
  out.reserve(size_t(rows.size()));
  for (const QVariantList& row : rows) {
    LocalRecordFileEntry e = entryFromRow(row);
    // A file deleted outside the engine is not offered for playback.
    if (QFile::exists(QString::fromUtf8(fieldOf(e.FilePath)))) out.push_back(e);
  }
  return int(out.size());
}

bool CStorageManager::findRecordEndTime(int deviceId, int channel, int64_t start, int64_t* startOut,
                                        int64_t* endOut) {
  Rows rows;
  if (!select(
          QStringLiteral("SELECT StartTime, EndTime FROM ManualRecord WHERE DevID = ? AND Channel = ? AND "
                         "StartTime = ? AND EndTime > ? ORDER BY ID LIMIT 1"),
          {deviceId, channel, qint64(start), qint64(start)}, rows) ||
      rows.isEmpty()) {
    return false;
  }
  if (startOut) *startOut = rows[0].value(0).toLongLong();
  if (endOut) *endOut = rows[0].value(1).toLongLong();
  return true;
}

int CStorageManager::typeRule() const { return m_clientType == SharedValues::kRecordPlanService ? 1 : 0; }

int CStorageManager::selectOldestFiles(std::vector<LocalRecordFileEntry>& out, const QStringList& disks) {
  out.clear();
  QStringList marks;
  QVariantList values;
  for (const QString& disk : disks) {
    if (disk.isEmpty()) continue;
    marks << QStringLiteral("?");
    values << QDir::cleanPath(disk);
  }
  if (marks.isEmpty()) return 0;
  // Each party recycles only its own recordings.
  const QString typeClause = typeRule() == 1 ? QStringLiteral("Type <> ?") : QStringLiteral("Type = ?");
  values << kManualRecordType << kRecycleBatch;
  Rows rows;
  if (!select(
          QStringLiteral("SELECT %1 FROM ManualRecord WHERE FileDriver IN (%2) AND %3 ORDER BY ID LIMIT ?")
              .arg(QLatin1String(kEntryColumns), marks.join(QLatin1Char(',')), typeClause),
          values, rows)) {
    return 0;
  }
  for (const QVariantList& row : rows) out.push_back(entryFromRow(row));
  return int(out.size());
}

bool CStorageManager::deleteRecordFile(const QString& path) {
  return execWrite(QStringLiteral("DELETE FROM ManualRecord WHERE FilePath = ?"), {path});
}

int CStorageManager::removeOldestFiles() {
  std::vector<LocalRecordFileEntry> chosen;
  selectOldestFiles(chosen, recordDisks());
  int removed = 0;
  for (const LocalRecordFileEntry& e : chosen) {
    const QString path = QString::fromUtf8(fieldOf(e.FilePath));
    if (QFile::exists(path)) {
      if (!QFile::remove(path)) {
        qCWarning(lcStore).noquote() << "RemoveFile() the file cannot be deleted:" << path;
        continue;  // chosen again next round
      }
      qCDebug(lcStore).noquote() << "RemoveFile()"
                                 << "Files is Exists." << path;
    } else {
      qCDebug(lcStore).noquote() << "RemoveFile()"
                                 << "Files is not Exists." << path;
    }
    if (deleteRecordFile(path)) ++removed;
  }
  return removed;
}

// ---- Window plans ------------------------------------------------------------------

bool CStorageManager::updateWindowPlan(const WindowRecordPlan& p) {
  QElapsedTimer timer;
  timer.start();
  const bool ok =
      execWrite(QStringLiteral("INSERT OR REPLACE INTO Plan (Wnd,%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)")
                    .arg(QLatin1String(kPlanColumns)),
                {p.Wnd, flag(p.Enable), int(p.DaysOfWeek), p.Begin, p.End, flag(p.bDaysWeek), flag(p.bMon),
                 flag(p.bTue), flag(p.bWedn), flag(p.bThur), flag(p.bFri), flag(p.bSat), flag(p.bSun)});
  qCDebug(lcStore) << "updatePlan after   ==" << timer.elapsed();
  if (!ok)
    storeErrorLog(
        QStringLiteral("the record plan of window %1 was not stored: %2").arg(p.Wnd).arg(lastError()));
  return ok;
}

bool CStorageManager::loadWindowPlans() {
  Rows rows;
  if (!select(QStringLiteral("SELECT Wnd,%1 FROM Plan").arg(QLatin1String(kPlanColumns)), {}, rows))
    return false;
  CRecordPlanSettings* settings = CRecordPlanSettings::Instance();
  settings->clearWindowPlans();
  for (const QVariantList& row : rows) {
    WindowRecordPlan p = Kelm_DefaultWindowRecordPlan();
    p.Wnd = row.value(0).toInt();
    p.Enable = row.value(1).toInt() != 0;
    p.DaysOfWeek = int16_t(row.value(2).toInt());
    p.Begin = row.value(3).toInt();
    p.End = row.value(4).toInt();
    uint8_t* flags[] = {&p.bDaysWeek, &p.bMon, &p.bTue, &p.bWedn, &p.bThur, &p.bFri, &p.bSat, &p.bSun};
    int column = kFirstDayFlagColumn;
    for (uint8_t* f : flags) *f = row.value(column++).toInt() != 0;
    settings->addWindowPlan(p);
  }
  return true;
}

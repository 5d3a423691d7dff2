// What the start-up load of a large user and a search of the local record
// index cost, against plain SQLite reads of the same rows in the same run.
//
// The user: 1,000 devices in 50 groups, 20 tour groups with 200 tour
// projects, 100 view projects (64 window rows each), 36 plan channels with
// their week plans, 256 window plans, alarm settings for 64 channels of
// every device (704,000 rows) and a record index of 100,000 files (100
// devices x 10 channels x 100 half-hour files, each file present on disk
// for the searched channel).
//
// 1. Load: Kelm_Client_Init, the login and the whole start-up load until it
//    has finished (median of three); the baseline reads every row and
//    column of the same tables on plain connections.
// 2. Search: queryRecordsByChannel of one channel over two hours (four
//    files), mean of many; the baseline runs the same SQL on an open
//    connection.
//
//   bench_store [searches]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "KelmClient.h"
#include "store/CDataCenter.h"
#include "store/CStorageManager.h"

namespace {
constexpr int kDevices = 1000;
constexpr int kDeviceGroups = 50;
constexpr int kTourGroups = 20;
constexpr int kTourProjects = 200;
constexpr int kViewProjects = 100;
constexpr int kPlanChannels = 36;
constexpr int kWindowPlans = 256;
constexpr int kAlarmChannels = 64;
constexpr int kAlarmTypes = 11;
constexpr int kIndexDevices = 100;
constexpr int kIndexChannels = 10;
constexpr int kFilesPerChannel = 100;
constexpr int kFileSeconds = 1800;
constexpr int kIndexStart = 1700000000;
constexpr int kLoadRuns = 3;
constexpr int kLoadWaitMs = 600000;
// The searched channel and range: four files in the middle of its series.
constexpr int kSearchDevice = 50;
constexpr int kSearchChannel = 5;
// The ten seconds keep the preceding file out, because the range test includes its edges. File 49
// ends at offset 90,000 from kIndexStart and the search begins at 90,010; it ends at 95,410, ten
// seconds into file 53. That leaves files 50 to 53.
constexpr int kSearchBegin = kIndexStart + 50 * kFileSeconds + 10;
constexpr int kSearchEnd = kSearchBegin + 3 * kFileSeconds;

int noEvents(int, int, int, int, int, intptr_t, intptr_t, int, void*) { return 0; }

// Runs statements on a plain connection, in one transaction.
class Plain {
 public:
  // Qt keeps connections by name, and adding one under a name in use replaces the old one. The
  // serial number gives each object its own connection, so two can be open at once.
  explicit Plain(const QString& path) : m_name(QStringLiteral("plain-%1").arg(++s_serial)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    if (!db.open()) std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
  }
  // Qt wants no query or handle left on a connection when it is removed, so a QSqlQuery on it must
  // be destroyed first. In main the query is declared after its Plain and therefore goes first.
  ~Plain() { QSqlDatabase::removeDatabase(m_name); }
  // Looks the handle up by name each time instead of keeping it as a member, which would still be
  // alive when the destructor removes the connection.
  QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

  // Prepares the insert once and runs it for i from 0 to rows - 1. values(i) must return one value
  // per placeholder, in column order. Without the surrounding transaction SQLite would commit
  // after each row, which would be very slow for the 704,000 alarm rows. A failed row is reported
  // and the rest still go in.
  void fill(const QString& sql, int rows, const std::function<QVariantList(int)>& values) {
    QSqlDatabase d = db();
    d.transaction();
    QSqlQuery q(d);
    q.prepare(sql);
    for (int i = 0; i < rows; ++i) {
      const QVariantList v = values(i);
      for (int c = 0; c < v.size(); ++c) q.bindValue(c, v[c]);
      if (!q.exec()) std::fprintf(stderr, "fill failed: %s\n", qPrintable(sql));
    }
    d.commit();
  }
  // Reads every row and column of a query; the number of rows.
  long readAll(const QString& sql) {
    QSqlQuery q(db());
    // Must be set before exec; it spares Qt from caching rows for stepping back, which would add
    // to the baseline's time.
    q.setForwardOnly(true);
    q.exec(sql);
    long rows = 0;
    const int columns = q.record().count();
    while (q.next()) {
      // The value is dropped on purpose: the call alone charges the baseline for handing over each
      // column.
      for (int c = 0; c < columns; ++c) q.value(c);
      ++rows;
    }
    return rows;
  }

 private:
  static inline int s_serial = 0;
  QString m_name;
};

// Inserts only, so the tables must already exist; the first login in main creates them. Each block
// closes its connection before the next store is opened. Rows refer to each other through ids
// computed from the row number, counted from 1, so a changed count or formula must be followed in
// the tables that point to it.
void fillUser(const QString& folder, const QString& recordFolder) {
  {
    Plain p(folder + "/devices.db");
    p.fill("INSERT INTO Groups (Name) VALUES (?)", kDeviceGroups,
           [](int i) { return QVariantList{QString("group %1").arg(i)}; });
    p.fill(
        "INSERT INTO Devices (GroupID,Name,Address,Port,CloudID,MAC,UserName,Password,AnalogChan,DigitalChan,"
        "AlarmChan,DeviceType,LoginType,Vendor,AlarmInputChan) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        kDevices, [](int i) {
          // Spreads the devices evenly over the groups: devices 0 and 50 both get group 1, device
          // 49 gets group 50. Address and MAC are built from i so that no two devices share one;
          // device 999 ends in 3 and 250 in the address, and in 03:e7 in the MAC.
          return QVariantList{
              i % kDeviceGroups + 1,
              QString("cam %1").arg(i),
              QString("127.0.%1.%2").arg(i / 250).arg(i % 250 + 1),
              34567,
              QString("SN%1").arg(i),
              QString("00:11:22:33:%1:%2").arg(i / 256, 2, 16, QChar('0')).arg(i % 256, 2, 16, QChar('0')),
              "admin",
              "",
              0,
              64,
              4,
              1,
              0,
              0,
              4};
        });
  }
  {
    Plain p(folder + "/tour.db");
    p.fill("INSERT INTO Groups (Name) VALUES (?)", kTourGroups,
           [](int i) { return QVariantList{QString("tour %1").arg(i)}; });
    p.fill("INSERT INTO Projects (TourIndex,Name,StayTime,WindowMode,isValid,GroupID) VALUES (?,?,?,?,?,?)",
           kTourProjects, [](int i) {
             return QVariantList{i + 1, QString("project %1").arg(i), 20, 16, 1, i % kTourGroups + 1};
           });
    p.fill(
        "INSERT INTO ProjectVideo (ProjectIndex,WndNo,DeviceID,Channel,Stream,isValid,GroupID) VALUES "
        "(?,?,?,?,?,?,?)",
        kTourProjects * KELM_PROJECT_WINDOWS, [](int i) {
          // One row per window of each project: the quotient picks the project, the remainder the
          // window. The group repeats the formula of the Projects rows above, so that both tables
          // agree; project 25 is in group 6 in both. Every second row is marked not valid.
          const int project = i / KELM_PROJECT_WINDOWS;
          return QVariantList{project + 1, i % KELM_PROJECT_WINDOWS, i % kDevices + 1, i % 16, 1,
                              i % 2,       project % kTourGroups + 1};
        });
  }
  {
    Plain p(folder + "/view.db");
    p.fill("INSERT INTO Projects (ProjectID,Name,WindowMode,isValid) VALUES (?,?,?,?)", kViewProjects,
           [](int i) {
             return QVariantList{i + 1, QString("view %1").arg(i), 16, 1};
           });
    p.fill("INSERT INTO ProjectVideo (ProjectID,WndNo,DeviceID,Channel,Stream,isValid) VALUES (?,?,?,?,?,?)",
           kViewProjects * KELM_PROJECT_WINDOWS, [](int i) {
             return QVariantList{
                 i / KELM_PROJECT_WINDOWS + 1, i % KELM_PROJECT_WINDOWS, i % kDevices + 1, i % 16, 0, 1};
           });
  }
  {
    Plain p(folder + "/recordplan.db");
    p.fill(
        "INSERT INTO Devices "
        "(DeviceID,Name,Address,Port,CloudID,MAC,UserName,Password,RecordChannel,ChannelName,"
        "StreamType,DeviceType,LoginType,VendorType,RecordLen,AlarmRecordLen,RecordMode,RecordType) VALUES "
        "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        kPlanChannels, [](int i) {
          return QVariantList{i + 1, "cam", "127.0.0.1", 34567, "", "", "admin", "", 0,
                              "ch",  1,     1,           0,     0,  60, 10,      0,  0};
        });
    // Appends three columns per period; arg replaces each %1 in the piece, so k = 0 gives
    // RecordType_0, StartTime_0 and EndTime_0.
    QString periods;
    for (int k = 0; k < KELM_PLAN_PERIODS; ++k)
      periods += QString(",RecordType_%1,StartTime_%1,EndTime_%1").arg(k);
    // The placeholders are repeated three times per period to match those columns, after the four
    // fixed ones. Adding a column per period means changing the names, this factor and the values
    // below together.
    p.fill(QString("INSERT INTO Time (DeviceID,Channel,WeekDay,PeriodNum%1) VALUES (?,?,?,?%2)")
               .arg(periods, QString(",?").repeated(3 * KELM_PLAN_PERIODS)),
           kPlanChannels * 7, [](int i) {
             // Seven rows per channel, one for each weekday: row 15 belongs to device 3, weekday
             // 1.
             QVariantList v{i / 7 + 1, 0, i % 7, 1};
             // Period k covers the first half of hour k in seconds of the day, so periods never
             // overlap; k = 2 runs from 7,200 to 9,000. The arithmetic binds tighter than <<, so
             // each sum is appended as one value.
             for (int k = 0; k < KELM_PLAN_PERIODS; ++k) v << 4 << k * 3600 << k * 3600 + 1800;
             return v;
           });
  }
  {
    Plain p(folder + "/alarmSetting.db");
    p.fill(
        "INSERT INTO Alarm "
        "(DevID,Channel,Type,Enable,Sound,SoundFile,MaxWnd,WndAlarmTip,CatchPicEnable,CatchPicNum,"
        "IgnoredSecond,_nBeginTime,_nEndTime,RecordEnable,RecordTime,ShowVideo,ShowTime,PTZType,PTZParam) "
        "VALUES "
        "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        kDevices * kAlarmChannels * kAlarmTypes, [](int i) {
          // The row number counts types fastest, then channels, then devices. Here channel runs on
          // across all devices: row 705 gives 64, which is device 2, channel 0, with type 1.
          const int channel = i / kAlarmTypes;
          return QVariantList{channel / kAlarmChannels + 1,
                              channel % kAlarmChannels,
                              i % kAlarmTypes,
                              1,
                              1,
                              "",
                              0,
                              1,
                              0,
                              0,
                              5,
                              0,
                              86399,
                              0,
                              20,
                              0,
                              20,
                              0,
                              0};
        });
  }
  {
    Plain p(folder + "/storage.db");
    p.fill(
        "INSERT INTO Plan (Wnd,Enable,DaysOfWeek,Begin,End,bDaysWeek,bMon,bTue,bWedn,bThur,bFri,bSat,bSun) "
        "VALUES "
        "(?,?,?,?,?,?,?,?,?,?,?,?,?)",
        kWindowPlans, [](int i) { return QVariantList{i, i % 2, 1, 0, 86399, 1, 1, 1, 1, 1, 1, 1, 1}; });
    // The folder has to exist before the fill, whose callback creates files in it.
    QDir().mkpath(recordFolder);
    p.fill(
        "INSERT INTO ManualRecord "
        "(Wnd,DevID,Channel,Date,StartTime,EndTime,Type,FileSize,FileDriver,FilePath,"
        "Provider) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
        kIndexDevices * kIndexChannels * kFilesPerChannel, [&](int i) {
          // A series is one channel of one device and n the file within it. Device 50, channel 5
          // is series 495, rows 49,500 to 49,599.
          const int series = i / kFilesPerChannel, n = i % kFilesPerChannel;
          const int device = series / kIndexChannels + 1, channel = series % kIndexChannels;
          // Files of a series follow each other without a gap: each ends at the very second the
          // next one starts.
          const int start = kIndexStart + n * kFileSeconds;
          const QString path =
              QString("%1/%2_%3_%4.h264").arg(recordFolder).arg(device).arg(channel).arg(start);
          // Only the searched series gets files on disk, 100 empty ones; the other rows are index
          // entries alone.
          if (device == kSearchDevice && channel == kSearchChannel) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)) std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
          }
          return QVariantList{channel, device, channel,      20231114, start, start + kFileSeconds,
                              4,       1024,   recordFolder, path,     0};
        });
  }
}

// Opens a fresh connection for each query, so the cost of opening is part of the baseline. The
// record index is not read here; it belongs to the search.
long plainReadUser(const QString& folder) {
  long rows = 0;
  const struct {
    const char* file;
    const char* sql;
  } reads[] = {
      {"devices.db", "SELECT * FROM Groups"},     {"devices.db", "SELECT * FROM Devices"},
      {"recordplan.db", "SELECT * FROM Devices"}, {"recordplan.db", "SELECT * FROM Time"},
      {"view.db", "SELECT * FROM Projects"},      {"view.db", "SELECT * FROM ProjectVideo"},
      {"tour.db", "SELECT * FROM Projects"},      {"tour.db", "SELECT * FROM ProjectVideo"},
      {"tour.db", "SELECT * FROM Groups"},        {"storage.db", "SELECT * FROM Plan"},
      {"alarmSetting.db", "SELECT * FROM Alarm"},
  };
  for (const auto& r : reads) {
    Plain p(folder + "/" + r.file);
    rows += p.readAll(QString::fromLatin1(r.sql));
  }
  return rows;
}

// Sorts its own copy and takes the middle element, index 1 of three runs. The list must not be
// empty.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The clock starts after Kelm_Client_Init and is read before Kelm_Client_UnInit, so only the login
// and the load are counted. The engine is shut down again on return, before main fills or reads
// the stores directly.
double loginAndLoadMs() {
  Kelm_Client_Init(0, &noEvents, nullptr, 0);
  QElapsedTimer t;
  t.start();
  if (Kelm_Client_UserLogin("admin", "", 0, 0) != 1) std::fprintf(stderr, "login failed\n");
  CDataCenter::current()->waitForLoad(kLoadWaitMs);
  const double ms = double(t.nsecsElapsed()) / 1e6;
  Kelm_Client_UnInit();
  return ms;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // At least one search, also for an argument that is no number, since the times are divided by
  // this count.
  const int searches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  QTemporaryDir home;
  // Set before the first Kelm_Client_Init, so that the engine works in the temporary folder that
  // the paths below point into.
  qputenv("NORVDESK_HOME", home.path().toUtf8());
  const QString folder = home.path() + "/data/users/admin";
  const QString recordFolder = home.path() + "/rec";

  // The first login makes the user's folder and empty stores; then the rows.
  loginAndLoadMs();
  std::printf("filling the user's stores...\n");
  fillUser(folder, recordFolder);

  std::vector<double> load, plain;
  long plainRows = 0;
  // Load and plain read take turns, so both meet similar conditions on the machine.
  for (int run = 0; run < kLoadRuns; ++run) {
    load.push_back(loginAndLoadMs());
    QElapsedTimer t;
    t.start();
    plainRows = plainReadUser(folder);
    plain.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  const double loadMs = median(load), plainMs = median(plain);
  std::printf("start-up load: %.1f ms; plain reads of the same %ld rows: %.1f ms; ratio %.2f (target <= 2)\n",
              loadMs, plainRows, plainMs, loadMs / plainMs);

  // The search, on a running engine.
  Kelm_Client_Init(0, &noEvents, nullptr, 0);
  Kelm_Client_UserLogin("admin", "", 0, 0);
  CDataCenter::current()->waitForLoad(kLoadWaitMs);
  std::vector<LocalRecordFileEntry> found;
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < searches; ++i)
    CStorageManager::Instance()->queryRecordsByChannel(kSearchDevice, kSearchChannel, kSearchBegin,
                                                       kSearchEnd, found);
  const double searchMs = double(t.nsecsElapsed()) / 1e6 / searches;
  const size_t foundFiles = found.size();
  Kelm_Client_UnInit();

  // Opening and preparing happen before the clock restarts; the baseline times only binding,
  // running and reading.
  Plain p(folder + "/storage.db");
  QSqlQuery q(p.db());
  q.prepare(
      "SELECT DevID,Wnd,Channel,StartTime,EndTime,Type,FileSize,FilePath,Provider FROM ManualRecord WHERE "
      "DevID = ? "
      "AND Channel = ? AND StartTime <= ? AND EndTime >= ? ORDER BY StartTime");
  t.restart();
  long plainFound = 0;
  for (int i = 0; i < searches; ++i) {
    q.bindValue(0, kSearchDevice);
    q.bindValue(1, kSearchChannel);
    // The range's end goes with StartTime and its begin with EndTime, which finds every file that
    // overlaps the range. Swapped, only a file spanning the whole range would match, and here none
    // does.
    q.bindValue(2, kSearchEnd);
    q.bindValue(3, kSearchBegin);
    q.exec();
    // Reset for each search, so the printed count is that of one search and not the sum.
    plainFound = 0;
    while (q.next()) {
      // Nine is the number of columns selected above; the two must change together.
      for (int c = 0; c < 9; ++c) q.value(c);
      ++plainFound;
    }
  }
  const double plainSearchMs = double(t.nsecsElapsed()) / 1e6 / searches;
  std::printf(
      "range search of %zu files among %d: %.3f ms (target < 1 ms); plain query of the same %ld rows: %.3f "
      "ms; "
      "ratio %.2f\n",
      foundFiles, kIndexDevices * kIndexChannels * kFilesPerChannel, searchMs, plainFound, plainSearchMs,
      searchMs / plainSearchMs);
  // Missed targets show only in the printed figures, not in the exit code.
  return 0;
}

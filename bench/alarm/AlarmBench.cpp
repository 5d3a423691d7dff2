// What an alarm storm costs the alarm centre. devicesim's 64 devices × 16
// channels, logged in through the real engine, push 1,000 external-input
// alarms a second for 10 s, each channel starting and ending in turn; every
// one of them is logged. The same storm runs five times in one process:
//   facade    only the facade takes the alarms in (the list's receiver is
//             off): the GUI thread's time per alarm, the cost baseline;
//   list      the facade and the model manager's alarm list, no pages: the
//             heartbeat baseline;
//   pages     the alarm list page and the preview pop-up shown as well, with
//             linkage video on a few channels: how late a 16 ms heartbeat
//             comes (goals 16 ms at the 99th percentile, 100 ms at most),
//             the GUI thread's own work between two beats (the same at any
//             load of the shared machine), how the list's rows arrive
//             (insertions and resets per alarm),
//             the rows held (every start, up to the cap), and the GUI time
//             per alarm against the facade alone;
//   overflow  the storm twice more into the list the last run filled: it
//             holds its cap, and the resident memory and the heap in use
//             stay flat once full (read after the quiet spell in which the
//             list gives freed memory back).
// After each storm logs.db holds every alarm sent, drained within 5 s of the
// storm's end, and the list took its rows in batches (fewer insertions than
// starts, no reset, no layout change).
//
//   QT_QPA_PLATFORM=offscreen bench_alarm
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "AlarmSounds.h"
#include "BenchEngine.h"
#include "BenchStats.h"
#include "CAlarmInfoWidget.h"
#include "CAlarmPreviewFrame.h"
#include "CGlobalLogic.h"
#include "CoreLogWriter.h"
#include "Heartbeat.h"
#include "LogEntry.h"
#include "SimSite.h"
#include "core/logs/CSqlLogManager.h"
#include "core/logs/LogDatabase.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "vornet/KestoRecords.h"
#include "widgets/EventLoopChoice.h"
#include "widgets/status/ProcessStats.h"

namespace {

constexpr int kDevices = 64;
constexpr int kChannels = 16;
constexpr int kStormRate = 1000;
constexpr int kStormSeconds = 10;
constexpr int kIdleMs = 2000;
constexpr int kCap = 5000;
constexpr double kMaxLateMs = 100;
constexpr double kDrainGoalMs = 5000;
// Channels of the first device whose linkage opens video in the pop-up.
constexpr int kVideoChannels = 4;
constexpr int kVideoShowTime = 2;

using benchsupport::Heartbeat;
using benchsupport::heartbeat;
using benchsupport::kFrameMs;
using benchsupport::loadAverage;
using benchsupport::ms;
using benchsupport::percentile;
using benchsupport::report;
using benchsupport::runUntil;
using benchsupport::SimSite;

double residentMb() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const std::optional<uint64_t> pages = ProcessStats::residentPages(statm.readAll());
  return pages ? double(*pages) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// What the allocator has handed out and not had back: what lives, apart
// from freed memory the allocator keeps in its arenas.
double heapInUseMb() {
  const struct mallinfo2 heap = mallinfo2();
  return double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

// Rows of the alarm table of logs.db, read on a connection of the bench's own.
class LoggedAlarms {
 public:
  explicit LoggedAlarms(const QString& path) {
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-count"));
    m_db.setDatabaseName(path);
  }
  ~LoggedAlarms() {
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-count"));
  }
  // -1 while the table cannot be read.
  long long count() {
    if (!m_db.isOpen() && !m_db.open()) return -1;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM %1")
                        .arg(QLatin1String(LogTables::tableOf(LogTables::kAlarm)))) ||
        !query.next())
      return -1;
    return query.value(0).toLongLong();
  }

 private:
  QSqlDatabase m_db;
};

// What reaches the GUI thread and what the alarm list does with it.
struct Counters {
  int reached = 0;
  int starts = 0;
  int insertions = 0;
  int resets = 0;
  int layouts = 0;
  double rssAtCapMb = 0;
  double heapAtCapMb = 0;
};

struct StormRun {
  Heartbeat idle;
  Heartbeat busy;
  long long pushed = 0;
  long long logged = 0;
  double drainMs = -1;  // -1: not all were logged
  Counters seen;
  // The GUI thread's CPU time per alarm over its idle rate, in µs.
  double cpuPerAlarmUs() const {
    const double extraMs = (busy.cpuMsPerSecond - idle.cpuMsPerSecond) * kStormSeconds;
    return seen.reached > 0 ? std::max(0.0, extraMs) * 1000.0 / seen.reached : 0;
  }
};

std::optional<StormRun> runStorm(SimSite& site, Counters& counters, LoggedAlarms& logged) {
  StormRun run;
  const long long before = logged.count();
  run.idle = heartbeat(kIdleMs);
  counters = Counters();
  if (!site.storm(kStormRate, kStormSeconds, KESTO_ALARM_LOCAL_INPUT)) {
    std::fprintf(stderr, "storm: devicesim refused the storm\n");
    return std::nullopt;
  }
  run.busy = heartbeat(kStormSeconds * 1000);
  bool running = true;
  if (!runUntil(
          [&] {
            run.pushed = site.stormCount(&running);
            return !running;
          },
          30000)) {
    std::fprintf(stderr, "storm: devicesim's storm did not end\n");
    return std::nullopt;
  }
  QElapsedTimer drain;
  drain.start();
  // Every alarm sent is logged, its start and its end alike.
  if (runUntil([&] { return logged.count() - before >= run.pushed; }, 60000)) run.drainMs = ms(drain);
  run.logged = logged.count() - before;
  // The GUI thread catches up with what is still queued for it.
  runUntil([&] { return counters.reached >= run.pushed; }, 30000);
  QCoreApplication::processEvents();
  run.seen = counters;
  return run;
}

void reportRun(const char* name, const StormRun& run) {
  std::printf("%s: %lld pushed, %d reached the GUI thread (%d starts), %lld logged, drained %s\n", name,
              run.pushed, run.seen.reached, run.seen.starts, run.logged,
              run.drainMs < 0
                  ? "never"
                  : qPrintable(QStringLiteral("%1 ms after the storm").arg(run.drainMs, 0, 'f', 0)));
  std::printf("%-40s %9.1f MB (heap in use %.1f MB)\n", "  resident memory after the run", residentMb(),
              heapInUseMb());
  std::printf("%-40s %s\n", "  every alarm logged within 5 s",
              run.logged == run.pushed && run.drainMs >= 0 && run.drainMs <= kDrainGoalMs ? "met" : "MISSED");
  // Batches: fewer insertions than starts, and no reset or layout change.
  const Counters& c = run.seen;
  std::printf(
      "%-40s %9d insertions for %d starts (%.1f starts each), %d resets, %d layout changes %s\n",
      "  list rows", c.insertions, c.starts, c.insertions > 0 ? double(c.starts) / c.insertions : 0.0,
      c.resets, c.layouts,
      c.resets == 0 && c.layouts == 0 && (c.insertions < c.starts || c.starts == 0) ? "met" : "MISSED");
}

void linkVideo(CGlobalLogic* logic, int device) {
  for (int channel = 0; channel < kVideoChannels; ++channel) {
    ChannelAlarmSettings settings = Kelm_DefaultChannelAlarmSettings();
    AlarmTypeSetting& entry = settings.Settings[kAlarmExternalInput];
    entry.Enable = 1;
    entry.ShowVideo = 1;
    entry.ShowTime = kVideoShowTime;
    if (logic->setDeviceAlarmSettingConfig(device, channel, &settings) <= 0)
      std::fprintf(stderr, "storm: linkage of channel %d not stored\n", channel);
  }
}

int bench() {
  QTemporaryDir logsHome;
  const QString logsPath = logsHome.filePath(QStringLiteral("logs.db"));
  CSqlLogManager database([logsPath] { return logsPath; });
  CoreLogWriter writer(&database);
  SimSite site(kDevices, kChannels, &writer);
  CMainIni::setAlarmEnabled(CMainIni::IOAlarm, true);
  if (!site.start()) return 1;
  if (!runUntil([&] { return database.isReady(); }, 30000)) {
    std::fprintf(stderr, "storm: logs.db did not open\n");
    return 1;
  }
  LoggedAlarms logged(logsPath);
  CGlobalLogic* logic = site.logic();
  CModelManager* manager = CModelManager::Instance();
  manager->setMaxAlarmRows(kCap);
  QStandardItemModel* list = manager->model(AlarmInfoList);

  Counters counters;
  QObject probe;
  QObject::connect(logic, &CGlobalLogic::alarmInfo, &probe, [&counters](Kelm_LogInfo alarm) {
    ++counters.reached;
    if (AlarmSounds::isAlarmStart(alarm)) ++counters.starts;
  });
  QObject::connect(list, &QAbstractItemModel::rowsInserted, &probe, [&] {
    ++counters.insertions;
    if (counters.rssAtCapMb == 0 && list->rowCount() >= kCap) {
      counters.rssAtCapMb = residentMb();
      counters.heapAtCapMb = heapInUseMb();
    }
  });
  QObject::connect(list, &QAbstractItemModel::modelReset, &probe, [&counters] { ++counters.resets; });
  QObject::connect(list, &QAbstractItemModel::layoutChanged, &probe, [&counters] { ++counters.layouts; });

  std::printf("%d devices × %d channels, %d alarms/s for %d s, list cap %d, load %s\n", kDevices, kChannels,
              kStormRate, kStormSeconds, kCap, qPrintable(loadAverage()));

  QObject::disconnect(logic, &CGlobalLogic::alarmInfo, manager, &CModelManager::onAlarmInfo);
  const std::optional<StormRun> facade = runStorm(site, counters, logged);
  QObject::connect(logic, &CGlobalLogic::alarmInfo, manager, &CModelManager::onAlarmInfo);
  if (!facade) return 1;
  reportRun("facade", *facade);

  manager->onClearList();
  const std::optional<StormRun> bare = runStorm(site, counters, logged);
  if (!bare) return 1;
  reportRun("list", *bare);

  manager->onClearList();
  linkVideo(logic, site.deviceId(1));
  CAlarmInfoWidget page;
  page.setMaxAlarmInfoNum(kCap);
  page.resize(870, 400);
  page.show();
  CAlarmPreviewFrame preview(nullptr, 1);
  preview.resize(900, 700);
  const std::optional<StormRun> pages = runStorm(site, counters, logged);
  if (!pages) return 1;
  reportRun("pages", *pages);
  const int rows = list->rowCount();
  report("pages: heartbeat late (p99)", percentile(pages->busy.late, 0.99), percentile(bare->busy.late, 0.99),
         kFrameMs);
  report("pages: heartbeat late (max)", percentile(pages->busy.late, 1.0), percentile(bare->busy.late, 1.0),
         kMaxLateMs);
  // The GUI thread's own work between two beats: what the pages hold a beat
  // back by, whatever else the shared machine runs meanwhile.
  report("pages: GUI work between beats (p99)", percentile(pages->busy.busy, 0.99),
         percentile(bare->busy.busy, 0.99), kFrameMs);
  std::printf("%-40s %9d of min(%d starts, cap %d) %s\n", "pages: rows held", rows, pages->seen.starts, kCap,
              rows == std::min(pages->seen.starts, kCap) ? "met" : "MISSED");
  std::printf("%-40s %9.1f µs  facade alone %9.1f µs  ratio %5.2f  (list alone %.1f µs)\n",
              "pages: GUI time per alarm", pages->cpuPerAlarmUs(), facade->cpuPerAlarmUs(),
              facade->cpuPerAlarmUs() > 0 ? pages->cpuPerAlarmUs() / facade->cpuPerAlarmUs() : 0.0,
              bare->cpuPerAlarmUs());
  std::printf("%-40s %9d windows shown, %d alarms in its table\n", "pages: preview pop-up",
              preview.shownWindows(), preview.tableModel()->rowCount());

  // Twice over the full list: once capped, memory stays where it was.
  const double rssAtCap = pages->seen.rssAtCapMb;
  const double heapAtCap = pages->seen.heapAtCapMb;
  for (const char* name : {"overflow", "overflow again"}) {
    const std::optional<StormRun> overflow = runStorm(site, counters, logged);
    if (!overflow) return 1;
    // The list gives freed memory back once a storm has been over for its
    // quiet spell (2 s): memory is read after it, as an operator meets it.
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThreadPool::globalInstance()->waitForDone();
    const double rssEnd = residentMb();
    reportRun(name, *overflow);
    std::printf("%-40s %9d of cap %d %s\n", "  rows held", list->rowCount(), kCap,
                list->rowCount() == kCap ? "met" : "MISSED");
    std::printf("%-40s %9.1f MB at the end, %.1f MB when the cap was reached (%+.1f MB since)\n",
                "  resident memory", rssEnd, rssAtCap, rssEnd - rssAtCap);
    // Growth of what lives shows here, apart from memory the allocator keeps.
    const double heapEnd = heapInUseMb();
    std::printf("%-40s %9.1f MB at the end, %.1f MB when the cap was reached (%+.1f MB since)\n",
                "  heap in use", heapEnd, heapAtCap, heapEnd - heapAtCap);
    report("  heartbeat late (p99)", percentile(overflow->busy.late, 0.99), percentile(bare->busy.late, 0.99),
           kFrameMs);
    report("  GUI work between beats (p99)", percentile(overflow->busy.busy, 0.99),
           percentile(bare->busy.busy, 0.99), kFrameMs);
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  return bench();
}

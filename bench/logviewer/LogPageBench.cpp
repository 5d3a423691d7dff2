// How the log page costs the GUI thread.
//
// 1. Client log steps on a logs.db of 1,000,000 operation rows (the log
//    benchmarks' filling): Search, then Next to page 127, then Previous back,
//    each step timed from the click to the end of one paint of the table
//    (query, 128 rows into the model, paint), with no filter, a sub-type
//    that matches 1 row in 19 and one that matches 1 in 10,000; against the
//    plain row-id page query measured in the same run. The goal: 16 ms a step.
// 2. The CSV export of every row on its worker (which writes the one file
//    while a thread of its own reads the rows): rows per second, from the
//    click to the outcome's notice, against writing the same lines plainly
//    on one thread (no GBK conversion, one fwrite each), and the longest gap
//    of a 1 ms GUI timer while it runs.
// 3. A page of 128 device log entries into the device tab's table and one
//    paint, as the engine's queued entries arrive.
// 4. The device tab's export of 20,000 entries of a devicesim device logged
//    in through the real engine and the facade: a page of 128 of the
//    device's entries (the page the tab's Search read) replaces the table's
//    rows through the facade's signal and is painted every 30 ms, each page
//    timed (with the GUI thread's CPU time, which the shared machine's load
//    does not move), with the 16 ms GUI heartbeat, while the tab exports
//    the range again and again; against the same pages and heartbeat with
//    no export running. The engine reads a device's pages and its exports
//    on one thread, so no page read from the device can arrive while an
//    export runs: the page is handed over as the engine's entries would be.
//    The goal: 16 ms a page.
//
//   bench_logpage [table rows]
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "BenchEngine.h"
#include "BenchStats.h"
#include "CLogInfoClient.h"
#include "CLogInfoDevice.h"
#include "CLogInfoWidget.h"
#include "ClientLogExport.h"
#include "ClientLogText.h"
#include "FakeEngine.h"
#include "Heartbeat.h"
#include "LogFill.h"
#include "LogViewerNotice.h"
#include "SimSite.h"
#include "core/INotice.h"
#include "core/facade/CGlobalLogic.h"
#include "core/logs/CSqlLogManager.h"
#include "core/logs/LogCsvFile.h"
#include "core/logs/LogExportClock.h"
#include "core/settings/CMainIni.h"
#include "widgets/EventLoopChoice.h"

namespace {

constexpr double kFrameMs = 16.0;

struct QuietNotice : INotice {
  QStringList texts;
  void showNotice(const QString& text) override { texts << text; }
};

QPushButton* buttonOf(QWidget* in, const QString& text) {
  for (QPushButton* b : in->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// One step: the click, the query on the page's worker, the rows, one paint
// of the table. The page takes Search back once the rows are in.
double stepMs(CLogInfoClient& tab, QPushButton* button) {
  QPushButton* search = buttonOf(&tab, "Search");
  QElapsedTimer timer;
  timer.start();
  button->click();
  while (!search->isEnabled()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  tab.table()->viewport()->repaint();
  return timer.nsecsElapsed() / 1e6;
}

void benchSteps(CLogInfoClient& tab, const char* name, int subType, double plainMs) {
  auto* filter = tab.findChild<QComboBox*>("SubTypeCombo");
  filter->setCurrentIndex(filter->findData(subType));
  double worst = 0, sum = 0;
  int steps = 0, pages = 1;
  auto note = [&](double ms) {
    worst = std::max(worst, ms);
    sum += ms;
    ++steps;
  };
  note(stepMs(tab, buttonOf(&tab, "Search")));
  QPushButton* next = buttonOf(&tab, "Next Page");
  QPushButton* previous = buttonOf(&tab, "Previous Page");
  while (next->isEnabled()) {
    note(stepMs(tab, next));
    ++pages;
  }
  while (previous->isEnabled()) note(stepMs(tab, previous));
  std::printf("  %-28s %3d pages, %3d steps: mean %6.2f ms, worst %7.2f ms (%.1fx the plain page, %s)\n",
              name, pages, steps, sum / steps, worst, worst / plainMs,
              worst <= kFrameMs ? "within a frame" : "OVER");
}

void benchExport(CLogInfoClient& tab, const QString& folder, int rows, QuietNotice& notice) {
  auto* filter = tab.findChild<QComboBox*>("SubTypeCombo");
  filter->setCurrentIndex(0);
  // The GUI's longest gap between ticks while the worker writes.
  QTimer ticker;
  QElapsedTimer sinceTick;
  double longestGap = 0;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, sinceTick.nsecsElapsed() / 1e6);
    sinceTick.restart();
  });
  ticker.start(1);
  sinceTick.start();
  QElapsedTimer timer;
  timer.start();
  const qsizetype before = notice.texts.size();
  buttonOf(&tab, "Export")->click();
  while (notice.texts.size() == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const double ours = timer.nsecsElapsed() / 1e9;
  ticker.stop();

  // The same lines, written plainly.
  const Kelm_LogInfo sample = logfill::makeRecord(1, 1, QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)));
  const ClientLogText::Cells c = ClientLogText::cells(
      sample, "admin", [](int, QString* n) { return *n = "device", 1; }, ClientLogText::Use::Export, {});
  const QStringList fields{"1", c.time, c.user, c.type, c.device, c.channel, c.remark};
  timer.restart();
  {
    std::FILE* plain = std::fopen(QFile::encodeName(folder + "/plain.csv").constData(), "wb");
    for (int i = 0; i < rows; ++i) {
      QStringList line = fields;
      line[0] = QString::number(i + 1);
      const QByteArray bytes = ('"' + line.join("\",\"") + "\"\r\n").toUtf8();
      std::fwrite(bytes.constData(), 1, size_t(bytes.size()), plain);
    }
    std::fclose(plain);
  }
  const double plainSeconds = timer.nsecsElapsed() / 1e9;
  std::printf(
      "  CSV export of %d rows: %.0f rows/s; plain lines %.0f rows/s; ratio %.2f (goal 0.5); longest GUI "
      "gap %.1f ms (%s)\n  outcome: %s\n",
      rows, rows / ours, rows / plainSeconds, plainSeconds / ours, longestGap,
      longestGap <= kFrameMs ? "within a frame" : "OVER", qPrintable(notice.texts.last()));
}

void benchDevicePage() {
  CLogInfoDevice tab;
  tab.resize(1200, 760);
  tab.show();
  Kelm_LogInfo entry{};
  entry.DeviceID = tab.rememberedDevice();
  entry.SubLogType = 4;
  entry.Status = 16;
  entry.Year = 2024;
  entry.Month = 1;
  entry.Day = 2;
  std::strcpy(entry.DeviceName, "admin");
  std::strcpy(entry.Info, "MotionDetect,entry");
  double worst = 0, sum = 0;
  constexpr int kPages = 20;
  for (int page = 0; page < kPages; ++page) {
    tab.model()->removeRows(0, tab.model()->rowCount());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < logfill::kPageSize; ++i) tab.onDeviceLogInfoSearch(entry, logfill::kPageSize);
    tab.table()->viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    worst = std::max(worst, ms);
    sum += ms;
  }
  std::printf(
      "  a page of 128 device log entries into the table and a paint: mean %.2f ms, worst %.2f ms (%s)\n",
      sum / kPages, worst, worst <= kFrameMs ? "within a frame" : "OVER");
}

// The device export part: devicesim's entries, the pages' spacing, how
// long each run goes on and how many exports it takes at least.
constexpr int kDeviceEntries = 20000;
constexpr int kEntryStepSeconds = 4;
constexpr int kPageGapMs = 30;
constexpr int kRunMs = 6000;
constexpr int kMinExports = 3;

struct PagedRun {
  std::vector<double> pages;    // ms each, from the rows' removal to the paint's end
  std::vector<double> pageCpu;  // the GUI thread's CPU time of each page
  std::vector<double> late;     // heartbeat, ms past due
  int exports = 0;
  double exportMs = 0;
  bool ok = true;
};

// One page into the table as the engine's queued entries reach it: the
// previous rows go, then each entry through the facade's signal, then a
// paint.
double feedPage(CGlobalLogic* logic, CLogInfoDevice* tab, const std::vector<Kelm_LogInfo>& page) {
  QElapsedTimer timer;
  timer.start();
  tab->model()->removeRows(0, tab->model()->rowCount());
  for (const Kelm_LogInfo& entry : page) emit logic->deviceLogInfoSearch(entry, int(page.size()));
  tab->table()->viewport()->repaint();
  return benchsupport::ms(timer);
}

// Pages every kPageGapMs for kRunMs; with exporting, the tab exports the
// range over and over meanwhile and only the pages that went in while an
// export ran count.
PagedRun runPaged(CGlobalLogic* logic, CLogInfoDevice* tab, const std::vector<Kelm_LogInfo>& page,
                  QuietNotice& notice, bool exporting) {
  PagedRun run;
  std::atomic<bool> running{false};
  // Emitted on the engine thread once the file has every line.
  const QMetaObject::Connection ended = QObject::connect(
      tab, &CLogInfoDevice::exportLogResult, tab, [&](int, const QString&) { running = false; },
      Qt::DirectConnection);
  QTimer feeder;
  feeder.setTimerType(Qt::PreciseTimer);
  feeder.setInterval(kPageGapMs);
  QObject::connect(&feeder, &QTimer::timeout, [&] {
    const bool during = running;
    const double cpu = benchsupport::threadCpuMs();
    const double ms = feedPage(logic, tab, page);
    if (!exporting || (during && running)) {
      run.pages.push_back(ms);
      run.pageCpu.push_back(benchsupport::threadCpuMs() - cpu);
    }
  });
  feeder.start();
  QElapsedTimer span;
  span.start();
  if (!exporting) {
    run.late = benchsupport::heartbeat(kRunMs).late;
  } else {
    while (benchsupport::ms(span) < kRunMs || run.exports < kMinExports) {
      const qsizetype before = notice.texts.size();
      QElapsedTimer timer;
      timer.start();
      running = true;
      buttonOf(tab, "Export")->click();
      bool held = false;
      const benchsupport::Heartbeat beat =
          benchsupport::heartbeatUntil([&] { return notice.texts.size() > before; }, 120000, &held);
      running = false;
      run.exportMs += benchsupport::ms(timer);
      run.late.insert(run.late.end(), beat.late.begin(), beat.late.end());
      if (!held || notice.texts.last() != "Device log info export success") {
        std::fprintf(stderr, "device export: %s\n", held ? qPrintable(notice.texts.last()) : "no outcome");
        run.ok = false;
        break;
      }
      ++run.exports;
    }
  }
  feeder.stop();
  QObject::disconnect(ended);
  return run;
}

bool benchDeviceExport(QuietNotice& notice) {
  benchsupport::SimSite site(1, 1);
  // The site has a home of its own: the settings go there.
  CMainIni::setLoginInfo(QStringLiteral("admin"), QString(), 0);
  CMainIni::setLogExportPath(site.home() + QStringLiteral("/export"));
  if (!site.start()) return false;
  // Yesterday, so that the entries the login added today fall outside the
  // range; 20,000 entries fill the device's log.
  const QDateTime day(QDate::currentDate().addDays(-1), QTime(0, 0, 0));
  if (site.sim().fillLog(1, kDeviceEntries, day.toSecsSinceEpoch(), kEntryStepSeconds) < kDeviceEntries) {
    std::fprintf(stderr, "devicesim: the log was not filled\n");
    return false;
  }
  // Each export a file of its own.
  int exports = 0;
  LogExportClock::setClock([&] { return day.addSecs(exports++); });
  CGlobalLogic* logic = site.logic();
  CLogInfoWidget widget;
  widget.resize(1200, 760);
  widget.show();
  widget.tabs()->setCurrentIndex(1);
  CLogInfoDevice* tab = widget.deviceTab();
  tab->findChild<QDateTimeEdit*>("BeginTimeEdit")->setDateTime(day);
  tab->findChild<QDateTimeEdit*>("EndTimeEdit")->setDateTime(day.addSecs(86399));

  // The first page of the device's log, as the engine sends it.
  std::vector<Kelm_LogInfo> page;
  const QMetaObject::Connection taken =
      QObject::connect(logic, &CGlobalLogic::deviceLogInfoSearch, tab,
                       [&](Kelm_LogInfo entry, int) { page.push_back(entry); });
  buttonOf(tab, "Search")->click();
  const bool read = benchsupport::runUntil(
      [&] {
        return tab->model()->rowCount() == logfill::kPageSize && buttonOf(tab, "Next Page")->isEnabled();
      },
      60000);
  QObject::disconnect(taken);
  if (!read || page.size() != size_t(logfill::kPageSize)) {
    std::fprintf(stderr, "device log: the Search did not bring a page of %d entries\n", logfill::kPageSize);
    LogExportClock::setClock({});
    return false;
  }

  const PagedRun base = runPaged(logic, tab, page, notice, false);
  const PagedRun ours = runPaged(logic, tab, page, notice, true);
  LogExportClock::setClock({});
  if (!ours.ok) return false;
  // The last export's file: a header and every entry.
  const QDir folder(CMainIni::logExportPath());
  const QStringList files = folder.entryList({QStringLiteral("Device_Log_*.csv")}, QDir::Files, QDir::Name);
  QFile last(folder.filePath(files.value(files.size() - 1)));
  const qsizetype lines = last.open(QIODevice::ReadOnly) ? last.readAll().count("\r\n") : 0;

  using benchsupport::percentile;
  std::printf(
      "device export of %d devicesim entries: %d exports, %.0f ms each, %lld lines in the last file\n"
      "  pages of 128 entries into the table and a paint: %zu during the exports, %zu without\n",
      kDeviceEntries, ours.exports, ours.exportMs / std::max(1, ours.exports), static_cast<long long>(lines),
      ours.pages.size(), base.pages.size());
  const struct {
    const char* name;
    std::vector<double> PagedRun::*series;
  } figures[] = {{"page", &PagedRun::pages},
                 {"page's GUI CPU", &PagedRun::pageCpu},
                 {"heartbeat late", &PagedRun::late}};
  for (const auto& f : figures)
    for (const auto& [label, q] : {std::pair{"p99", 0.99}, std::pair{"worst", 1.0}})
      benchsupport::report(QStringLiteral("%1 during the export, %2").arg(f.name, label).toUtf8().constData(),
                           percentile(ours.*f.series, q), percentile(base.*f.series, q), kFrameMs);
  return lines == kDeviceEntries + 1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  QTemporaryDir dir;
  CMainIni::setAppDir(dir.path());
  CMainIni::setLoginInfo(QStringLiteral("admin"), QString(), 0);
  CMainIni::setLogExportPath(dir.filePath("export"));
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  CGlobalLogic::installServices(services);
  CGlobalLogic::Instance();
  QuietNotice notice;
  LogViewerNotice::install(&notice);

  const QString path = dir.filePath(QStringLiteral("logs.db"));
  const QDateTime first(QDate(2024, 1, 1), QTime(0, 0, 0));
  std::printf("filling %d rows...\n", rows);
  logfill::fillTable(path, rows, first);
  CSqlLogManager::setPathSource([path] { return path; });
  while (!CSqlLogManager::Instance()->isReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  const double plain = logfill::plainPageMs(path, (127 * logfill::kPageSize));
  std::printf("client log steps on %d rows; plain row-id page %.2f ms\n", rows, plain);
  {
    CLogInfoClient tab;
    tab.resize(1200, 760);
    tab.show();
    tab.findChild<QDateTimeEdit*>("BeginTimeEdit")->setDateTime(first);
    tab.findChild<QDateTimeEdit*>("EndTimeEdit")->setDateTime(first.addSecs(rows));
    benchSteps(tab, "no filter", 0, plain);
    benchSteps(tab, "sub-type of 1 row in 19", 7, plain);
    benchSteps(tab, "sub-type of 1 row in 10,000", logfill::kRareSubType, plain);
    benchExport(tab, dir.path(), rows, notice);
  }
  benchDevicePage();
  // The device export runs on the real engine: the fake one's facade goes.
  CGlobalLogic::UnInstance();
  const bool exported = benchDeviceExport(notice);
  LogViewerNotice::install(nullptr);
  CSqlLogManager::UnInstance();
  return exported ? 0 : 1;
}

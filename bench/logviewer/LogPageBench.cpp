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
//
//   bench_logpage [table rows]
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "CLogInfoClient.h"
#include "CLogInfoDevice.h"
#include "ClientLogExport.h"
#include "ClientLogText.h"
#include "FakeEngine.h"
#include "LogCsvFile.h"
#include "LogFill.h"
#include "LogViewerNotice.h"
#include "core/INotice.h"
#include "core/facade/CGlobalLogic.h"
#include "core/logs/CSqlLogManager.h"
#include "core/settings/CMainIni.h"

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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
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
  LogViewerNotice::install(nullptr);
  CSqlLogManager::UnInstance();
  CGlobalLogic::UnInstance();
  return 0;
}

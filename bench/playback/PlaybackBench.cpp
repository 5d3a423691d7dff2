// What the playback page costs the GUI thread at scale, each against a
// baseline measured in the same run.
//
//   panel    the time panel with 16 rows (the most a search fills) holding
//            10,000 segments in all, shown at 1280 x 440. Steps as the
//            operator makes them: a full update, a drag step (a mouse move
//            with the button held on a strip) and a zoom (a wheel turn), each
//            timed from the event to the end of the paints it brings; every
//            step must repaint all 16 strips or it measured nothing. Baseline:
//            the same rectangles filled with a plain QPainter into an image
//            of the strips' size. Goals: within a 16 ms frame and within 2x
//            the baseline.
//   answers  10,000 search answers for 16 channels reach the page the way
//            the engine sends them: from engine threads through the facade's
//            callback, one answer per channel every 10 ms, into the page's
//            own receivers (the file list, then the time panel). The GUI
//            heartbeat runs while they arrive; goal: no beat over 16 ms late.
//            A burst (the same answers unpaced) shows the cost per answer.
//   page     a 100-row page of the file list, timed from the click (the page
//            size, then Next) to the table's painted rows; goal 50 ms.
//            Baseline: 100 rows of the same texts in a plain item model and
//            table view.
//
//   QT_QPA_PLATFORM=offscreen bench_playback [panel|answers|page]
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "BenchEngine.h"
#include "BenchStats.h"
#include "CGlobalLogic.h"
#include "CPlaybackRecordList.h"
#include "CPlaybackRecordTime.h"
#include "CPlaybackWidget.h"
#include "CTimeAxle.h"
#include "CTimePanel.h"
#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "Heartbeat.h"
#include "PaintCounter.h"
#include "core/facade/EngineEvents.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "widgets/EventLoopChoice.h"
#include "widgets/Skin.h"
#include "widgets/WidgetEnvironment.h"
#include "widgets/tables/CLoadingTableView.h"

namespace {

constexpr int kRows = 16;
constexpr int kSegments = 10000;
constexpr int kAnswers = 10000;
constexpr int kSamples = 30;
constexpr int kWidth = 1280;
constexpr int kPanelHeight = 440;
constexpr double kMaxRatio = 2.0;
constexpr int kDevice = 1;
// One answer per channel every 10 ms, as the engine paces a device's pages.
constexpr auto kAnswerPacing = std::chrono::milliseconds(10);
// 2026-03-01 00:00:00 UTC.
constexpr int64_t kDay = 1772323200;

using benchsupport::kFrameMs;
using benchsupport::median;
using benchsupport::ms;
using benchsupport::percentile;
using benchsupport::report;
using kelmtest::PaintCounter;

// The program's own skin and style sheet, as the pages are shown: the style
// sheet decides which widgets paint their background and so what a repaint
// reaches.
class ProgramSkin : public WidgetEnvironment {
 public:
  ProgramSkin() {
    WidgetEnvironment::install(this);
    resetSkin();
    loadSkin();
    qApp->setStyleSheet(skinStyleSheet());
  }
  ~ProgramSkin() override { WidgetEnvironment::install(nullptr); }
  QString applicationFolder() const override { return QStringLiteral(KELM_SOURCE_DIR "/app/resources"); }
};

struct Steps {
  std::vector<double> wall;
  std::vector<double> cpu;  // the GUI thread's own time: others' load left out
  int leastPainted = 1 << 30;
};

// Times each step from its start to the end of the paints it brings, which
// must reach every watched strip (bounded: a step that paints too little is
// reported as such).
template <typename F>
Steps sample(PaintCounter& paints, F step) {
  Steps out;
  for (int i = 0; i < kSamples; ++i) {
    paints.reset();
    QElapsedTimer t;
    t.start();
    const double cpu = benchsupport::threadCpuMs();
    step(i);
    benchsupport::runUntil([&] { return paints.paintedTargets() >= kRows; }, 1000);
    out.wall.push_back(ms(t));
    out.cpu.push_back(benchsupport::threadCpuMs() - cpu);
    out.leastPainted = std::min(out.leastPainted, paints.paintedTargets());
  }
  return out;
}

void reportSteps(const char* what, const Steps& steps, double base) {
  char line[96];
  std::snprintf(line, sizeof line, "panel: %s (median)", what);
  report(line, median(steps.wall), base, kFrameMs, kMaxRatio);
  std::snprintf(line, sizeof line, "panel: %s (max)", what);
  report(line, percentile(steps.wall, 1.0), base, kFrameMs);
  std::snprintf(line, sizeof line, "panel: %s (max, GUI CPU)", what);
  report(line, percentile(steps.cpu, 1.0), base, kFrameMs);
  std::printf("panel: %s repainted at least %d of %d strips per step%s\n", what, steps.leastPainted, kRows,
              steps.leastPainted < kRows ? "  (MEASURED TOO LITTLE)" : "");
}

void panel() {
  CTimePanel panel;
  panel.addRows(kRows - panel.rowCount());
  panel.resize(kWidth, kPanelHeight);
  panel.show();
  const QDate day(2026, 3, 1);
  panel.setDate(day);
  const int perRow = kSegments / kRows;
  const int spanSeconds = 86400 / perRow;
  for (int row = 0; row < kRows; ++row)
    for (int i = 0; i < perRow; ++i) {
      const QDateTime start(day, QTime(0, 0).addSecs(i * spanSeconds));
      panel.addTime(row, start, start.addSecs(spanSeconds / 2), QColor::fromHsv((i * 37) % 360, 200, 220));
    }
  QCoreApplication::processEvents();
  PaintCounter paints;
  for (int row = 0; row < kRows; ++row) paints.watch(panel.strip(row));

  CTimeAxle* ruler = panel.ruler();
  std::vector<QRect> rects;
  for (int i = 0; i < perRow; ++i) {
    const QDateTime start(day, QTime(0, 0).addSecs(i * spanSeconds));
    rects.emplace_back(QPoint(ruler->timeToX(start), 0),
                       QPoint(ruler->timeToX(start.addSecs(spanSeconds / 2)), CTimePanelItem::kHeight));
  }
  // Baseline: the same rectangles, each row's, filled at half opacity.
  const QSize strip = panel.strip(0)->size();
  QImage image(strip.width(), strip.height() * kRows, QImage::Format_ARGB32_Premultiplied);
  std::vector<double> baseline;
  for (int s = 0; s < kSamples; ++s) {
    QElapsedTimer t;
    t.start();
    QPainter p(&image);
    p.setOpacity(0.5);
    for (int row = 0; row < kRows; ++row)
      for (size_t i = 0; i < rects.size(); ++i)
        p.fillRect(rects[i].translated(0, row * strip.height()),
                   QColor::fromHsv(int(i * 37) % 360, 200, 220));
    p.end();
    baseline.push_back(ms(t));
  }
  const double base = median(baseline);
  std::printf("panel: %d rows, %d segments, %dx%d, strips %dx%d\n", kRows, perRow * kRows, kWidth,
              kPanelHeight, strip.width(), strip.height());

  reportSteps("full update", sample(paints, [&](int) { panel.update(); }), base);

  QWidget* first = panel.strip(0);
  const QPointF grip(strip.width() / 2.0, strip.height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, grip, first->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(first, &press);
  reportSteps("drag step",
              sample(paints,
                     [&](int i) {
                       const QPointF at = grip + QPointF(i % 2 ? 0 : 7, 0);
                       QMouseEvent move(QEvent::MouseMove, at, first->mapToGlobal(at), Qt::NoButton,
                                        Qt::LeftButton, Qt::NoModifier);
                       QCoreApplication::sendEvent(first, &move);
                     }),
              base);
  QMouseEvent release(QEvent::MouseButtonRelease, grip, first->mapToGlobal(grip), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(first, &release);

  reportSteps("zoom",
              sample(paints,
                     [&](int i) {
                       // In, then out, so the span stays between its bounds.
                       QWheelEvent wheel(grip, first->mapToGlobal(grip), QPoint(),
                                         QPoint(0, i % 2 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                                         Qt::NoScrollPhase, false);
                       QCoreApplication::sendEvent(first, &wheel);
                     }),
              base);
}

// The facade on the fake engine with one recorder of 16 channels; undone by
// the destructor.
struct FakeSite {
  facadetest::RecordingNotice notice;
  FakeSite() {
    facadetest::fakeEngine().reset();
    facadetest::fakeEngine().addDevice(kDevice, 1, kRows, 0);
    {
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      Kelm_DeviceInfo& info = facadetest::fakeEngine().devices[kDevice];
      std::snprintf(info.Name, sizeof info.Name, "Recorder");
      info.LoginHandle = 1;
    }
    FacadeServices services;
    services.engine = facadetest::fakeEngineApi();
    services.notice = &notice;
    CGlobalLogic::installServices(services);
    CGlobalLogic::Instance();
  }
  ~FakeSite() {
    CGlobalLogic::UnInstance();
    CGlobalData::UnInstance();
  }
};

Kelm_RecordInfo answer(int channel, int i) {
  Kelm_RecordInfo r{};
  r.DeviceID = kDevice;
  r.Channel = channel;
  r.Origin = 1;
  r.RecordType = 3;
  r.StartTime = kDay + int64_t(i) * 60;
  r.EndTime = r.StartTime + 50;
  r.FileSize = 2048;
  std::snprintf(r.FileName, sizeof r.FileName, "ch%02d-%05d.h264", channel, i);
  return r;
}

// Engine threads, one per channel, each sending its share of the answers
// through the facade's callback and then the channel's end.
class AnswerSenders {
 public:
  explicit AnswerSenders(bool paced) {
    for (int channel = 0; channel < kRows; ++channel)
      m_threads.emplace_back([channel, paced] {
        auto& engine = facadetest::fakeEngine();
        for (int i = 0; i < kAnswers / kRows; ++i) {
          Kelm_RecordInfo r = answer(channel, i);
          engine.callback(EngineEvents::kDevices, EngineEvents::kRecordFound, kDevice, channel, 1,
                          reinterpret_cast<intptr_t>(&r), 0, 0, engine.user);
          if (paced) std::this_thread::sleep_for(kAnswerPacing);
        }
        Kelm_RecordInfo end{};
        engine.callback(EngineEvents::kDevices, EngineEvents::kRecordFound, kDevice, channel, -2,
                        reinterpret_cast<intptr_t>(&end), 0, 0, engine.user);
      });
  }
  ~AnswerSenders() {
    for (std::thread& t : m_threads) t.join();
  }

 private:
  std::vector<std::thread> m_threads;
};

// One search of 16 channels on the page; the heartbeat runs until the page
// says the search has ended.
void search(CPlaybackWidget& page, bool paced, const char* what) {
  const QDateTime from = QDateTime::fromSecsSinceEpoch(kDay);
  page.currentPanel()->setVisible(true);
  emit page.preSearchRecord();
  for (int channel = 0; channel < kRows; ++channel)
    page.onQueryDeviceRecord(kDevice, channel, from, from.addSecs(86399), 0, 0);
  bool ended = false;
  benchsupport::Heartbeat beats;
  {
    AnswerSenders senders(paced);
    beats = benchsupport::heartbeatUntil([&] { return page.pendingKeys().isEmpty(); }, 120000, &ended);
  }
  // The page shown at the end of the search belongs to the same step.
  QCoreApplication::processEvents();
  char line[96];
  std::snprintf(line, sizeof line, "answers: %s, latest beat", what);
  report(line, percentile(beats.late, 1.0), 0, kFrameMs);
  std::snprintf(line, sizeof line, "answers: %s, busiest beat (GUI CPU)", what);
  report(line, percentile(beats.busy, 1.0), 0, kFrameMs);
  const auto worst = std::max_element(beats.late.begin(), beats.late.end());
  std::printf("answers: %s: %zu beats (the latest is beat %td), p99 %.2f ms late, GUI CPU %.0f ms/s, %s\n",
              what, beats.late.size(), worst - beats.late.begin(), percentile(beats.late, 0.99),
              beats.cpuMsPerSecond, ended ? "search ended" : "SEARCH DID NOT END");
}

void answers() {
  FakeSite site;
  CPlaybackWidget page(nullptr, 256, 0);
  page.resize(kWidth, 800);
  page.show();
  QCoreApplication::processEvents();
  search(page, true, "file list, paced");
  std::printf("answers: the file list holds %d answers\n", page.recordList()->storedCount());
  search(page, false, "file list, burst");
  page.onToggleRecordPanelType(1);
  QCoreApplication::processEvents();
  search(page, true, "time panel, paced");
  int segments = 0;
  CTimePanel* timePanel = page.recordTime()->timePanel();
  for (int row = 0; row < timePanel->rowCount(); ++row)
    segments += int(timePanel->strip(row)->segments().size());
  std::printf("answers: the time panel holds %d segments in %d rows\n", segments, timePanel->rowCount());
  search(page, false, "time panel, burst");
}

void page() {
  FakeSite site;
  CPlaybackRecordList list(256, 0, nullptr);
  list.resize(kWidth, 300);
  list.show();
  list.onSearchStateChanged(true);
  for (int i = 0; i < kAnswers; ++i) list.onRecordSearched(kDevice, i % kRows, answer(i % kRows, i), 1);
  list.onSearchStateChanged(false);
  QCoreApplication::processEvents();
  PaintCounter paints;
  paints.watch(list.view()->viewport());
  auto* sizes = list.findChild<QComboBox*>(QStringLiteral("PlaybackPageSize"));
  QToolButton* next = nullptr;
  for (QToolButton* b : list.findChildren<QToolButton*>())
    if (b->text() == QLatin1String("Next")) next = b;

  // Baseline: the same texts as 100 plain rows of a table.
  QStandardItemModel plainModel;
  QTableView plainView;
  plainView.setModel(&plainModel);
  plainView.resize(kWidth, 300);
  plainView.show();
  QCoreApplication::processEvents();
  PaintCounter plainPaints;
  plainPaints.watch(plainView.viewport());

  std::vector<double> sizeClicks, nextClicks, nextCpu, plain;
  for (int round = 0; round < 5; ++round) {
    sizes->setCurrentIndex(0);
    QCoreApplication::processEvents();
    paints.reset();
    QElapsedTimer t;
    t.start();
    sizes->setCurrentIndex(sizes->findData(100));
    sizeClicks.push_back(benchsupport::msUntilPainted(paints, t));
    paints.reset();
    t.restart();
    const double cpu = benchsupport::threadCpuMs();
    next->click();
    nextClicks.push_back(benchsupport::msUntilPainted(paints, t));
    nextCpu.push_back(benchsupport::threadCpuMs() - cpu);

    plainModel.clear();
    QCoreApplication::processEvents();
    plainPaints.reset();
    t.restart();
    for (int row = 0; row < 100; ++row) {
      const QModelIndex shown = list.model()->index(row, 0);
      QList<QStandardItem*> items;
      for (int c = 0; c < CPlaybackRecordList::kColumns; ++c)
        items << new QStandardItem(list.model()->data(shown.siblingAtColumn(c)).toString());
      plainModel.appendRow(items);
    }
    plain.push_back(benchsupport::msUntilPainted(plainPaints, t));
  }
  std::printf("page: %d rows shown, page %d of %d\n", list.model()->rowCount(), list.currentPage() + 1,
              list.pageCount());
  report("page: 100 rows, page size click (median)", median(sizeClicks), median(plain), 50);
  report("page: 100 rows, Next click (median)", median(nextClicks), median(plain), 50);
  report("page: 100 rows, Next click (max)", percentile(nextClicks, 1.0), median(plain), 50);
  report("page: 100 rows, Next click (max, GUI CPU)", percentile(nextCpu, 1.0), median(plain), 50);
}

}  // namespace

int main(int argc, char** argv) {
  // Paints come as soon as the events that asked for them are handled, not
  // after the platform's idle delay, so a step is timed to its paints.
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  ProgramSkin skin;
  std::printf("load %s\n", qPrintable(benchsupport::loadAverage()));
  const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (which.isEmpty() || which == QLatin1String("panel")) panel();
  if (which.isEmpty() || which == QLatin1String("answers")) answers();
  if (which.isEmpty() || which == QLatin1String("page")) page();
  std::printf("load %s\n", qPrintable(benchsupport::loadAverage()));
  return 0;
}

// What the playback panels cost the GUI thread at scale.
//
// Time panel: 16 rows (the most a search fills) holding 10,000 segments in
// all, shown at 1280 x 400. Steps: a full repaint, one drag step (moveBy
// and the repaint it asks for) and one zoom (in, then out), each timed with
// the event loop's turn. Baseline, in the same run: the same rectangles
// filled with a plain QPainter into an image of the strips' size. The
// panel's steps should stay within a 16 ms frame and within 2x the baseline.
//
// File list: 10,000 answers arrive one by one (each a step), then the search
// ends and a 100-row page is built.
//
//   QT_QPA_PLATFORM=offscreen bench_playback [segments]
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchStats.h"
#include "CGlobalLogic.h"
#include "CPlaybackRecordList.h"
#include "CTimeAxle.h"
#include "CTimePanel.h"
#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "core/services/CGlobalData.h"

namespace {

constexpr int kRows = 16;
constexpr double kFrameMs = 16.0;
constexpr int kSamples = 30;
constexpr int kWidth = 1280;
constexpr int kHeight = 400;

using benchsupport::median;

template <typename F>
std::vector<double> sample(F step) {
  std::vector<double> ms;
  for (int i = 0; i < kSamples; ++i) {
    QElapsedTimer t;
    t.start();
    step(i);
    QCoreApplication::processEvents();
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  return ms;
}

void report(const char* name, const std::vector<double>& ms, double baseline) {
  const double m = median(ms);
  const double worst = *std::max_element(ms.begin(), ms.end());
  std::printf("%-28s median %7.3f ms  worst %7.3f ms  x%.2f of baseline  %s\n", name, m, worst,
              baseline > 0 ? m / baseline : 0.0, worst <= kFrameMs ? "within a frame" : "OVER A FRAME");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int segments = argc > 1 ? std::max(kRows, std::atoi(argv[1])) : 10000;
  facadetest::fakeEngine().reset();
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  facadetest::RecordingNotice notice;
  services.notice = &notice;
  CGlobalLogic::installServices(services);
  CGlobalLogic::Instance();

  CTimePanel panel;
  panel.addRows(kRows - panel.rowCount());
  panel.resize(kWidth, kHeight);
  panel.show();
  const QDate day(2026, 3, 1);
  panel.setDate(day);
  const int perRow = segments / kRows;
  const int spanSeconds = 86400 / perRow;
  std::vector<QRect> rects;
  for (int row = 0; row < kRows; ++row)
    for (int i = 0; i < perRow; ++i) {
      const QDateTime start(day, QTime(0, 0).addSecs(i * spanSeconds));
      panel.addTime(row, start, start.addSecs(spanSeconds / 2), QColor::fromHsv((i * 37) % 360, 200, 220));
    }
  QCoreApplication::processEvents();
  CTimeAxle* ruler = panel.ruler();
  for (int i = 0; i < perRow; ++i) {
    const QDateTime start(day, QTime(0, 0).addSecs(i * spanSeconds));
    rects.emplace_back(QPoint(ruler->timeToX(start), 0),
                       QPoint(ruler->timeToX(start.addSecs(spanSeconds / 2)), 20));
  }

  // Baseline: the same rectangles, each row's, filled at half opacity.
  const QSize strip = panel.strip(0)->size();
  QImage image(strip.width(), strip.height() * kRows, QImage::Format_ARGB32_Premultiplied);
  const std::vector<double> baseline = sample([&](int) {
    QPainter p(&image);
    p.setOpacity(0.5);
    for (int row = 0; row < kRows; ++row)
      for (size_t i = 0; i < rects.size(); ++i)
        p.fillRect(rects[i].translated(0, row * strip.height()),
                   QColor::fromHsv(int(i * 37) % 360, 200, 220));
  });
  const double base = median(baseline);
  std::printf("time panel: %d rows, %d segments, %dx%d\n", kRows, perRow * kRows, kWidth, kHeight);
  report("baseline QPainter fill", baseline, base);
  report("repaint", sample([&](int) { panel.repaint(); }), base);
  report("drag step", sample([&](int i) {
           ruler->moveBy(i % 2 ? 7 : -7);
           panel.repaint();
         }),
         base);
  report("zoom", sample([&](int i) {
           if (i % 2)
             ruler->zoomOut();
           else
             ruler->zoomIn();
           panel.repaint();
         }),
         base);

  // The file list: answers while a search runs, then a 100-row page.
  CPlaybackRecordList list(256, 0, nullptr);
  list.resize(kWidth, 300);
  list.show();
  list.onSearchStateChanged(true);
  std::vector<double> answers;
  for (int i = 0; i < 10000; ++i) {
    Kelm_RecordInfo r{};
    r.DeviceID = 1;
    r.Origin = 1;
    r.RecordType = 3;
    r.StartTime = 1772323200 + i * 60;
    r.EndTime = r.StartTime + 60;
    r.FileSize = 2048;
    std::snprintf(r.FileName, sizeof r.FileName, "file%05d.h264", i);
    QElapsedTimer t;
    t.start();
    list.onRecordSearched(1, 0, r, 1);
    answers.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::printf("file list: %zu answers\n", answers.size());
  report("one answer", answers, 0);
  list.findChild<QComboBox*>(QStringLiteral("PlaybackPageSize"))->setCurrentIndex(4);
  QElapsedTimer page;
  page.start();
  list.onSearchStateChanged(false);
  QCoreApplication::processEvents();
  const double pageMs = double(page.nsecsElapsed()) / 1e6;
  std::printf("%-28s %7.3f ms  %s\n", "100-row page", pageMs, pageMs <= 50 ? "within 50 ms" : "OVER 50 ms");

  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  return 0;
}

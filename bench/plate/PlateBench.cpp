// What the plate panel costs the GUI thread, each against a baseline
// measured in the same run:
//   table  a recognised plate into the live panel's full 1,000-row table
//          (name split, device name, oldest row dropped), against inserting
//          and dropping plain rows of the same texts (goal: 2 ms a plate);
//   led    one tick of the LED screen preview (step and paint of two
//          scrolling lines), against a plain label painting the same two
//          lines (goal: 2 ms a tick).
//
//   QT_QPA_PLATFORM=offscreen bench_plate [table|led]
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchStats.h"
#include "FakeEngine.h"
#include "FakeFacade.h"
#include "led/CLprLedScreenLabel.h"
#include "panel/CLPRRealPlayConfigWidget.h"
#include "widgets/EventLoopChoice.h"

namespace {

constexpr double kGoalMs = 2.0;
constexpr int kSamples = 400;

using benchsupport::ms;
using benchsupport::percentile;
using benchsupport::report;

QString pictureName(int i) {
  return QStringLiteral("/pictures/c1_p0_20240102030405%1_ABC%2.jpg")
      .arg(i % 1000, 3, 10, QLatin1Char('0'))
      .arg(i);
}

void table() {
  CLPRRealPlayConfigWidget panel;
  panel.show();
  for (int i = 0; i < CLPRRealPlayConfigWidget::kMaxRows; ++i)
    panel.addPlateRecord(1, 0, 0, pictureName(i), nullptr, QString(), 0);
  std::vector<double> ours;
  for (int i = 0; i < kSamples; ++i) {
    QElapsedTimer t;
    t.start();
    panel.addPlateRecord(1, 0, 0, pictureName(i), nullptr, QString(), 0);
    ours.push_back(ms(t));
  }

  QStandardItemModel plain(0, 3);
  for (int i = 0; i < CLPRRealPlayConfigWidget::kMaxRows; ++i)
    plain.appendRow({new QStandardItem("device1"), new QStandardItem("2024-01-02 03:04:05"),
                     new QStandardItem(QStringLiteral("ABC%1").arg(i))});
  std::vector<double> base;
  for (int i = 0; i < kSamples; ++i) {
    QElapsedTimer t;
    t.start();
    plain.removeRow(plain.rowCount() - 1);
    plain.insertRow(0, {new QStandardItem("device1"), new QStandardItem("2024-01-02 03:04:05"),
                        new QStandardItem(QStringLiteral("ABC%1").arg(i))});
    base.push_back(ms(t));
  }
  report("plate into a full table (p95)", percentile(ours, 0.95), percentile(base, 0.95), kGoalMs);
}

// The baseline: two lines painted on black, without any stepping.
class PlainScreen : public QLabel {
 public:
  QString first, second;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    QFont f = font();
    f.setPointSize(CLprLedScreenLabel::kPointSize);
    p.setFont(f);
    p.setPen(Qt::red);
    p.drawText(QRect(0, 0, width(), height() / 2), Qt::AlignCenter, first);
    p.drawText(QRect(0, height() / 2, width(), height() / 2), Qt::AlignCenter, second);
  }
};

void led() {
  const QString first = QStringLiteral("2024Year1Month2Day3Hour4Minute Free parking :999");
  const QString second = QStringLiteral("Welcome to Brelvik Show Plate Code");
  CLprLedScreenLabel screen;
  screen.setFixedSize(150, 80);
  screen.show();
  screen.setLines(first, second);
  std::vector<double> ours;
  for (int i = 0; i < kSamples; ++i) {
    QElapsedTimer t;
    t.start();
    screen.step();
    screen.grab();  // renders whether or not a window system shows it
    ours.push_back(ms(t));
  }
  PlainScreen plain;
  plain.first = first;
  plain.second = second;
  plain.setFixedSize(150, 80);
  plain.show();
  std::vector<double> base;
  for (int i = 0; i < kSamples; ++i) {
    QElapsedTimer t;
    t.start();
    plain.grab();
    base.push_back(ms(t));
  }
  report("LED preview tick (p95)", percentile(ours, 0.95), percentile(base, 0.95), kGoalMs);
}

}  // namespace

int main(int argc, char** argv) {
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  QTemporaryDir home;
  facadetest::startFakeFacade(home.path(), facadetest::fakeEngineApi(), nullptr, nullptr);
  facadetest::fakeEngine().addDevice(1, 0, 1, 0);
  std::printf("load %s\n", qPrintable(benchsupport::loadAverage()));
  const char* which = argc > 1 ? argv[1] : "";
  if (!*which || !std::strcmp(which, "table")) table();
  if (!*which || !std::strcmp(which, "led")) led();
  facadetest::stopFakeFacade();
  return 0;
}

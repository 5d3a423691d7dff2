// What the electronic map costs the GUI thread at scale, each against a
// baseline measured in the same run:
//   paint  one map with 1,000 camera points (64 devices × 16 channels) in a
//          1920 × 1080 view: a repaint with every point blinking, against
//          the same repaint at rest (goal: 16 ms at the 99th percentile),
//          in wall time and in the GUI thread's own CPU time;
//   load   that map file read into scenes and the map tree, against plain
//          parsing of the file and decoding of its picture (goal: 200 ms);
//   storm  devicesim pushing 1,000 alarms a second for 10 s over those
//          points on the real engine: how late a 16 ms GUI heartbeat comes,
//          against the same heartbeat with the page idle (goal: 16 ms late
//          at the 99th percentile), and the GUI thread's CPU time a second.
//
//   QT_QPA_PLATFORM=offscreen bench_emap [paint|load|storm]
#include <tinyxml2.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchStats.h"
#include "CGlobalLogic.h"
#include "Heartbeat.h"
#include "SimSite.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "emap/CEMapView.h"
#include "emap/CEMapWidget.h"
#include "emap/CMapLabelItem.h"
#include "emap/MapDocument.h"
#include "vornet/KestoRecords.h"
#include "widgets/EventLoopChoice.h"

namespace {

constexpr int kDevices = 64;
constexpr int kChannels = 16;
constexpr QSize kViewSize(1920, 1080);
constexpr int kFrames = 200;
constexpr int kLoadRounds = 5;
constexpr int kStormRate = 1000;
constexpr int kStormSeconds = 10;

using benchsupport::Heartbeat;
using benchsupport::heartbeat;
using benchsupport::kFrameMs;
using benchsupport::ms;
using benchsupport::percentile;
using benchsupport::report;
using benchsupport::SimSite;
using benchsupport::threadCpuMs;

// A floor plan: rooms, corridors, doors and room numbers on a pale ground,
// as map pictures are.
QString drawFloorPlan(const QString& path) {
  QImage image(kViewSize, QImage::Format_RGB32);
  image.fill(QColor(236, 232, 222));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 70), 6));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 8; ++col) {
      const QRect room(40 + col * 230, 40 + row * 250, 210, 200);
      p.fillRect(room, QColor(210 + (row * 7 + col * 3) % 30, 220, 200 + (col * 11) % 40));
      p.drawRect(room);
      p.setPen(QPen(QColor(236, 232, 222), 8));
      p.drawLine(room.left() + 80, room.bottom(), room.left() + 130, room.bottom());  // a door
      p.setPen(QPen(QColor(60, 60, 70), 6));
      p.drawText(room.adjusted(10, 10, 0, 0),
                 QStringLiteral("%1%2").arg(row + 1).arg(col, 2, 10, QLatin1Char('0')));
    }
  p.end();
  image.save(path);
  return path;
}

// map.xml with one map of the picture and 1,000 camera points over it.
QByteArray mapFile(const QString& picture, int devices, int firstDevice) {
  QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MapInfo><Maps><Map id=\"1\" pos=\"0:0\" "
      "name=\"Floor\" image=\"" +
      picture.toUtf8() + "\">";
  for (int d = 0; d < devices; ++d)
    for (int c = 0; c < kChannels; ++c) {
      const int n = d * kChannels + c;
      const int x = 30 + (n % 32) * 58;
      const int y = 30 + (n / 32) * 32;
      xml += "<Camera id=\"" + QByteArray::number(firstDevice + d) + "_" + QByteArray::number(c) +
             "\" type=\"1\" direction=\"0\" pos=\"" + QByteArray::number(x) + ":" + QByteArray::number(y) +
             "\"/>";
    }
  xml += "</Map></Maps><NextMap id=\"2\"/></MapInfo>";
  return xml;
}

void paint() {
  QTemporaryDir dir;
  const QString picture = drawFloorPlan(dir.filePath(QStringLiteral("floor.png")));
  MapDocument doc;
  doc.parse(mapFile(picture, kDevices, 1));
  CEMapView view(false);
  view.resize(kViewSize);
  view.show();
  view.loadMaps(doc.maps());
  view.switchMapScene(QStringLiteral("1"), {});
  QCoreApplication::processEvents();
  const auto items = view.currentMap()->itemMap();
  // The GUI thread's CPU time beside the wall time: on a loaded machine the
  // wall time also counts the time other processes hold the core.
  std::vector<double> rest, blinking, restCpu, blinkingCpu;
  for (int frame = 0; frame < kFrames; ++frame) {
    QElapsedTimer t;
    t.start();
    double cpu = threadCpuMs();
    view.viewport()->repaint();
    rest.push_back(ms(t));
    restCpu.push_back(threadCpuMs() - cpu);
    for (QGraphicsWidget* item : items) static_cast<CMapLabelItem*>(item)->blinkStep();
    t.restart();
    cpu = threadCpuMs();
    view.viewport()->repaint();
    blinking.push_back(ms(t));
    blinkingCpu.push_back(threadCpuMs() - cpu);
  }
  std::printf("paint: %d points\n", int(items.size()));
  report("paint: repaint, every point blinking (p99)", percentile(blinking, 0.99), percentile(rest, 0.99),
         kFrameMs);
  report("paint: its GUI thread CPU (p99)", percentile(blinkingCpu, 0.99), percentile(restCpu, 0.99),
         kFrameMs);
  view.loadMaps(nullptr);
}

void load() {
  QTemporaryDir home;
  CMainIni::setAppDir(home.path());
  CMainIni::setLoginInfo(QStringLiteral("admin"), QString(), 0);
  const QString folder = home.filePath(QStringLiteral("data/users/admin"));
  QDir().mkpath(folder + QStringLiteral("/maps"));
  const QString picture = drawFloorPlan(folder + QStringLiteral("/maps/Floor.png"));
  const QString path = folder + QStringLiteral("/map.xml");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(mapFile(picture, kDevices, 1));
  file.close();
  CModelManager::Instance();
  std::vector<double> ours, plain;
  {
    CEMapWidget page;
    page.resize(kViewSize);
    for (int round = 0; round < kLoadRounds; ++round) {
      QElapsedTimer t;
      t.start();
      page.loadMapFile(path);
      ours.push_back(ms(t));
      t.restart();
      tinyxml2::XMLDocument xml;
      xml.LoadFile(path.toLocal8Bit().constData());
      QPixmap decoded(picture);
      plain.push_back(ms(t));
    }
    std::printf("load: %d tree entries under the map\n", page.mapModel()->item(0)->rowCount());
  }
  report("load: map file to scenes and tree (median)", percentile(ours, 0.5), percentile(plain, 0.5), 200);
  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
}

void storm() {
  SimSite site(kDevices, kChannels);
  CMainIni::setAlarmEnabled(CMainIni::IOAlarm, true);
  if (!site.start()) return;
  CGlobalLogic* logic = site.logic();
  // Device ids are handed out in order.
  const int first = site.deviceId(1);
  const QString folder = site.home() + QStringLiteral("/data/users/admin");
  QDir().mkpath(folder + QStringLiteral("/maps"));
  const QString picture = drawFloorPlan(folder + QStringLiteral("/maps/Floor.png"));
  QFile file(folder + QStringLiteral("/map.xml"));
  file.open(QIODevice::WriteOnly);
  file.write(mapFile(picture, kDevices, first));
  file.close();

  {
    CEMapWidget page;
    page.resize(kViewSize);
    page.show();
    page.previewBox()->setChecked(false);  // blinking only: pop-ups would measure the player
    page.view()->switchMapScene(QStringLiteral("1"), {});
    int reached = 0;
    QObject::connect(logic, &CGlobalLogic::alarmInfo, &page, [&reached] { ++reached; });
    const Heartbeat idle = heartbeat(3000);
    if (!site.storm(kStormRate, kStormSeconds, KESTO_ALARM_LOCAL_INPUT)) {
      std::fprintf(stderr, "storm: devicesim refused the storm\n");
      return;
    }
    const Heartbeat busy = heartbeat(kStormSeconds * 1000);
    std::printf("storm: %lld pushed, %d reached the page, %d points\n", site.stormCount(), reached,
                int(page.view()->currentMap()->itemMap().size()));
    report("storm: heartbeat late (p99)", percentile(busy.late, 0.99), percentile(idle.late, 0.99), kFrameMs);
    std::printf("storm: GUI thread CPU %.0f ms a second, idle %.0f ms\n", busy.cpuMsPerSecond,
                idle.cpuMsPerSecond);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (which.isEmpty() || which == QLatin1String("paint")) paint();
  if (which.isEmpty() || which == QLatin1String("load")) load();
  if (which.isEmpty() || which == QLatin1String("storm")) storm();
  return 0;
}

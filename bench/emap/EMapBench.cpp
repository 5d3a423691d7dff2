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
#include <QEventLoop>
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

#include "BenchEngine.h"
#include "BenchStats.h"
#include "CGlobalLogic.h"
#include "CoreFacadeSettings.h"
#include "DeviceSim.h"
#include "LoginCounter.h"
#include "core/facade/CoreRunTimeData.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "emap/CEMapView.h"
#include "emap/CEMapWidget.h"
#include "emap/CMapLabelItem.h"
#include "emap/MapDocument.h"
#include "vornet/KestoRecords.h"

namespace {

constexpr double kFrameMs = 16.0;
constexpr int kDevices = 64;
constexpr int kChannels = 16;
constexpr QSize kViewSize(1920, 1080);
constexpr int kFrames = 200;
constexpr int kLoadRounds = 5;
constexpr int kStormRate = 1000;
constexpr int kStormSeconds = 10;

using benchsupport::LoginCounter;
using benchsupport::ms;
using benchsupport::percentile;
using benchsupport::report;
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

// How late a 16 ms heartbeat comes over a span (each lateness in ms), and
// the GUI thread's CPU time per second meanwhile. The loop waits for events
// as the program's does, so the CPU time is the work the events bring.
struct Heartbeat {
  std::vector<double> late;
  double cpuMsPerSecond = 0;
};

Heartbeat heartbeat(int spanMs) {
  Heartbeat result;
  QElapsedTimer since;
  QTimer beat;
  beat.setTimerType(Qt::PreciseTimer);
  beat.setInterval(int(kFrameMs));
  QObject::connect(&beat, &QTimer::timeout, [&] {
    result.late.push_back(std::max(0.0, ms(since) - kFrameMs));
    since.restart();
  });
  QEventLoop loop;
  QTimer::singleShot(spanMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  const double cpu = threadCpuMs();
  since.start();
  beat.start();
  loop.exec();
  result.cpuMsPerSecond = (threadCpuMs() - cpu) * 1000.0 / spanMs;
  return result;
}

void storm() {
  kelmtest::DeviceSim sim;
  QTemporaryDir home;
  kelmtest::DeviceSim::Options options;
  options.devices = kDevices;
  options.extraArgs = {"--analog", std::to_string(kChannels)};
  std::string error;
  if (!sim.start(options, &error)) {
    std::fprintf(stderr, "devicesim: %s\n", error.c_str());
    return;
  }
  qputenv("NORVDESK_HOME", home.path().toUtf8());
  CMainIni::setAppDir(home.path());
  CMainIni::setAlarmEnabled(CMainIni::IOAlarm, true);
  LoginCounter logs;
  CoreFacadeSettings settings;  // the alarm switches the facade filters with
  CoreRunTimeData runTime;
  FacadeServices services;
  services.dataRoot = home.path();
  services.logs = &logs;
  services.settings = &settings;
  services.runTime = &runTime;
  CGlobalLogic::installServices(services);
  CModelManager::Instance();
  CGlobalLogic* logic = CGlobalLogic::Instance();
  std::vector<int> ports;
  QStringList names;
  for (int d = 1; d <= kDevices; ++d) {
    ports.push_back(sim.devicePort(d));
    names << QStringLiteral("Cam %1").arg(d);
  }
  const std::vector<int> ids = benchsupport::logInAdmin(logic, logs, 60000)
                                   ? benchsupport::addDevices(logic, ports, names, 120000)
                                   : std::vector<int>{};
  if (ids.empty()) {
    std::fprintf(stderr, "storm: the %d devices did not all log in\n", kDevices);
    return;
  }
  const int first = ids.front();
  // Alarms reach the client once each device has its subscription.
  QElapsedTimer wait;
  wait.start();
  for (int d = 1; d <= kDevices && wait.elapsed() < 60000; ++d)
    while (sim.received(d)["alarmSubscriptions"].asInt() == 0 && wait.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Device ids are handed out in order.
  const QString folder = home.filePath(QStringLiteral("data/users/admin"));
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
    if (!sim.ok("storm all " + std::to_string(kStormRate) + " " + std::to_string(kStormSeconds) + " " +
                std::to_string(KESTO_ALARM_LOCAL_INPUT))) {
      std::fprintf(stderr, "storm: devicesim refused the storm\n");
      return;
    }
    const Heartbeat busy = heartbeat(kStormSeconds * 1000);
    std::printf("storm: %s pushed, %d reached the page, %d points\n", sim.command("storm-count").c_str(),
                reached, int(page.view()->currentMap()->itemMap().size()));
    report("storm: heartbeat late (p99)", percentile(busy.late, 0.99), percentile(idle.late, 0.99), kFrameMs);
    std::printf("storm: GUI thread CPU %.0f ms a second, idle %.0f ms\n", busy.cpuMsPerSecond,
                idle.cpuMsPerSecond);
    std::fflush(stdout);
  }
  CGlobalLogic::UnInstance();
  CModelManager::UnInstance();
  CGlobalData::UnInstance();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (which.isEmpty() || which == QLatin1String("paint")) paint();
  if (which.isEmpty() || which == QLatin1String("load")) load();
  if (which.isEmpty() || which == QLatin1String("storm")) storm();
  return 0;
}

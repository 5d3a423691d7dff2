// What the TV wall costs the GUI thread at scale, each against a baseline
// measured in the same run:
//   wall   256 decoder items on a shown wall: a scheme's load and each ghost
//          step of a drag, each timed to the view's paint it brings, against
//          plain rectangle items added and moved in the same way (goal: a
//          step within 16 ms, the load within 30 ms); the drag must end with
//          the decoder where its ghost was taken;
//   file   255 schemes of 64 decoders: the scheme file's load and save,
//          against plain parsing and printing of the same document (goals
//          100 ms and 150 ms);
//   bind   a camera bound through the display box on devicesim (1.2 MB read
//          and written on the box's worker), against the exports' plain
//          blocking read and write of the same record; the longest the GUI
//          thread went without turning its event loop during the bind
//          (goals: 300 ms for the bind, no stall over 16 ms).
//
//   QT_QPA_PLATFORM=offscreen bench_tvwall [wall|file|bind]
#include <tinyxml2.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchEngine.h"
#include "BenchStats.h"
#include "CGlobalLogic.h"
#include "DeviceSim.h"
#include "LoginCounter.h"
#include "PaintCounter.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ModelRoles.h"
#include "tvwall/CDecoderDisplayBox.h"
#include "tvwall/CDecoderItem.h"
#include "tvwall/CXmlDecoderPreProgramManager.h"
#include "tvwall/DigitalChannelRecord.h"
#include "tvwall/ModelDragRecords.h"
#include "tvwall/QTVWallScene.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"
#include "widgets/EventLoopChoice.h"
#include "widgets/frames/DragFormats.h"

namespace {

constexpr double kFrameMs = 16.0;
constexpr int kItems = 256;
constexpr int kSchemes = 255;
constexpr int kWindowsPerScheme = 64;
constexpr int kRounds = 5;

using benchsupport::LoginCounter;
using benchsupport::ms;
using benchsupport::percentile;
using benchsupport::report;
using kelmtest::PaintCounter;

// 256 decoders in a 16 x 16 grid on the wall.
PreProgramInfo wallScheme() {
  PreProgramInfo scheme;
  scheme.id = 1;
  scheme.name = QStringLiteral("Bench");
  for (int i = 0; i < kItems; ++i) {
    auto w = std::make_unique<PreProgramWndInfo>();
    w->devId = i + 1;
    w->name = QStringLiteral("Decoder %1").arg(i + 1);
    w->rect = QRect(10 + (i % 16) * 120, 10 + (i / 16) * 60, 100, 50);
    scheme.windows.push_back(std::move(w));
  }
  return scheme;
}

void mouse(QGraphicsScene& scene, QEvent::Type type, QPointF at) {
  QGraphicsSceneMouseEvent e(type);
  e.setScenePos(at);
  e.setButton(Qt::LeftButton);
  e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton));
  QCoreApplication::sendEvent(&scene, &e);
}

void wall() {
  std::vector<double> load, baseLoad, steps, baseSteps;
  int unpainted = 0;
  QPointF moved;
  for (int round = 0; round < kRounds; ++round) {
    // A drag's end writes the decoder's new place into its window record:
    // every round starts from the same scheme.
    PreProgramInfo scheme = wallScheme();
    QTVWallScene ours;
    QGraphicsView view(&ours);
    view.resize(1200, 620);
    view.show();
    view.fitInView(ours.sceneRect(), Qt::KeepAspectRatio);
    QCoreApplication::processEvents();
    PaintCounter paints;
    paints.watch(view.viewport());
    QElapsedTimer t;
    t.start();
    ours.loadPreProgram(&scheme);
    load.push_back(benchsupport::msUntilPainted(paints, t));

    ours.setEditable(true);
    CDecoderItem* dragged = ours.decoderItem(120);
    const QPointF before = dragged->pos();
    const QPointF grip = dragged->sceneBoundingRect().center();
    mouse(ours, QEvent::GraphicsSceneMousePress, grip);
    QCoreApplication::processEvents();
    for (int s = 1; s <= 60; ++s) {
      paints.reset();
      t.restart();
      mouse(ours, QEvent::GraphicsSceneMouseMove, grip + QPointF(s * 3, s));
      const double step = benchsupport::msUntilPainted(paints, t);
      if (step < 0) ++unpainted;
      steps.push_back(std::max(0.0, step));
    }
    mouse(ours, QEvent::GraphicsSceneMouseRelease, grip + QPointF(180, 60));
    moved = dragged->pos() - before;

    // The same number of plain rectangles with their labels, and one of them moved.
    QGraphicsScene plain(0, 0, 2000, 1000);
    QGraphicsView plainView(&plain);
    plainView.resize(1200, 620);
    plainView.show();
    plainView.fitInView(plain.sceneRect(), Qt::KeepAspectRatio);
    QCoreApplication::processEvents();
    PaintCounter plainPaints;
    plainPaints.watch(plainView.viewport());
    t.restart();
    std::vector<QGraphicsRectItem*> rects;
    for (const auto& w : scheme.windows) {
      auto* r = plain.addRect(QRectF(0, 0, w->rect.width(), w->rect.height()), QPen(Qt::white),
                              QColor(49, 135, 194));
      r->setPos(w->rect.topLeft());
      plain.addSimpleText(w->name)->setParentItem(r);
      rects.push_back(r);
    }
    baseLoad.push_back(benchsupport::msUntilPainted(plainPaints, t));
    for (int s = 1; s <= 60; ++s) {
      plainPaints.reset();
      t.restart();
      rects[120]->moveBy(3, 1);
      baseSteps.push_back(std::max(0.0, benchsupport::msUntilPainted(plainPaints, t)));
    }
  }
  std::printf("wall: the dragged decoder moved by (%.0f, %.0f) of (180, 60); %d steps painted nothing%s\n",
              moved.x(), moved.y(), unpainted,
              moved == QPointF(180, 60) && unpainted == 0 ? "" : "  (WRONG)");
  report("wall: load of 256 decoders (median)", percentile(load, 0.5), percentile(baseLoad, 0.5), 30);
  report("wall: ghost step (p99)", percentile(steps, 0.99), percentile(baseSteps, 0.99), kFrameMs);
  report("wall: ghost step (max)", percentile(steps, 1.0), percentile(baseSteps, 1.0), kFrameMs);
}

void file() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("DecoderXml.xml"));
  {
    CXmlDecoderPreProgramManager m;
    m.loadFromFile(path);
    for (int s = 0; s < kSchemes; ++s) {
      PreProgramInfo* scheme = m.addPreProgram(QStringLiteral("Scheme %1").arg(s + 1));
      for (int i = 0; i < kWindowsPerScheme; ++i) {
        auto w = std::make_unique<PreProgramWndInfo>();
        w->devId = 1000 + i;
        w->name = QStringLiteral("Decoder %1").arg(i);
        w->rect = QRect((i % 8) * 240, (i / 8) * 120, 200, 100);
        scheme->windows.push_back(std::move(w));
      }
    }
    m.saveToFile();
  }
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  std::vector<double> load, save, baseLoad, baseSave;
  for (int round = 0; round < kRounds; ++round) {
    CXmlDecoderPreProgramManager m;
    QElapsedTimer t;
    t.start();
    m.loadFromFile(path);
    load.push_back(ms(t));
    t.restart();
    m.saveToFile();
    save.push_back(ms(t));

    t.restart();
    tinyxml2::XMLDocument doc;
    doc.Parse(bytes.constData(), size_t(bytes.size()));
    baseLoad.push_back(ms(t));
    t.restart();
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    QFile out(dir.filePath(QStringLiteral("plain.xml")));
    out.open(QIODevice::WriteOnly);
    out.write(printer.CStr(), printer.CStrSize() - 1);
    out.close();
    baseSave.push_back(ms(t));
  }
  CXmlDecoderPreProgramManager check;
  check.loadFromFile(path);
  size_t windows = 0;
  for (const auto& entry : check.preProgramMap()) windows += entry.second->windows.size();
  std::printf("file: %d schemes x %d decoders, %lld bytes; loaded back %zu schemes, %zu windows%s\n",
              kSchemes, kWindowsPerScheme, static_cast<long long>(bytes.size()), check.preProgramMap().size(),
              windows,
              check.preProgramMap().size() == size_t(kSchemes) &&
                      windows == size_t(kSchemes) * size_t(kWindowsPerScheme)
                  ? ""
                  : "  (WRONG)");
  report("file: load (median)", percentile(load, 0.5), percentile(baseLoad, 0.5), 100);
  report("file: save (median)", percentile(save, 0.5), percentile(baseSave, 0.5), 150);
}

void bind() {
  kelmtest::DeviceSim sim;
  QTemporaryDir home;
  const QString config = home.filePath(QStringLiteral("sim.json"));
  QFile f(config);
  f.open(QIODevice::WriteOnly);
  f.write(
      R"({"defaults": {"users": [{"name": "admin", "password": ""}]}, "devices": [{"address": "127.0.0.1", "deviceType": 3, "analog": 4, "digital": 4},
                          {"address": "127.0.0.1", "deviceType": 2, "analog": 1, "digital": 0}]})");
  f.close();
  kelmtest::DeviceSim::Options options;
  options.devices = 0;
  options.configFile = config.toStdString();
  std::string error;
  if (!sim.start(options, &error)) {
    std::fprintf(stderr, "devicesim: %s\n", error.c_str());
    return;
  }
  qputenv("NORVDESK_HOME", home.path().toUtf8());
  CMainIni::setAppDir(home.path());
  LoginCounter logs;
  FacadeServices services;
  services.dataRoot = home.path();
  services.logs = &logs;
  CGlobalLogic::installServices(services);
  CModelManager::Instance();
  CGlobalLogic* logic = CGlobalLogic::Instance();
  // Devices are added once the user's stores are loaded.
  const std::vector<int> ids =
      benchsupport::logInAdmin(logic, logs, 60000)
          ? benchsupport::addDevices(logic, {sim.devicePort(1), sim.devicePort(2)},
                                     {QStringLiteral("D"), QStringLiteral("C")}, 60000)
          : std::vector<int>{};
  if (ids.empty()) {
    std::fprintf(stderr, "bind: the devices did not log in\n");
    return;
  }
  const int decoder = ids[0];
  const int camera = ids[1];
  CDecoderDisplayBox box;
  box.show();
  box.setDecoder(decoder);
  while (box.isBusy()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QWidget* surface = box.grid()->GetVideoWidget(box.grid()->GetWndHandle(4))->cell()->surface();
  const ModelDragRecords::Roles camera2 = {
      {IdRole, camera}, {ItemKindRole, int(DeviceItem)}, {TreeDeviceTypeRole, 2}};
  QMimeData data;
  data.setData(QLatin1String(DragFormat::kItemList), ModelDragRecords::encode({camera2}));

  std::vector<double> binds, stalls, stallCpu, plain;
  auto record = std::make_unique<DIGIT_CHANNEL_CONFIG_INFO>();
  for (int round = 0; round < kRounds; ++round) {
    // The GUI thread's turns: the longest gap between two is the worst
    // stall; the GUI thread's CPU time in that gap is the work that made it,
    // with the time other processes held the core left out.
    QElapsedTimer gap;
    double worst = 0;
    double worstCpu = 0;
    double cpuAt = benchsupport::threadCpuMs();
    auto turn = [&] {
      const double cpu = benchsupport::threadCpuMs();
      worst = std::max(worst, ms(gap));
      worstCpu = std::max(worstCpu, cpu - cpuAt);
      gap.restart();
      cpuAt = cpu;
    };
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, turn);
    QElapsedTimer t;
    t.start();
    gap.start();
    cpuAt = benchsupport::threadCpuMs();
    tick.start();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &drop);
    turn();
    while (box.isBusy()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    binds.push_back(ms(t));
    tick.stop();
    stalls.push_back(worst);
    stallCpu.push_back(worstCpu);

    t.restart();
    logic->getDeviceConfigV2(decoder, 0, DigitalChannelRecord::kCommand, record.get(),
                             DigitalChannelRecord::kSize, -1);
    logic->setDeviceConfigV2(decoder, 0, DigitalChannelRecord::kCommand, record.get(),
                             DigitalChannelRecord::kSize);
    plain.push_back(ms(t));
  }
  // The last plain read holds what the device stored: the camera in the
  // first digital channel's first connection.
  const auto* bytes = reinterpret_cast<const unsigned char*>(record.get());
  const size_t slot = DigitalChannelRecord::slotOffset(0, 0);
  const QByteArray address(reinterpret_cast<const char*>(bytes + slot + DigitalChannelRecord::kSlotAddress));
  int32_t port = 0;
  std::memcpy(&port, bytes + slot + DigitalChannelRecord::kSlotPort, sizeof port);
  const bool stored = address == "127.0.0.1" && port == sim.devicePort(2) &&
                      bytes[DigitalChannelRecord::entryOffset(0) + DigitalChannelRecord::kBindMark] == 1;
  std::printf("bind: window 4 shows \"%s\"; the device holds %s:%d%s\n", qPrintable(box.windowLabel(4)),
              address.constData(), port, stored ? "" : "  (WRONG)");
  report("bind: drop to record written (median)", percentile(binds, 0.5), percentile(plain, 0.5), 300);
  report("bind: longest GUI stall (max)", percentile(stalls, 1.0), 0, kFrameMs);
  report("bind: longest GUI stall (max, GUI CPU)", percentile(stallCpu, 1.0), 0, kFrameMs);
  box.close();
  CGlobalLogic::UnInstance();
  CModelManager::UnInstance();
  CGlobalData::UnInstance();
}

}  // namespace

int main(int argc, char** argv) {
  // Paints come as soon as the events that asked for them are handled, not
  // after the platform's idle delay, so a step is timed to its paint.
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  std::printf("load %s\n", qPrintable(benchsupport::loadAverage()));
  const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (which.isEmpty() || which == QLatin1String("wall")) wall();
  if (which.isEmpty() || which == QLatin1String("file")) file();
  if (which.isEmpty() || which == QLatin1String("bind")) bind();
  std::printf("load %s\n", qPrintable(benchsupport::loadAverage()));
  return 0;
}

// What a device click in the record plan's channel picker costs the GUI
// thread at scale.
//
// 1,000 recorders of 64 digital channels in 20 groups on the facade over the
// fake engine, logged in, every other source online; the picker (the device
// tree in its record-plan picking usage) on screen. A click on a device row
// checks the device and then unchecks its offline channels, one online test
// per channel; a second click unchecks it. Each click, followed by the event
// loop's turn (layout and paint included), is one sample.
//
// Baseline, in this same run: the same device rows checked and unchecked
// straight on the model, without the online rules (what the tree itself
// costs). The goal is a click within one 16 ms frame.
//
//   QT_QPA_PLATFORM=offscreen bench_recordplan_picker [devices] [channels]
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItem>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchStats.h"
#include "CGlobalLogic.h"
#include "FakeEngine.h"
#include "core/services/CGlobalData.h"
#include "devicetree/CModelManager.h"
#include "settings/recordplan/CRecordPlanDeviceSetWidget.h"
#include "widgets/EventLoopChoice.h"

namespace {

using facadetest::fakeEngine;

constexpr int kGroups = 20;
constexpr double kFrameMs = 16.0;
// Devices clicked, spread over the tree.
constexpr int kClickedDevices = 200;

// Every other digital source connected.
QByteArray statusAnswer(int digital) {
  QByteArray status(CModelManager::kDecoderStatusBytes, '\0');
  const int32_t answered = 1;
  std::memcpy(status.data(), &answered, sizeof answered);
  for (int k = 0; k < std::min(digital, CModelManager::kAnswerChannels); k += 2)
    std::memcpy(status.data() + CModelManager::kSourceStateOffset + k * CModelManager::kSourceEntryBytes,
                "Connected", 9);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  const int devices = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  const int channels = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 64) : 64;

  fakeEngine().reset();
  for (int d = 1; d <= devices; ++d) {
    fakeEngine().addDevice(d, d % kGroups, 0, channels, 1);
    fakeEngine().devices[d].LoginResult = 1;
    fakeEngine().devices[d].LoginHandle = d;
  }
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  CGlobalLogic::installServices(services);
  CModelManager* models = CModelManager::Instance();
  CGlobalLogic* logic = CGlobalLogic::Instance();

  CRecordPlanDeviceSetWidget picker;
  picker.resize(240, 800);
  picker.show();
  for (int g = 0; g < kGroups; ++g) {
    Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
    group.ID = g;
    std::snprintf(group.Name, sizeof group.Name, "group%d", g);
    emit logic->groupAdded(group);
  }
  const QByteArray sources = statusAnswer(channels);
  for (int d = 1; d <= devices; ++d) {
    emit logic->deviceAdded(fakeEngine().devices[d]);
    emit logic->deviceConnected(d);
    emit logic->updateDecoderStatus(d, sources, 1);
  }
  QCoreApplication::processEvents();

  std::vector<int> clicked;
  for (int i = 0; i < std::min(devices, kClickedDevices); ++i)
    clicked.push_back(1 + i * devices / kClickedDevices);

  std::vector<double> base;
  std::vector<double> ours;
  int checkedChannels = 0;
  for (int d : clicked) {
    QStandardItem* item = models->findDeviceItem(RecordPlanTree, d, d % kGroups);
    if (!item) {
      std::fprintf(stderr, "device %d has no row in the picker\n", d);
      return 1;
    }
    base.push_back(benchsupport::timedTurn([&] { item->setCheckState(Qt::Checked); }));
    base.push_back(benchsupport::timedTurn([&] { item->setCheckState(Qt::Unchecked); }));
    ours.push_back(benchsupport::timedTurn([&] { picker.onCurChannelChanged(d, -1); }));
    for (int c = 0; c < item->rowCount(); ++c) checkedChannels += item->child(c)->checkState() == Qt::Checked;
    ours.push_back(benchsupport::timedTurn([&] { picker.onCurChannelChanged(d, -1); }));
  }

  std::printf("picker on %d devices x %d channels, %zu device clicks (every other source online)\n", devices,
              channels, clicked.size());
  std::printf("channels left checked per device click: %.1f of %d\n",
              double(checkedChannels) / double(clicked.size()), channels);
  benchsupport::report("device click p50", benchsupport::percentile(ours, 0.5),
                       benchsupport::percentile(base, 0.5), kFrameMs);
  benchsupport::report("device click p99", benchsupport::percentile(ours, 0.99),
                       benchsupport::percentile(base, 0.99), kFrameMs);
  benchsupport::report("device click max", *std::max_element(ours.begin(), ours.end()),
                       *std::max_element(base.begin(), base.end()), kFrameMs);

  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  return 0;
}

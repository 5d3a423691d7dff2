// What the device manager page costs the GUI thread at scale.
//
// The page over the facade on the fake engine, shown: 1,000 devices are
// added one facade event at a time (a row's widgets are made when it comes
// on screen), the page is shown for the first time, 1,024 search answers arrive queued as
// one LAN search delivers them, and 1,000 status updates (password and
// status-block indicators) follow. Each event is delivered and followed by
// the event loop's turn (layout and paint included): its time is one
// sample. The baseline runs the same events in this same run against plain
// table views of the same models, without row widgets; the report gives
// each step's worst and 99th-percentile time and its ratio to the baseline.
//
// Run it from an optimised build; a sanitizer build runs it too (times are
// then an upper bound).
//
//   QT_QPA_PLATFORM=offscreen bench_devicemanager [devices] [answers]
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchStats.h"
#include "CGlobalLogic.h"
#include "FakeEngine.h"
#include "core/services/CGlobalData.h"
#include "devicemanager/CDeviceManagerWidget.h"
#include "devicetree/CModelManager.h"
#include "devicetree/CSearchDeviceThread.h"
#include "widgets/EventLoopChoice.h"

namespace {

using facadetest::fakeEngine;

// The frame a GUI step must fit in, and the allowance of a first show.
constexpr double kFrameMs = 16.0;
constexpr double kFirstShowMs = 50.0;
// All status updates together.
constexpr double kStatusTotalMs = 100.0;

struct Step {
  const char* name;
  std::vector<double> samplesMs;
  double totalMs() const {
    double sum = 0;
    for (double s : samplesMs) sum += s;
    return sum;
  }
};

using benchsupport::percentile;

double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

template <typename F>
void sample(Step& step, F&& deliver) {
  QElapsedTimer timer;
  timer.start();
  deliver();
  QCoreApplication::processEvents();
  step.samplesMs.push_back(double(timer.nsecsElapsed()) / 1e6);
}

struct Run {
  Step add{"add a device", {}};
  Step show{"first show", {}};
  Step search{"one search answer", {}};
  Step status{"one status update", {}};
};

Kelm_DeviceInfo storeDevice(int id) {
  fakeEngine().addDevice(id, 0, 4, 0, 1);
  std::lock_guard lock(fakeEngine().mutex);
  Kelm_DeviceInfo& d = fakeEngine().devices[id];
  std::snprintf(d.Name, sizeof d.Name, "device %d", id);
  std::snprintf(d.Address, sizeof d.Address, "10.%d.%d.%d", id / 65536, (id / 256) % 256, id % 256);
  std::snprintf(d.Password, sizeof d.Password, "pw%05d", id);
  d.Port = 34567;
  return d;
}

Kelm_LanDeviceInfo answer(int i) {
  Kelm_LanDeviceInfo info{};
  const QByteArray address =
      QByteArray("192.168.") + QByteArray::number((i / 250) % 250) + '.' + QByteArray::number(i % 250 + 1);
  std::memcpy(info.IPAddress, address.constData(), size_t(std::min<qsizetype>(address.size(), 15)));
  std::snprintf(info.SerialNo, sizeof info.SerialNo, "SN%06d", i);
  std::snprintf(info.MAC, sizeof info.MAC, "02:00:00:00:%02x:%02x", i / 256, i % 256);
  info.TCPPort = 34567;
  return info;
}

// One run: withPage builds the real page, else plain views of the models.
Run runOnce(bool withPage, int devices, int answers) {
  fakeEngine().reset();
  fakeEngine().vendorCap = 3;
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  CGlobalLogic::installServices(services);
  CModelManager* models = CModelManager::Instance();
  CGlobalLogic* logic = CGlobalLogic::Instance();
  Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
  group.ID = 0;
  emit logic->groupAdded(group);

  Run run;
  {
    CSearchDeviceThread search;
    std::unique_ptr<QWidget> host;
    if (withPage) {
      host = std::make_unique<CDeviceManagerWidget>(nullptr, &search);
    } else {
      host = std::make_unique<QWidget>();
      auto* searched = new QTableView(host.get());
      searched->setModel(models->model(SearchDeviceList));
      auto* added = new QTableView(host.get());
      added->setModel(models->model(AddedDeviceList));
      added->move(0, 350);
      searched->resize(1200, 340);
      added->resize(1200, 340);
    }
    host->resize(1200, 760);
    for (int id = 1; id <= devices; ++id) {
      const Kelm_DeviceInfo record = storeDevice(id);
      sample(run.add, [&] { emit logic->deviceAdded(record); });
    }
    sample(run.show, [&] { host->show(); });
    for (int i = 0; i < answers; ++i) {
      const Kelm_LanDeviceInfo info = answer(i);
      // Queued, as the search thread's answers reach the GUI thread.
      sample(run.search, [&] {
        QMetaObject::invokeMethod(
            logic, [logic, info] { emit logic->searchedOneDevice(info, 0); }, Qt::QueuedConnection);
      });
    }
    for (int id = 1; id <= devices; ++id)
      sample(run.status, [&] {
        emit models->updateDevicePswdStatusInfo(id);
        emit models->updateOemDeviceStatusInfo(id);
      });
  }
  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  return run;
}

void report(const Step& page, const Step& base, double limitMs) {
  const double p99 = percentile(page.samplesMs, 0.99);
  const double baseP99 = std::max(percentile(base.samplesMs, 0.99), 1e-3);
  std::printf(
      "%-20s p99 %8.3f ms  worst %8.3f ms  total %9.1f ms  | baseline p99 %8.3f ms  ratio %6.2f  %s\n",
      page.name, p99, worst(page.samplesMs), page.totalMs(), baseP99, p99 / baseP99,
      worst(page.samplesMs) <= limitMs ? "within" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  const int devices = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  const int answers = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1024;
  const Run base = runOnce(false, devices, answers);
  const Run page = runOnce(true, devices, answers);
  std::printf(
      "device manager page: %d devices, %d search answers (limit %.0f ms per step, %.0f ms first show)\n",
      devices, answers, kFrameMs, kFirstShowMs);
  report(page.add, base.add, kFrameMs);
  report(page.show, base.show, kFirstShowMs);
  report(page.search, base.search, kFrameMs);
  report(page.status, base.status, kFrameMs);
  std::printf("all status updates: %.1f ms (limit %.0f ms) %s\n", page.status.totalMs(), kStatusTotalMs,
              page.status.totalMs() <= kStatusTotalMs ? "within" : "OVER");
  return 0;
}

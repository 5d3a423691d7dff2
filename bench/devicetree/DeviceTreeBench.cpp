// What the device models cost the GUI thread at scale.
//
// 1,000 recorders of 64 digital channels in 20 groups on the facade over the
// fake engine; the live tree (model 0) and the check tree (model 1) are
// shown in the device tree frames of usages 0 and 1 (their views, delegates
// and expansion as the live and playback panels show them). Each engine event is one facade signal, delivered
// as the engine delivers it and followed by the event loop's turn (layout and paint included): the time of
// each is one sample. Steps: the load (groups and devices), every device connecting (with its channel-name
// and digital-channel answers), every device dropping, every device logging in again, and a refresh pass that
// changes nothing (names, sources and status blocks answered as before), which must emit no itemChanged,
// and the filter: a device's name typed into the filter box of each frame and cleared again, a keystroke
// at a time.
//
// Run it from an optimised build; a sanitizer build runs it too (times are
// then an upper bound, memory is still counted exactly).
//
// Memory: the heap the models hold per item after the load and the connects,
// against plain QStandardItemModels holding the same items with the same
// texts, icons and roles, built in this same run.
//
//   QT_QPA_PLATFORM=offscreen bench_devicetree [devices] [channels] [views|models]
// ("models" leaves the tree views out: the models' own share of the time)
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes the program holds.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchStats.h"
#include "CDeviceTree.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "FakeEngine.h"
#include "TreeIcons.h"
#include "core/services/CGlobalData.h"
#include "widgets/EventLoopChoice.h"

namespace {

using facadetest::fakeEngine;

constexpr int kGroups = 20;
// The frame a GUI step must fit in.
constexpr double kFrameMs = 16.0;

struct Step {
  const char* name;
  std::vector<double> samplesMs;
  // The GUI thread's own CPU time per sample: on a loaded machine the wall
  // time also counts the time other processes hold the core.
  std::vector<double> cpuMs;
};

using benchsupport::percentile;
using benchsupport::threadCpuMs;

// Bytes the program holds on the heap (under AddressSanitizer its allocator
// counts them, redzones left out).
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

template <typename F>
void sample(Step& step, F&& deliver) {
  QElapsedTimer timer;
  const double cpuStart = threadCpuMs();
  timer.start();
  deliver();
  QCoreApplication::processEvents();
  step.samplesMs.push_back(double(timer.nsecsElapsed()) / 1e6);
  step.cpuMs.push_back(threadCpuMs() - cpuStart);
}

QByteArray namesAnswer(int channels) {
  QByteArray names(CModelManager::kChannelNameBytes, '\0');
  for (int c = 0; c < std::min(channels, CModelManager::kAnswerChannels); ++c) {
    const QByteArray name = "CAM" + QByteArray::number(c + 1);
    std::memcpy(names.data() + c * CModelManager::kNameBytes, name.constData(), size_t(name.size()));
  }
  return names;
}

QByteArray statusAnswer(int digital) {
  QByteArray status(CModelManager::kDecoderStatusBytes, '\0');
  for (int k = 0; k < std::min(digital, CModelManager::kAnswerChannels); ++k)
    std::memcpy(status.data() + CModelManager::kSourceStateOffset + k * CModelManager::kSourceEntryBytes,
                "Connected", 9);
  return status;
}

// The same two trees as plain models: group > device > channel items with
// the texts, icons and roles the manager gives them, nothing else.
size_t plainTreesBytes(int devices, int channels) {
  const size_t before = heapInUse();
  auto* live = new QStandardItemModel();
  auto* check = new QStandardItemModel();
  for (QStandardItemModel* model : {live, check}) {
    const bool checkable = model == check;
    std::vector<QStandardItem*> groups;
    for (int g = 0; g < kGroups; ++g) {
      auto* group = new QStandardItem(TreeIcons::icon(TreeIcon::Group), QStringLiteral("group%1").arg(g));
      for (int role : {ItemKindRole, IdRole, GroupIdRole}) group->setData(g, role);
      group->setData(group->text(), NameRole);
      group->setToolTip(group->text());
      group->setCheckable(checkable);
      model->appendRow(group);
      groups.push_back(group);
    }
    for (int d = 1; d <= devices; ++d) {
      auto* device =
          new QStandardItem(TreeIcons::icon(TreeIcon::DvrConnected), QStringLiteral("device%1").arg(d));
      for (int role : {ItemKindRole, SingleChannelRole, IdRole, DeviceRole, VendorRole, GroupIdRole,
                       TreeTypeRole, SourceOnlineRole})
        device->setData(d, role);
      device->setData(device->text(), NameRole);
      device->setToolTip(device->text());
      device->setCheckable(checkable);
      QList<QStandardItem*> rows;
      for (int c = 0; c < channels; ++c) {
        auto* channel = new QStandardItem(TreeIcons::icon(TreeIcon::ChannelDisconnected),
                                          QStringLiteral("CAM%1").arg(c + 1));
        for (int role : {ItemKindRole, SingleChannelRole, SourceOnlineRole, IdRole, DeviceRole,
                         PlayStreamRole, VendorRole, TreeTypeRole})
          channel->setData(c, role);
        channel->setToolTip(channel->text());
        channel->setEditable(false);
        channel->setCheckable(checkable);
        rows.append(channel);
      }
      device->appendRows(rows);
      groups[size_t(d % kGroups)]->appendRow(device);
    }
  }
  const size_t bytes = heapInUse() - before;
  delete live;
  delete check;
  return bytes;
}

int itemCount(const QStandardItemModel* model) {
  int count = 0;
  std::vector<const QStandardItem*> open{model->invisibleRootItem()};
  while (!open.empty()) {
    const QStandardItem* item = open.back();
    open.pop_back();
    for (int r = 0; r < item->rowCount(); ++r) {
      ++count;
      open.push_back(item->child(r));
    }
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  const int devices = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  const int channels = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 256) : 64;
  const bool views = !(argc > 3 && std::strcmp(argv[3], "models") == 0);

  fakeEngine().reset();
  for (int d = 1; d <= devices; ++d) fakeEngine().addDevice(d, d % kGroups, 0, channels, 1);
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  CGlobalLogic::installServices(services);
  CModelManager* models = CModelManager::Instance();
  CGlobalLogic* logic = CGlobalLogic::Instance();

  // Usage 0 and usage 1: the live and the check tree on screen (without
  // views the models have no view attached at all).
  std::unique_ptr<CDeviceTree> live;
  std::unique_ptr<CDeviceTree> check;
  if (views) {
    live = std::make_unique<CDeviceTree>(nullptr, 0);
    check = std::make_unique<CDeviceTree>(nullptr, 1);
    for (CDeviceTree* frame : {live.get(), check.get()}) {
      frame->resize(300, 800);
      frame->show();
    }
  }

  int itemChanges = 0;
  for (int type : {LiveDeviceTree, CheckDeviceTree})
    QObject::connect(models->model(type), &QStandardItemModel::itemChanged, [&] { ++itemChanges; });

  const size_t heapBefore = heapInUse();
  Step load{"load (a group or a device added)", {}, {}};
  for (int g = 0; g < kGroups; ++g) {
    Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
    group.ID = g;
    std::snprintf(group.Name, sizeof group.Name, "group%d", g);
    sample(load, [&] { emit logic->groupAdded(group); });
  }
  std::vector<Kelm_DeviceInfo> records;
  for (int d = 1; d <= devices; ++d) records.push_back(fakeEngine().devices[d]);
  for (const Kelm_DeviceInfo& record : records) sample(load, [&] { emit logic->deviceAdded(record); });

  auto setOnline = [&](bool on) {
    std::lock_guard lock(fakeEngine().mutex);
    for (auto& [id, d] : fakeEngine().devices) d.LoginResult = on ? 1 : 0;
  };
  const QByteArray names = namesAnswer(channels);
  const QByteArray sources = statusAnswer(channels);
  auto connectAll = [&](Step& step) {
    setOnline(true);
    for (int d = 1; d <= devices; ++d) {
      sample(step, [&] { emit logic->deviceConnected(d); });
      sample(step, [&] { emit logic->updateChannelNames(d, names, 1); });
      sample(step, [&] { emit logic->updateDecoderStatus(d, sources, 1); });
    }
  };
  Step connecting{"connecting (connect, names, sources)", {}, {}};
  connectAll(connecting);
  const size_t heapModels = heapInUse() - heapBefore;
  int items = 0;
  for (int type = 0; type < kModelCount; ++type) items += itemCount(models->model(type));

  Step dropping{"dropping", {}, {}};
  setOnline(false);
  for (int d = 1; d <= devices; ++d) sample(dropping, [&] { emit logic->deviceDisconected(d, 0); });
  Step relogging{"relogging (connect, names, sources)", {}, {}};
  connectAll(relogging);

  Step refresh{"refresh pass (names, sources, status block)", {}, {}};
  itemChanges = 0;
  for (int d = 1; d <= devices; ++d) {
    models->requestChannelNames(d);
    models->requestDecoderStatus(d, 0);
    sample(refresh, [&] { emit logic->updateChannelNames(d, names, 1); });
    sample(refresh, [&] { emit logic->updateDecoderStatus(d, sources, 1); });
    sample(refresh, [&] { emit logic->updateOemDeviceStatusInfo(d); });
  }
  const int refreshChanges = itemChanges;

  Step filtering{"filter keystrokes (a name typed, then cleared)", {}, {}};
  // Clearing brings every device back at the keystroke that matches them all.
  Step clearing{"filter clearing (its backspaces alone)", {}, {}};
  const QString typed = QStringLiteral("device%1").arg(devices / 2 + 1);
  auto press = [](QLineEdit* box, int key, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &event);
  };
  for (CDeviceTree* frame : {live.get(), check.get()}) {
    auto* box = frame ? frame->findChild<QLineEdit*>(QStringLiteral("FilterLineEdit")) : nullptr;
    if (!box) continue;
    for (const QChar ch : typed) sample(filtering, [&] { press(box, ch.toUpper().unicode(), QString(ch)); });
    while (!box->text().isEmpty()) {
      sample(filtering, [&] { press(box, Qt::Key_Backspace, QString()); });
      clearing.samplesMs.push_back(filtering.samplesMs.back());
      clearing.cpuMs.push_back(filtering.cpuMs.back());
    }
  }

  const size_t plainBytes = plainTreesBytes(devices, channels);
  std::printf("devices %d x %d channels in %d groups, trees 0 and 1 %s\n", devices, channels, kGroups,
              views ? "shown in tree views" : "not shown");
  std::printf("%-48s %8s %8s %8s %8s %8s %8s\n", "step (GUI time per signal)", "p50 ms", "p99 ms", "max ms",
              "cpu p50", "cpu p99", "signals");
  bool fits = true;
  for (const Step* step : {&load, &connecting, &dropping, &relogging, &refresh, &filtering, &clearing}) {
    const double p99 = percentile(step->samplesMs, 0.99);
    fits = fits && p99 <= kFrameMs;
    std::printf("%-48s %8.3f %8.3f %8.3f %8.3f %8.3f %8zu\n", step->name, percentile(step->samplesMs, 0.5),
                p99, percentile(step->samplesMs, 1.0), percentile(step->cpuMs, 0.5),
                percentile(step->cpuMs, 0.99), step->samplesMs.size());
  }
  std::printf("itemChanged during the refresh pass: %d\n", refreshChanges);
  const int plainItems = 2 * (kGroups + devices * (1 + channels));
  std::printf(
      "the manager's models (all 14, index and requests included): %.1f MB, %.0f bytes per item (%d items)\n",
      double(heapModels) / 1e6, double(heapModels) / items, items);
  std::printf(
      "plain QStandardItemModels with the same items of trees 0 and 1: %.1f MB, %.0f bytes per item (%d "
      "items)\n",
      double(plainBytes) / 1e6, double(plainBytes) / plainItems, plainItems);
  std::printf("memory per item against plain: %.2f\n",
              (double(heapModels) / items) / (double(plainBytes) / plainItems));
  std::printf("every step within %.0f ms at p99: %s\n", kFrameMs, fits ? "yes" : "no");

  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  return 0;
}

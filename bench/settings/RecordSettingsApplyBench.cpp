// What Apply on "All" of the local record settings page costs the GUI thread.
//
// The page over the facade on the fake engine, shown, "All" windows chosen
// and recording enabled; Apply writes every window's plan and the storage
// settings on the page's worker under the busy overlay. Each plan write
// takes about what the engine's store takes for it. A 16 ms heartbeat runs
// from the click until the page reports the end; the baseline is the same
// heartbeat over the page left idle for as long. The goal: no GUI step
// over 16 ms (the beats' lateness and the GUI thread's CPU time per beat).
//
//   QT_QPA_PLATFORM=offscreen bench_recordsettings_apply [rounds]
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "BenchStats.h"
#include "CGlobalLogic.h"
#include "FakeEngine.h"
#include "FakeFacade.h"
#include "Heartbeat.h"
#include "core/services/CGlobalData.h"
#include "core/services/DriveSource.h"
#include "settings/CRecordSettings.h"
#include "widgets/EventLoopChoice.h"

namespace {

using facadetest::fakeEngine;

// About what the engine's store takes to keep one window's plan.
constexpr auto kPlanWrite = std::chrono::microseconds(300);

class OneDrive : public DriveSource {
 public:
  QStringList recordRoots() const override { return {QStringLiteral("/srv/record/")}; }
  int64_t freeGiB(const QString&) const override { return 500; }
};

LocalRecordSettings g_settings = Kelm_DefaultLocalRecordSettings();

EngineApi engineApi() {
  EngineApi api = facadetest::fakeEngineApi();
  api.GetRecordSettings = [](LocalRecordSettings* settings) {
    if (!settings) return 0;
    *settings = g_settings;
    return 1;
  };
  api.SetRecordSettings = [](const LocalRecordSettings* settings) {
    if (!settings) return -1;
    g_settings = *settings;
    return 1;
  };
  api.SetRecordPlan = [](const WindowRecordPlan* plan) {
    if (!plan) return -1;
    std::this_thread::sleep_for(kPlanWrite);
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().plans[plan->Wnd] = *plan;
    return 1;
  };
  api.GetAllRecordPlanDevices = [](Kelm_RecordPlanDevice*, int) { return 0; };
  return api;
}

// A child by object name or, for buttons renamed for the skin, by
// accessible name.
template <typename T>
T* byName(QWidget& parent, const QString& name) {
  for (T* w : parent.findChildren<T*>())
    if (w->objectName() == name || w->accessibleName() == name) return w;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  fakeEngine().reset();
  FacadeServices services;
  services.engine = engineApi();
  services.dataRoot = home.path();
  facadetest::startFakeFacade(home.path(), services, QStringLiteral("operator"));
  DriveSource::install(std::make_shared<OneDrive>());

  int ended = 0;
  int failed = 0;
  std::vector<double> late, busy, idleLate, idleBusy;
  double spanMs = 0;
  {
    CRecordSettings page;
    QObject::connect(&page, &CRecordSettings::SaveSucess, [&] { ++ended; });
    QObject::connect(&page, &CRecordSettings::SaveError, [&](const QString&) {
      ++ended;
      ++failed;
    });
    page.resize(1000, 700);
    page.show();
    QCoreApplication::processEvents();
    auto* windows = byName<QComboBox>(page, QStringLiteral("comboBoxWindow"));
    auto* enable = byName<QCheckBox>(page, QStringLiteral("m_ckbEnable"));
    auto* apply = byName<QToolButton>(page, QStringLiteral("m_btnApply"));
    if (!windows || !enable || !apply) {
      std::fprintf(stderr, "the page lacks its window box, enable box or Apply button\n");
      return 1;
    }
    windows->setCurrentIndex(windows->findText(QStringLiteral("All")));
    enable->setChecked(true);
    QCoreApplication::processEvents();

    for (int r = 0; r < rounds; ++r) {
      const int before = ended;
      QElapsedTimer took;
      took.start();
      apply->click();
      bool held = false;
      const benchsupport::Heartbeat run =
          benchsupport::heartbeatUntil([&] { return ended > before; }, 60000, &held);
      if (!held) {
        std::fprintf(stderr, "Apply did not end within 60 s\n");
        return 1;
      }
      const double ms = double(took.nsecsElapsed()) / 1e6;
      spanMs += ms;
      late.insert(late.end(), run.late.begin(), run.late.end());
      busy.insert(busy.end(), run.busy.begin(), run.busy.end());
      const benchsupport::Heartbeat idle = benchsupport::heartbeat(int(ms));
      idleLate.insert(idleLate.end(), idle.late.begin(), idle.late.end());
      idleBusy.insert(idleBusy.end(), idle.busy.begin(), idle.busy.end());
    }
  }
  std::printf("Apply on \"All\": %d rounds, %.0f ms each on average, %d failed, %zu window plans kept\n",
              rounds, spanMs / rounds, failed, fakeEngine().plans.size());
  auto maxOf = [](const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
  };
  benchsupport::report("heartbeat late (p99)", benchsupport::percentile(late, 0.99),
                       benchsupport::percentile(idleLate, 0.99), benchsupport::kFrameMs);
  benchsupport::report("heartbeat late (max)", maxOf(late), maxOf(idleLate), benchsupport::kFrameMs);
  benchsupport::report("GUI CPU per beat (max)", maxOf(busy), maxOf(idleBusy), benchsupport::kFrameMs);
  DriveSource::install(nullptr);
  facadetest::stopFakeFacade();
  return failed == 0 ? 0 : 1;
}

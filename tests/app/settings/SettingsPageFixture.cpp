#include "SettingsPageFixture.h"

#include <cstdio>

#include "FakeEngine.h"
#include "FakeFacade.h"
#include "core/services/ProgramRestart.h"
#include "devicetree/CModelManager.h"
#include "widgets/messages/FancyMessageBox.h"

namespace settingstest {

EngineSettings& engineSettings() {
  static EngineSettings settings;
  return settings;
}

QStringList FakeDrives::recordRoots() const {
  QStringList roots;
  for (const auto& d : drives) roots << d.first;
  return roots;
}

int64_t FakeDrives::freeGiB(const QString& root) const {
  for (const auto& d : drives)
    if (d.first == root) return d.second;
  return -1;
}

int64_t FakeDrives::totalGiB(const QString& root) const {
  const auto found = totals.find(root);
  return found == totals.end() ? -1 : found->second;
}

namespace {
EngineApi settingsEngineApi() {
  EngineApi api = facadetest::fakeEngineApi();
  api.GetRecordSettings = [](LocalRecordSettings* settings) {
    if (!settings) return 0;
    *settings = engineSettings().record;
    return 1;
  };
  api.SetRecordSettings = [](const LocalRecordSettings* settings) {
    if (!settings) return -1;
    if (engineSettings().settingsLatch) engineSettings().settingsLatch->block();
    ++engineSettings().recordWrites;
    if (engineSettings().recordResult == 1) engineSettings().record = *settings;
    return engineSettings().recordResult;
  };
  api.GetCapturePath = [](char* buffer, int length) {
    if (!buffer || length <= 0) return -1;
    std::snprintf(buffer, size_t(length), "%s", engineSettings().capturePath.c_str());
    return 1;
  };
  api.SetCapturePath = [](const char* folder) {
    if (!folder) return -1;
    if (engineSettings().captureResult == 1) engineSettings().capturePath = folder;
    return engineSettings().captureResult;
  };
  api.SetRecordPlan = [](const WindowRecordPlan* plan) {
    if (!plan) return -1;
    facadetest::fakeEngine().record(facadetest::callText("SetRecordPlan", plan->Wnd));
    if (plan->Wnd == engineSettings().refusedPlanWindow) return -1;
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().plans[plan->Wnd] = *plan;
    return 1;
  };
  // An empty record plan: the shared fake answers more records than the
  // program's array holds, to show the facade's bound.
  api.GetAllRecordPlanDevices = [](Kelm_RecordPlanDevice*, int) { return 0; };
  return api;
}
}  // namespace

void SettingsPageTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_home.isValid());
  engineSettings() = EngineSettings{};
  EngineApi api = settingsEngineApi();
  adjustEngine(api);
  FacadeServices services;
  services.engine = api;
  services.dataRoot = m_home.path();
  adjustServices(services);
  facadetest::startFakeFacade(m_home.path(), services, QStringLiteral("operator"));
  DriveSource::install(m_drives);
  ProgramRestart::setExitHook([this](int code) { m_restarts.push_back(code); });
  clearToast();
}

void SettingsPageTest::TearDown() {
  // A page with a device tree makes the model manager over this test's
  // facade: it goes with the facade, or the next test's tree would show
  // this one's devices and miss its own.
  if (CModelManager::current()) CModelManager::UnInstance();
  ProgramRestart::setExitHook({});
  DriveSource::install(nullptr);
  facadetest::stopFakeFacade();
  WidgetTest::TearDown();
}

QString SettingsPageTest::toast() { return FancyMessageBox::Instance()->text(); }

void SettingsPageTest::clearToast() { FancyMessageBox::Instance()->setText(QString()); }

}  // namespace settingstest

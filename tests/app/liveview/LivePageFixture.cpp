/*
 * Runs live pages on the recording fake engine, with tours, views and configuration requests
 * answered from one shared LiveEngine. A test sets that object's fields; the page's calls then go
 * through the replaced engine entries, which mostly record the call as text and return the
 * scripted value. SetUp clears the script before it starts the facade and creates the models after
 * it, and TearDown takes them down in the opposite order. The remaining helpers script memory and
 * devices or read back calls, toasts and playing windows.
 */
#include "LivePageFixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <cstring>

#include "CRealPlayWidget.h"
#include "FakeFacade.h"
#include "core/facade/CGlobalLogic.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/status/CSystemState.h"
#include "widgets/status/ProcessStatsSource.h"

namespace livetest {

LiveEngine& liveEngine() {
  static LiveEngine engine;
  return engine;
}

namespace {

constexpr long kPageSize = 4096;

// A resident set of the test's choosing.
class ChosenMemory : public ProcessStatsSource {
 public:
  explicit ChosenMemory(int megabytes) : m_megabytes(megabytes) {}
  QByteArray processStatm() const override {
    // 200 MB gives 200 * 1024 * 1024 / 4096 = 51200 pages. The cast comes first because the
    // product overflows an int from 2048 MB on.
    const uint64_t pages = uint64_t(m_megabytes) * 1024 * 1024 / uint64_t(kPageSize);
    // The second field of statm is the resident set, counted in pages.
    return "100000 " + QByteArray::number(qulonglong(pages)) + " 1 1 0 1 0\n";
  }
  long pageSize() const override { return kPageSize; }

 private:
  int m_megabytes;
};

EngineApi liveEngineApi() {
  using facadetest::callText;
  using facadetest::fakeEngine;
  // Starts from the plain fake's table, so entries not replaced below keep its behaviour.
  EngineApi api = facadetest::fakeEngineApi();
  api.IsTouring = [] { return liveEngine().touring; };
  api.StartTour = [](int mode, int32_t group) {
    fakeEngine().record(callText("StartTour", mode, group));
    // Only an accepted start changes the touring state; a refused one leaves it as it was, and
    // StopTour follows the same rule.
    if (liveEngine().startTourResult) liveEngine().touring = 1;
    return liveEngine().startTourResult;
  };
  api.StopTour = [] {
    fakeEngine().record("StopTour()");
    if (liveEngine().stopTourResult) liveEngine().touring = 0;
    return liveEngine().stopTourResult;
  };
  api.GetTourProjectsCountByGroupID = [](int32_t group) {
    fakeEngine().record(callText("GetTourProjectsCountByGroupID", group));
    return liveEngine().projectsInGroup;
  };
  api.GetDeviceConfig = [](int32_t device, int channel, int type, void* buffer, int size, int flag) {
    fakeEngine().record(callText("GetDeviceConfig", device, channel, type, buffer, size, flag));
    // The buffer is only remembered, not filled, so a test can write the answer later, as long as
    // the page still holds the buffer.
    liveEngine().configBuffer = buffer;
    liveEngine().configSize = size;
    return liveEngine().configRequestResult;
  };
  api.GetViewProject = [](int32_t id, ViewProjectInfo* info) {
    fakeEngine().record(callText("GetViewProject", id));
    *info = liveEngine().view;
    // The view has been copied out by now even when the scripted result is a failure.
    return liveEngine().viewResult;
  };
  api.CreateViewProject = [](const char* name, int first, int count) {
    fakeEngine().record(callText("CreateViewProject", name, first, count));
    return liveEngine().createViewResult;
  };
  return api;
}

}  // namespace

void LivePageTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_folder.isValid());
  // Also drops the buffer pointer remembered from an earlier test.
  liveEngine() = LiveEngine{};
  facadetest::startFakeFacade(m_folder.path(), liveEngineApi(), &m_notice, &m_runTime);
  CModelManager::Instance();
  takeToast();
  // The starter captures this fixture and m_drags takes ownership of the data, so TearDown has to
  // remove the starter before the fixture goes.
  CRealPlayWidget::setDragStarter([this](QWidget*, QMimeData* data) { m_drags.emplace_back(data); });
}

void LivePageTest::TearDown() {
  CRealPlayWidget::setDragStarter({});
  CRealPlayWidget::setFolderOpener({});
  CModelManager::UnInstance();
  facadetest::stopFakeFacade();
  WidgetTest::TearDown();
}

std::unique_ptr<CRealPlayWidget> LivePageTest::makePage(int firstWnd) {
  auto page = std::make_unique<CRealPlayWidget>(nullptr, firstWnd);
  setWorkingSet(*page, 200);
  page->resize(1024, 700);
  page->show();
  return page;
}

void LivePageTest::setWorkingSet(CRealPlayWidget& page, int megabytes) {
  page.systemState()->setSource(std::make_unique<ChosenMemory>(megabytes));
}

void LivePageTest::addDevice(int id, int group, int channels, bool online, int loginType, int loginFlag) {
  facadetest::fakeEngine().addDevice(id, group, channels, 0);
  // The device entry is changed directly below, so the engine's mutex is held until the function
  // returns.
  std::lock_guard lock(facadetest::fakeEngine().mutex);
  Kelm_DeviceInfo& device = facadetest::fakeEngine().devices[id];
  // Device 7 gets handle 1007 when online; 0 means not logged in.
  device.LoginHandle = online ? 1000 + id : 0;
  device.LoginType = loginType;
  device.LoginFlag = loginFlag;
}

void LivePageTest::setAutoStream(bool on) { CMainIni::setAutoStream(on); }

std::vector<std::string> LivePageTest::takeCallsOf(const std::string& prefix) {
  std::vector<std::string> found = facadetest::fakeEngine().callsOf(prefix);
  // Must follow the search, since it empties the record.
  facadetest::fakeEngine().takeCalls();
  return found;
}

void LivePageTest::forgetCalls() { facadetest::fakeEngine().takeCalls(); }

QString LivePageTest::takeToast() {
  FancyMessageBox* toast = FancyMessageBox::Instance();
  if (!toast) return {};
  const QString text = toast->text();
  // Cleared so that the same toast is not reported twice.
  toast->setText(QString());
  return text;
}

std::vector<int> LivePageTest::playingWindows() {
  std::vector<int> windows;
  for (const WindowPlayInfo& play : CGlobalData::Instance()->playInfoList()) windows.push_back(play.window);
  std::sort(windows.begin(), windows.end());
  return windows;
}

void LivePageTest::settle() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace livetest

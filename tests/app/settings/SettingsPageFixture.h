// The client settings pages over the real facade on the fake engine: a data
// folder of the test's ("operator" logged in), the engine's record settings
// and folders kept here with the answers of their setters, drives the test
// lists with their free space, and restarts recorded instead of ending the
// loop.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "EngineApi.h"
#include "FacadeServices.h"
#include "KelmRecords.h"
#include "ThreadLatch.h"
#include "WidgetTestSupport.h"
#include "core/services/DriveSource.h"

namespace settingstest {

// What the fake engine keeps of the calls the settings pages make.
struct EngineSettings {
  LocalRecordSettings record = Kelm_DefaultLocalRecordSettings();
  int recordWrites = 0;
  int recordResult = 1;
  std::string capturePath = "/srv/pictures";
  int captureResult = 1;
  int refusedPlanWindow = -1;  // SetRecordPlan answers -1 for this window
  // When set, SetRecordSettings waits here (on the page's worker).
  kelmtest::ThreadLatch* settingsLatch = nullptr;
};
EngineSettings& engineSettings();

class FakeDrives : public DriveSource {
 public:
  std::vector<std::pair<QString, int64_t>> drives;
  // Sizes by root; a root without one cannot tell its size.
  std::map<QString, int64_t> totals;
  QStringList recordRoots() const override;
  int64_t freeGiB(const QString& root) const override;
  int64_t totalGiB(const QString& root) const override;
};

class SettingsPageTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Lets a fixture answer more of the engine's calls before the facade starts.
  virtual void adjustEngine(EngineApi& /*api*/) {}
  // Lets a fixture give the facade more services (a log writer ...).
  virtual void adjustServices(FacadeServices& /*services*/) {}

  // Finds a child by object name or, for buttons renamed for the skin, by
  // accessible name.
  template <typename T>
  static T* byName(QWidget& parent, const QString& name) {
    for (T* w : parent.findChildren<T*>())
      if (w->objectName() == name || w->accessibleName() == name) return w;
    return nullptr;
  }
  static QString toast();
  static void clearToast();

  QTemporaryDir m_home;
  std::shared_ptr<FakeDrives> m_drives = std::make_shared<FakeDrives>();
  std::vector<int> m_restarts;
};

}  // namespace settingstest

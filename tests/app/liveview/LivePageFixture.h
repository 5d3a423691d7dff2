// The live pages' tests: real pages over the facade on the recording fake
// engine, with the program's run-time data, the model manager, a settings
// folder of their own and a working set the test chooses. The engine answers
// the page depends on (tours, views, configuration requests) come from
// LiveEngine, which a test scripts.
#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "WidgetTestSupport.h"
#include "core/facade/CoreRunTimeData.h"

class CRealPlayWidget;

namespace livetest {

struct LiveEngine {
  int touring = 0;
  bool startTourResult = true;
  bool stopTourResult = true;
  int projectsInGroup = 0;
  int configRequestResult = 1;
  // The buffer and size of the last configuration read, as the engine got them.
  void* configBuffer = nullptr;
  int configSize = 0;
  int viewResult = 1;
  ViewProjectInfo view{};
  int createViewResult = 1;
};

LiveEngine& liveEngine();

class LivePageTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A page owning engine windows first .. first + 63, shown at a usable size.
  std::unique_ptr<CRealPlayWidget> makePage(int firstWnd = 0);
  // The resident set the page's memory query reads.
  static void setWorkingSet(CRealPlayWidget& page, int megabytes);
  // A device in the engine's store, logged in unless told otherwise.
  static void addDevice(int id, int group, int channels, bool online = true, int loginType = 0,
                        int loginFlag = 1);
  static void setAutoStream(bool on);
  // Calls of the fake engine whose text starts with prefix, then forgets all calls.
  static std::vector<std::string> takeCallsOf(const std::string& prefix);
  static void forgetCalls();
  // The toast shown since the last call (empty when none was).
  static QString takeToast();
  // Windows the run-time data has a preview in, ascending.
  static std::vector<int> playingWindows();
  // Lets queued calls and zero-time timers run.
  static void settle();

  QTemporaryDir m_folder;
  facadetest::RecordingNotice m_notice;
  CoreRunTimeData m_runTime;
  // Data of the drags the pages started.
  std::vector<std::unique_ptr<QMimeData>> m_drags;
};

}  // namespace livetest

// The video grid's tests: a widget test with the program's skin, a settings
// folder of its own (config.ini and the logged-in user's file) and the engine
// facade built on the recording fake engine, with the program's run-time data.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "WidgetTestSupport.h"
#include "core/facade/CoreRunTimeData.h"

namespace gridtest {

class GridTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The logged-in user's "Monitor/AutoStream".
  void setAutoStream(bool on);
  // Calls of the fake engine whose text starts with prefix, then forgets all calls.
  static std::vector<std::string> takeCallsOf(const std::string& prefix);
  // The toast's text (empty before the first notice).
  static QString toastText();

  QTemporaryDir m_folder;
  facadetest::RecordingNotice m_notice;
  CoreRunTimeData m_runTime;
};

}  // namespace gridtest

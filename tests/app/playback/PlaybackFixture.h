// The playback tests' fixture: a widget test with the program's skin, a
// settings folder of its own and the engine facade on the recording fake
// engine, plus small builders of search answers.
#pragma once

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "WidgetTestSupport.h"
#include "core/facade/CoreRunTimeData.h"
#include "core/facade/FacadeTypes.h"

namespace playbacktest {

// 2026-03-01 10:00:00 UTC; tests run with TZ=UTC.
constexpr int64_t kMorning = 1772359200;

Kelm_RecordInfo record(int device, int channel, int type, int64_t start, int64_t end, const char* file,
                       int origin = 1, int sizeKb = 2048);

class PlaybackTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Adds a logged-in device with a name to the fake engine.
  static void addDevice(int id, const char* name, int vendor = 0, bool loggedIn = true);
  // Starts the device models and reports a recorder of four channels (or a
  // camera) to them, so the search forms' trees list it.
  static void startModels();
  static void reportDevice(int id, const char* name, bool loggedIn = true, int channels = 4);
  // Ticks a channel in the search forms' tree.
  static void tick(int id, int channel, bool on = true);
  // Calls of the fake engine whose text starts with prefix, then forgets all calls.
  static std::vector<std::string> takeCallsOf(const std::string& prefix);
  static QString toastText();
  static void clearToast();

  QTemporaryDir m_folder;
  facadetest::RecordingNotice m_notice;
  CoreRunTimeData m_runTime;
};

}  // namespace playbacktest

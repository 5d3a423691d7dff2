// The live tools over the real facade on the fake engine. Configuration
// reads and saves are recorded with their bytes and answered 1 (or what a
// test sets); a test answers them as the engine would, with the facade's own
// signals. Device walks list the fake engine's devices.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <string>
#include <vector>

#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "WidgetTestSupport.h"

namespace toolstest {

struct ConfigCall {
  int device = 0;
  int channel = 0;
  int type = 0;
  QByteArray bytes;  // a read: the buffer as handed over; a save: the record
};

struct ToolsEngine {
  std::vector<ConfigCall> reads;
  std::vector<ConfigCall> saves;
  int readResult = 1;
  int saveResult = 1;
  std::string capturePath;  // the engine's snapshot folder
};

ToolsEngine& toolsEngine();

class ToolsTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A device in the fake engine's store with a talk state, as the device
  // models give every device they know.
  void addDevice(int id, int group = 0, int channels = 4);
  // The engine's answers, as the facade delivers them.
  static void answerRead(int device, int channel, int type, const QByteArray& record, int result = 1);
  static void answerSave(int device, int channel, int type, int result);
  static std::vector<std::string> takeCallsOf(const std::string& prefix);
  static QString toastText();
  static void clearToast();
  // Answers the next modal prompt with OK (accept) or Cancel.
  static void answerPrompt(bool accept);

  QTemporaryDir m_folder;
  facadetest::RecordingNotice m_notice;
  facadetest::FakeRunTimeData m_runTime;
  QWidget m_page;
};

}  // namespace toolstest

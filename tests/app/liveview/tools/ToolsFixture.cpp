/*
 * Puts the real facade on a fake engine table in which configuration reads and saves, the capture
 * path and the device walk are replaced. The replacements keep their state in process-wide
 * objects, toolsEngine(), fakeEngine() and the walk index, so SetUp() renews both engines before
 * it installs the services. Requests leave their bytes in toolsEngine(), and a test then plays the
 * engine's part by emitting the facade's signals through the answer helpers.
 */
#include "ToolsFixture.h"

#include <QDialog>
#include <cstdio>
#include <cstring>

#include "CGlobalLogic.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/FancyMessageBox.h"

namespace toolstest {

using facadetest::fakeEngine;

ToolsEngine& toolsEngine() {
  static ToolsEngine engine;
  return engine;
}

namespace {

// Index of the device the next GetNextDevice call returns; GetFirstDevice sets it back to 0.
size_t s_walk = 0;

std::vector<int> deviceIds() {
  std::lock_guard lock(fakeEngine().mutex);
  std::vector<int> ids;
  for (const auto& [id, record] : fakeEngine().devices) ids.push_back(id);
  return ids;
}

// Returns 0 past the last device and leaves info untouched: with two devices, indexes 0 and 1 give
// 1, index 2 gives 0. deviceIds() locks the mutex itself, so the lock here is taken only after it
// returns.
int walkTo(size_t index, Kelm_DeviceInfo* info) {
  const std::vector<int> ids = deviceIds();
  if (index >= ids.size()) return 0;
  std::lock_guard lock(fakeEngine().mutex);
  *info = fakeEngine().devices[ids[index]];
  return 1;
}

EngineApi toolsEngineApi() {
  EngineApi api = facadetest::fakeEngineApi();
  api.GetDeviceConfig = [](int32_t device, int channel, int type, void* buffer, int size, int) {
    // QByteArray copies the bytes, so the entry stays valid after the caller's buffer is gone. The
    // buffer itself is not filled; a test delivers the record with answerRead().
    toolsEngine().reads.push_back(
        {device, channel, type, QByteArray(static_cast<const char*>(buffer), size)});
    return toolsEngine().readResult;
  };
  api.SetDeviceConfig = [](int32_t device, int channel, int type, const void* record, int size) {
    toolsEngine().saves.push_back(
        {device, channel, type, QByteArray(static_cast<const char*>(record), size)});
    return toolsEngine().saveResult;
  };
  api.GetCapturePath = [](char* buffer, int length) {
    if (!buffer || length <= 0) return -1;
    // A long path is cut to fit with its terminator: "shots" in a buffer of 4 becomes "sho", and
    // the result is still 1.
    std::snprintf(buffer, size_t(length), "%s", toolsEngine().capturePath.c_str());
    return 1;
  };
  api.GetFirstDevice = [](Kelm_DeviceInfo* info, int group) {
    // The group is only recorded; the walk lists devices of every group.
    fakeEngine().record(facadetest::callText("GetFirstDevice", group));
    s_walk = 0;
    return walkTo(s_walk++, info);
  };
  api.GetNextDevice = [](Kelm_DeviceInfo* info, int) { return walkTo(s_walk++, info); };
  return api;
}

}  // namespace

void ToolsTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_folder.isValid());
  CMainIni::reset();
  CMainIni::setAppDir(m_folder.path());
  fakeEngine().reset();
  toolsEngine() = ToolsEngine{};
  FacadeServices services;
  services.engine = toolsEngineApi();
  services.notice = &m_notice;
  services.runTime = &m_runTime;
  services.dataRoot = m_folder.path();
  CGlobalLogic::installServices(services);
  CGlobalLogic::Instance();
  clearToast();
}

void ToolsTest::TearDown() {
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  // The installed notice and run time pointers refer to members of this fixture, so they are
  // replaced before it is destroyed.
  CGlobalLogic::installServices(FacadeServices{});
  CMainIni::reset();
  WidgetTest::TearDown();
}

void ToolsTest::addDevice(int id, int group, int channels) {
  fakeEngine().addDevice(id, group, channels, 0);
  DeviceTalkState talk;
  talk.deviceId = id;
  CGlobalData::Instance()->addDeviceTalkState(talk);
}

void ToolsTest::answerRead(int device, int channel, int type, const QByteArray& record, int result) {
  emit CGlobalLogic::Instance()->deviceConfigUpdated(device, channel, type, record, int(record.size()),
                                                     result);
}

void ToolsTest::answerSave(int device, int channel, int type, int result) {
  emit CGlobalLogic::Instance()->deviceConfigSaved(device, channel, type, result);
}

std::vector<std::string> ToolsTest::takeCallsOf(const std::string& prefix) {
  std::vector<std::string> found = fakeEngine().callsOf(prefix);
  // No prefix is passed here, so this is not limited to the calls being returned.
  fakeEngine().takeCalls();
  return found;
}

QString ToolsTest::toastText() {
  FancyMessageBox* toast = FancyMessageBox::Instance();
  return toast ? toast->text() : QString();
}

void ToolsTest::clearToast() {
  if (FancyMessageBox* toast = FancyMessageBox::Instance()) toast->setText(QString());
}

// Call it before the action that opens the prompt, since a modal dialog blocks its caller. The
// lambda runs after this method has returned and so holds accept by value.
void ToolsTest::answerPrompt(bool accept) {
  widgettest::whenModal([accept](QWidget* modal) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog) return;
    if (accept) {
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
}

}  // namespace toolstest

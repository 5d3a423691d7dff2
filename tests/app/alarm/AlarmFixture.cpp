#include "AlarmFixture.h"

#include <cstdio>
#include <thread>

#include "EngineEvents.h"
#include "FakeFacade.h"
#include "LogEntry.h"
#include "widgets/messages/FancyMessageBox.h"

namespace alarmtest {

using facadetest::fakeEngine;

void AlarmTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_dir.isValid());
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  services.sounds = &m_sounds;
  services.settings = &m_settings;
  facadetest::startFakeFacade(m_dir.path(), services);
  m_logic = CGlobalLogic::Instance();
  m_manager = CModelManager::Instance();
  clearToast();
}

void AlarmTest::TearDown() {
  CModelManager::UnInstance();
  facadetest::stopFakeFacade();
  WidgetTest::TearDown();
}

void AlarmTest::addDevice(int id, int channels, int vendor) {
  fakeEngine().addDevice(id, 0, channels, 0, 1);
  Kelm_DeviceInfo record{};
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().devices[id].Vendor = vendor;
    fakeEngine().devices[id].LoginResult = 1;
    std::snprintf(fakeEngine().devices[id].Name, sizeof record.Name, "Gate %d", id);
    record = fakeEngine().devices[id];
  }
  emit m_logic->deviceAdded(record);
}

Kelm_LogInfo AlarmTest::alarm(int type, int device, int channel, int status) {
  // 2026-03-04 05:06:07 local time.
  const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
  return LogEntry::alarm(type, device, channel, when.toSecsSinceEpoch(), status);
}

void AlarmTest::engineAlarm(int type, int device, int channel, int status, int count) {
  EngineEventCallback callback = nullptr;
  void* user = nullptr;
  {
    std::lock_guard lock(fakeEngine().mutex);
    callback = fakeEngine().callback;
    user = fakeEngine().user;
  }
  ASSERT_TRUE(callback);
  const int when = int(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)).toSecsSinceEpoch());
  std::thread engine([&] {
    for (int i = 0; i < count; ++i)
      callback(EngineEvents::kAlarms, type, device, channel, when, status, 0, 0, user);
  });
  engine.join();
}

void AlarmTest::storeLinkage(int device, int channel, int type, const AlarmTypeSetting& entry) {
  std::lock_guard lock(fakeEngine().mutex);
  auto found = fakeEngine().alarmSettings.find({device, channel});
  if (found == fakeEngine().alarmSettings.end()) {
    ChannelAlarmSettings record = Kelm_DefaultChannelAlarmSettings();
    record.DevID = device;
    record.Channel = channel;
    found = fakeEngine().alarmSettings.emplace(std::make_pair(device, channel), record).first;
  }
  found->second.Settings[type] = entry;
}

ChannelAlarmSettings AlarmTest::storedLinkage(int device, int channel) {
  std::lock_guard lock(fakeEngine().mutex);
  const auto found = fakeEngine().alarmSettings.find({device, channel});
  return found == fakeEngine().alarmSettings.end() ? ChannelAlarmSettings{} : found->second;
}

void AlarmTest::fakeEngineSetGetResult(int result) {
  std::lock_guard lock(fakeEngine().mutex);
  fakeEngine().alarmSettingsGetResult = result;
}

void AlarmTest::fakeEngineSetSetResult(int result) {
  std::lock_guard lock(fakeEngine().mutex);
  fakeEngine().alarmSettingsSetResult = result;
}

QString AlarmTest::toast() { return FancyMessageBox::Instance()->text(); }
void AlarmTest::clearToast() { FancyMessageBox::Instance()->setText(QString()); }

}  // namespace alarmtest

/*
 * Answers the services' calls from values a test has set and records what they asked, so a test
 * can run without the engine. Lookups give a copy out of a map or nothing, and alarm settings are
 * built anew on each call from recordTime and disabled. Captures, alarm records and update checks
 * are appended in call order to lists the test compares.
 */
#include "ServicesFakes.h"

#include <QFile>
#include <cstring>

namespace servicestest {

Kelm_DeviceInfo device(int id, const char* name, int group) {
  Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
  d.ID = id;
  d.GroupID = group;
  // The whole field when the name fills it, as strncpy would, without its warning.
  std::memcpy(d.Name, name, strnlen(name, sizeof d.Name));
  std::strncpy(d.Address, "127.0.0.1", sizeof d.Address);
  std::strncpy(d.UserName, "admin", sizeof d.UserName);
  std::strncpy(d.Password, "pass123", sizeof d.Password);
  std::strncpy(d.CloudID, "SN0001", sizeof d.CloudID);
  d.AnalogChan = 4;
  return d;
}

std::optional<Kelm_DeviceInfo> FakeDirectory::device(int id) {
  const auto it = devices.find(id);
  return it == devices.end() ? std::nullopt : std::optional<Kelm_DeviceInfo>(it->second);
}

std::optional<Kelm_DeviceGroupInfo> FakeDirectory::group(int id) {
  const auto it = groups.find(id);
  return it == groups.end() ? std::nullopt : std::optional<Kelm_DeviceGroupInfo>(it->second);
}

bool FakeCapture::captureWindow(int window, const QString& file) {
  captured.push_back({window, file});
  // When the picture is to come later, the call succeeds without a file; otherwise an empty file
  // is made, and a missing folder gives false.
  if (!writesAtOnce) return true;
  QFile out(file);
  return out.open(QIODevice::WriteOnly);
}

std::optional<ChannelAlarmSettings> FakeAlarmRecording::channelAlarmSettings(int deviceId, int channel) {
  ChannelAlarmSettings s;
  // Zeroed first, so alarm types without a record time stay disabled.
  std::memset(&s, 0, sizeof s);
  s.DevID = deviceId;
  s.Channel = channel;
  for (const auto& [type, seconds] : recordTime) {
    s.Settings[type].Enable = disabled.count(type) ? 0 : 1;
    s.Settings[type].RecordEnable = 1;
    s.Settings[type].RecordTime = seconds;
  }
  return s;
}

void FakeAlarmRecording::startAlarmRecord(int deviceId, int channel, int alarmType, int seconds, int number) {
  calls.push_back({true, deviceId, channel, alarmType, seconds, number});
}

void FakeAlarmRecording::stopAlarmRecord(int deviceId, int channel, int alarmType, int number) {
  // A stop has no duration, so 0 is recorded for the seconds.
  calls.push_back({false, deviceId, channel, alarmType, 0, number});
}

bool FakeUpdateCheck::checkUpdate(Kelm_UpdateInfo& info) {
  // Guards asked; a test takes the same mutex to read it while a check may still run.
  std::lock_guard lock(mutex);
  // info carries the question in and the answer out, so the version asked about is kept before it
  // is overwritten.
  asked.push_back(QString::fromLatin1(info.Version));
  if (!answer) return false;
  std::memset(info.Version, 0, sizeof info.Version);
  std::memcpy(info.Version, newest.constData(), static_cast<size_t>(newest.size()));
  std::strncpy(info.Name, "norvdesk-update.pkg", sizeof info.Name - 1);
  std::memset(info.Description, 'w', sizeof info.Description);  // no terminator in the field
  return true;
}

}  // namespace servicestest

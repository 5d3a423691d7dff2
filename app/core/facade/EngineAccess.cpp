/*
 * Forwards the requests of the core's services to the facade and translates its return codes on
 * the way. The record getters treat only a positive code as success and give an empty optional for
 * zero or a negative one, so services never see a half-filled record. Recording, snapshot and
 * update calls pass straight through. The object holds nothing but the reference to the facade.
 */
#include "EngineAccess.h"

#include <cstring>

#include "CGlobalLogic.h"

EngineAccess::EngineAccess(CGlobalLogic& logic) : m_logic(logic) {}

std::optional<ChannelAlarmSettings> EngineAccess::channelAlarmSettings(int deviceId, int channel) {
  // Starts from the defaults, not from zeros, so a field the call leaves unwritten still holds its
  // default setting.
  ChannelAlarmSettings settings = Kelm_DefaultChannelAlarmSettings();
  // Zero counts as no settings, just as a negative code does; the local copy is then discarded.
  if (m_logic.getDeviceAlarmSettingConfig(deviceId, channel, &settings) <= 0) return std::nullopt;
  return settings;
}

void EngineAccess::startAlarmRecord(int deviceId, int channel, int alarmType, int seconds, int number) {
  m_logic.startDevAlarmRecord(deviceId, channel, alarmType, seconds, number);
}

void EngineAccess::stopAlarmRecord(int deviceId, int channel, int alarmType, int number) {
  m_logic.stopDevAlarmRecord(deviceId, channel, alarmType, number);
}

QString EngineAccess::snapshotFolder() { return m_logic.getCapturePath(); }

bool EngineAccess::captureWindow(int window, const QString& file) {
  return m_logic.captureByWnd(window, 0, file);
}

std::optional<Kelm_DeviceInfo> EngineAccess::device(int deviceId) {
  Kelm_DeviceInfo record;
  // Clears the record first, because a local struct of plain fields would otherwise hold random
  // bytes wherever the call writes nothing.
  std::memset(&record, 0, sizeof record);
  if (m_logic.getDeviceInfo(deviceId, &record) <= 0) return std::nullopt;
  return record;
}

std::optional<Kelm_DeviceGroupInfo> EngineAccess::group(int groupId) {
  Kelm_DeviceGroupInfo record;
  // Cleared for the same reason as the device record in device().
  std::memset(&record, 0, sizeof record);
  if (m_logic.getGroupInfo(groupId, &record) <= 0) return std::nullopt;
  return record;
}

// The facade writes into the caller's object directly and the call runs on the caller's thread, so
// info must not be read elsewhere until it returns.
bool EngineAccess::checkUpdate(Kelm_UpdateInfo& info) { return m_logic.checkForUpdate(&info); }

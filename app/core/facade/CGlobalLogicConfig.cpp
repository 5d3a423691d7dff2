// Device configuration, maintenance, tours and decoders.
#include <cstring>

#include "CGlobalLogic.h"
#include "EngineEvents.h"
#include "EventPayload.h"
#include "IRunTimeData.h"
#include "LogEntry.h"

namespace {

// Function code of the decoder's display split.
constexpr int kFunctionDisplaySplit = 13;
// Byte of the manual alarm-output record that holds the state.
constexpr int kAlarmOutStateOffset = 12;
// Channel word of a command that concerns the whole device.
constexpr int kWholeDevice = -1;

// Windows shown for a channel count: the smallest layout that fits.
int splitFor(int channels) {
  if (channels > 36) return 64;
  if (channels > 25) return 36;
  if (channels > 16) return 25;
  if (channels > 9) return 16;
  if (channels == 9) return 9;
  if (channels > 4) return 8;
  if (channels > 1) return 4;
  return 1;
}

}  // namespace

int CGlobalLogic::getVendorCap() { return m_engine.GetVendorCap(); }

int CGlobalLogic::getPlatformCap() { return m_engine.GetPlatformCap(); }

int CGlobalLogic::getDeviceConfig(int device, int channel, int type, void* buffer, int size, int value) {
  return m_engine.GetDeviceConfig(device, channel, type, buffer, size, value);
}

int CGlobalLogic::getDeviceConfigV2(int device, int channel, int type, DIGIT_CHANNEL_CONFIG_INFO* record,
                                    int size, int value) {
  return m_engine.GetDeviceConfig_V2(device, channel, type, record, size, value);
}

int CGlobalLogic::setDeviceConfigV2(int device, int channel, int type,
                                    const DIGIT_CHANNEL_CONFIG_INFO* record, int size) {
  return m_engine.SetDeviceConfig_V2(device, channel, type, record, size);
}

int CGlobalLogic::getDeviceEncodeConfigBitRateValue(int device, int channel, char* record, int recordChannel,
                                                    int stream, int* buffer) {
  return m_engine.GetDeviceEncodeConfigBitRateValue(device, channel, record, recordChannel, stream, buffer);
}

int CGlobalLogic::getDeviceEncodeConfigBitRateValueByFrameChanged(int device, int channel, char* record,
                                                                  int recordChannel, char* format, int stream,
                                                                  int* buffer) {
  return m_engine.GetDeviceEncodeConfigBitRateValueByFrameChanged(device, channel, record, recordChannel,
                                                                  format, stream, buffer);
}

int CGlobalLogic::getDeviceConfigByFunction(int device, int channel, int code, void* record, int subId,
                                            int count, const QByteArray& text) {
  return m_engine.GetDeviceConfigByFunction(device, channel, code, record, subId, count, text.constData());
}

int CGlobalLogic::setDeviceConfigByFunction(int device, int channel, int code, void* record, int subId,
                                            int count, const QByteArray& text) {
  return m_engine.SetDeviceConfigByFunction(device, channel, code, record, subId, count, text.constData());
}

int CGlobalLogic::getOemDeviceStatusInfo(int device) { return m_engine.GetOemDeviceStatusInfo(device); }

int CGlobalLogic::copyOemDeviceStatus(int device, OemDeviceStatusInfo* block) {
  return block ? m_engine.CopyOemDeviceStatus(device, block) : -1;
}

int CGlobalLogic::getDeviceAlarmSettingConfig(int device, int channel, ChannelAlarmSettings* settings) {
  return m_engine.GetDeviceAlarmSettingConfig(device, channel, settings);
}

int CGlobalLogic::setDeviceAlarmSettingConfig(int device, int channel, const ChannelAlarmSettings* settings) {
  return m_engine.SetDeviceAlarmSettingConfig(device, channel, settings);
}

int CGlobalLogic::getAlarmArmConfig(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  return m_engine.GetAlarmArmConfig(a, b, c, d);
}

int CGlobalLogic::setAlarmArmConfig(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  return m_engine.SetAlarmArmConfig(a, b, c, d);
}

int CGlobalLogic::setAlarmSettings(int window, ChannelAlarmSettings* settings) {
  return m_engine.SetAlarmSettings(window, settings);
}

int CGlobalLogic::enableAutoModDeviceIP(bool enable) { return m_engine.EnableAutoModDeviceIP(enable); }

int CGlobalLogic::setAutoModifyIP(bool enable) { return m_engine.SetAutoModifyIP(enable); }

int CGlobalLogic::getAutoGetAddress(int device, Kelm_LanDeviceInfo* record) {
  return m_engine.GetAutoGetAddress(device, record);
}

int CGlobalLogic::modifyDeviceIP(int device, LanAddressConfig* config, int value) {
  return m_engine.ModifyDeviceIP(device, config, value);
}

int CGlobalLogic::modifyIPWithoutLogin(const QString& lanKey, const QString& address, int port,
                                       const QString& mask, const QString& gateway, const QString& user,
                                       const QString& password) {
  return m_engine.ModifyIPWithoutLogin(lanKey.toLocal8Bit().constData(), address.toLocal8Bit().constData(),
                                       port, mask.toLocal8Bit().constData(),
                                       gateway.toLocal8Bit().constData(), user.toLocal8Bit().constData(),
                                       password.toLocal8Bit().constData());
}

int CGlobalLogic::searchWifiDevices(int device, int channel, void* buffer) {
  return m_engine.SearchWifiDevices(device, channel, buffer);
}

int CGlobalLogic::testIP(const QString& address) {
  return m_engine.TestIP(address.toLocal8Bit().constData());
}

int CGlobalLogic::sycDeviceTime(int device) { return m_engine.SycDeviceTime(device); }

int CGlobalLogic::startDeviceUpgrade(int device, const QString& file, int value, int mode) {
  return m_engine.StartDeviceUpgrade(device, file.toLocal8Bit().constData(), value, mode);
}

int CGlobalLogic::startDeviceBatchUpgrade(const QString& file, const int32_t* devices, int count) {
  const QByteArray path = file.toLocal8Bit();
  return m_engine.StartDeviceBatchUpgrade(path.constData(), int(path.size()), devices, count);
}

int CGlobalLogic::clearDevLog(const QString& deviceName) { return m_engine.ClearDevLog(deviceName); }

int CGlobalLogic::getTourGroupCount() { return m_engine.GetTourGroupCount(); }

int CGlobalLogic::getTourProjectsCount() { return m_engine.GetTourProjectsCount(); }

int CGlobalLogic::getTourProjectsCountByGroupID(int groupId) {
  return m_engine.GetTourProjectsCountByGroupID(groupId);
}

int CGlobalLogic::getTourGroup(int groupId, Kelm_TourGroupInfo* info) {
  return m_engine.GetTourGroup(groupId, info);
}

int CGlobalLogic::editTourGroup(int groupId, const Kelm_TourGroupInfo* info) {
  return m_engine.EditTourGroup(groupId, info);
}

int CGlobalLogic::getTourProject(int projectId, Kelm_ProjectInfo* info) {
  return m_engine.GetTourProject(projectId, info);
}

int CGlobalLogic::editTourProject(int projectId, const Kelm_ProjectInfo* info) {
  return m_engine.EditTourProject(projectId, info);
}

bool CGlobalLogic::startTour(int mode, int groupId) { return m_engine.StartTour(mode, groupId); }

bool CGlobalLogic::stopTour() { return m_engine.StopTour(); }

int CGlobalLogic::isTouring() { return m_engine.IsTouring(); }

void CGlobalLogic::onGetChannelName(int device, char* buffer) { m_engine.GetChannelName(device, buffer); }

void CGlobalLogic::onGetDecoderStatus(int device, char* buffer) { m_engine.GetDecoderStatus(device, buffer); }

// ---- Calls with additions -----------------------------------------------------

int CGlobalLogic::setDeviceConfig(int device, int channel, int type, const void* record, int size) {
  emit deviceConfigSaved(device);
  return m_engine.SetDeviceConfig(device, channel, type, record, size);
}

int CGlobalLogic::setDecoderDisplaySplit(int device, int channelCount, void* record, int windowIndex) {
  if (!record) return -1;
  int32_t words[kDecoderSplitBytes / 4] = {};
  words[0] = windowIndex < 0 ? 0 : windowIndex;
  words[1] = windowIndex < 0 ? splitFor(channelCount) : 1;
  std::memcpy(record, words, kDecoderSplitBytes);
  return m_engine.SetDeviceConfigByFunction(device, 0, kFunctionDisplaySplit, record, 0, kDecoderSplitBytes,
                                            "");
}

int CGlobalLogic::setManualAlarmOut(int device, int state) {
  m_alarmOutRecord.fill('\0');
  const int32_t word = state;
  std::memcpy(m_alarmOutRecord.data() + kAlarmOutStateOffset, &word, sizeof word);
  return m_engine.SetDeviceConfig(device, kWholeDevice, EngineEvents::kConfigManualAlarmOut,
                                  m_alarmOutRecord.constData(), int(m_alarmOutRecord.size()));
}

int CGlobalLogic::rebootDevice(int device) {
  Kelm_DeviceInfo record;
  const int channels = channelCount(device, &record);
  for (int channel = 0; channel < channels && m_services.runTime; ++channel) {
    IRunTimeData::PlayInfo play;
    if (!m_services.runTime->playInfoByChannel(device, channel, &play)) continue;
    stopPreviewByWnd(play.window, 0);
    m_services.runTime->addReconnectInfo(device, channel, play.window, play.stream);
  }
  const int result = m_engine.RebootDevice(device);
  emit updateDeviceStatus(device, 0);
  return result;
}

int CGlobalLogic::queryDeviceLogInfo(const QString& deviceName, int reserved, int logType,
                                     const QDateTime& begin, const QDateTime& end, int page) {
  return m_engine.QueryDeviceLogInfo(deviceName, reserved, logType, seconds(begin), seconds(end), page);
}

int CGlobalLogic::exportDeviceLogInfo(const QString& deviceName, int reserved, int logType,
                                      const QDateTime& begin, const QDateTime& end,
                                      DeviceLogExportCallback callback, void* user) {
  return m_engine.ExportDeviceLogInfo(deviceName, reserved, logType, seconds(begin), seconds(end), callback,
                                      user);
}

int CGlobalLogic::writeLocalLogInfo(int device) {
  if (device <= 0) return 0;
  Kelm_DeviceInfo record;
  std::memset(&record, 0, sizeof record);
  const int read = m_engine.GetDeviceInfo(device, &record);
  if (read <= 0) return read;
  const Kelm_LogInfo entry = LogEntry::operation(kLogAddressChange, -1, -1, currentUserName(), {},
                                                 LogEntry::kShortInfo, QDateTime::currentDateTime());
  m_engine.WriteLocalLogInfo(entry);
  queueLog(entry);
  return read;
}

bool CGlobalLogic::checkForUpdate(Kelm_UpdateInfo* reply) { return m_engine.CheckUpdara(reply) > 0; }

// ---- Tours ----------------------------------------------------------------------

int CGlobalLogic::loadTourGroups() {
  Kelm_TourGroupInfo group;
  std::memset(&group, 0, sizeof group);
  for (int r = m_engine.GetFirstTourGroup(&group); r > 0; r = m_engine.GetNextTourGroup(&group)) {
    emit tourGroupAdd(group);
  }
  return 1;
}

bool CGlobalLogic::getFirstTourGroup(Kelm_TourGroupInfo* info) {
  return m_engine.GetFirstTourGroup(info) > 0;
}

bool CGlobalLogic::getNextTourGroup(Kelm_TourGroupInfo* info) { return m_engine.GetNextTourGroup(info) > 0; }

int CGlobalLogic::tourGroupExists(const QString& name) {
  Kelm_TourGroupInfo group;
  std::memset(&group, 0, sizeof group);
  for (int r = m_engine.GetFirstTourGroup(&group); r > 0; r = m_engine.GetNextTourGroup(&group)) {
    if (EventPayload::field(group.Name) == name) return 1;
  }
  return 0;
}

int CGlobalLogic::appendTourGroup(Kelm_TourGroupInfo* info) {
  const int result = m_engine.AppendTourGroup(info);
  if (result > 0 && info) emit tourGroupAdd(*info);
  return result;
}

int CGlobalLogic::removeTourGroup(int groupId) {
  const int result = m_engine.RemoveTourGroup(groupId) ? 1 : 0;
  if (result > 0) emit tourGroupRemoved(groupId);
  return result;
}

int CGlobalLogic::loadTourProjects(int groupId) {
  Kelm_ProjectInfo project;
  std::memset(&project, 0, sizeof project);
  for (int r = m_engine.GetFirstTourProject(&project); r > 0; r = m_engine.GetNextTourProject(&project)) {
    if (project.GroupID == groupId) emit projectAdded(project);
  }
  return 1;
}

int CGlobalLogic::tourProjectExists(const QString& name, int groupId) {
  Kelm_ProjectInfo project;
  std::memset(&project, 0, sizeof project);
  for (int r = m_engine.GetFirstTourProject(&project); r > 0; r = m_engine.GetNextTourProject(&project)) {
    if (project.GroupID == groupId && EventPayload::field(project.Name) == name) return 1;
  }
  return 0;
}

int CGlobalLogic::appendTourProject(Kelm_ProjectInfo* info) {
  const int result = m_engine.AppendTourProject(info);
  if (result > 0 && info) emit projectAdded(*info);
  return result;
}

int CGlobalLogic::removeTourProject(int projectId) {
  const int result = m_engine.RemoveTourProject(projectId) ? 1 : 0;
  if (result > 0) emit projectRemoved(projectId);
  return result;
}

#include "device/config/module/ConfigTypeCompoundRoutes.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "device/ISocketInterFace.h"
#include "device/config/CDeviceConfigSession.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/module/ConfigModuleContext.h"
#include "device/config/module/FileTransferReports.h"

namespace configtype::special {

namespace {
constexpr int32_t kNotSupported = -25;
constexpr int32_t kBadArgument = -1;
constexpr int kWholeDevice = -1;
constexpr int32_t kRead = 1;
constexpr int32_t kNotRead = 0;

// The device and its connection; false when either is missing.
bool reach(TypeCall& c, Kelm_DeviceInfo* device, ISocketInterFace** connection) {
  if (!c.module.directory().device(c.device, device)) return false;
  *connection = c.module.connectionFor(*device);
  return *connection != nullptr;
}

// A connection read of a block the caller sized: 1 when read, else 0.
int32_t blockRead(TypeCall& c, uint32_t command) {
  Kelm_DeviceInfo d;
  ISocketInterFace* connection = nullptr;
  if (!reach(c, &d, &connection)) return kNotRead;
  return connection->GetDevConfig(d.LoginHandle, 0, command, kWholeDevice, c.record, c.recordSize, nullptr,
                                  false) > 0
             ? kRead
             : kNotRead;
}

// The text from the path offset of a transfer buffer, or null when the
// buffer holds no terminated text there.
const char* transferPath(const TypeCall& c) {
  if (c.recordSize <= kTransferPathOffset) return nullptr;
  const char* path = reinterpret_cast<const char*>(c.record + kTransferPathOffset);
  const size_t room = c.recordSize - kTransferPathOffset;
  return strnlen(path, room) < room ? path : nullptr;
}
}  // namespace

uint32_t commandOf(int32_t type) {
  switch (type) {
    case 348: return 96;
    case 349: return 115;
    default: return uint32_t(type);  // 93 and 340 send their own number
  }
}

int32_t ddnsStatusRead(TypeCall& c) { return blockRead(c, kDdnsStatusCommand); }

int32_t channelNamesRead(TypeCall& c) { return blockRead(c, kChannelNamesCommand); }

int32_t channelNamesWrite(TypeCall& c) {
  Kelm_DeviceInfo d;
  ISocketInterFace* connection = nullptr;
  if (!reach(c, &d, &connection)) return kNotSupported;
  if (c.recordSize < kChannelNamesSize) return kBadArgument;
  // A caller that names a size wants the SDK's own result.
  return connection->SetDevConfig(d.LoginHandle, 0, kChannelNamesCommand, kWholeDevice, c.record,
                                  kChannelNamesSize, c.sizeWord != 0);
}

int32_t ddnsApply(TypeCall& c) {
  Kelm_DeviceInfo d;
  ISocketInterFace* connection = nullptr;
  if (!reach(c, &d, &connection)) return kNotSupported;
  if (c.recordSize < kDdnsStateBytes + kDdnsSettingsBytes) return kBadArgument;
  const int32_t raw = connection->SetDevConfig(d.LoginHandle, 0, kDdnsApplyCommand, kWholeDevice,
                                               c.record + kDdnsStateBytes, kDdnsSettingsBytes, true);
  const bool quick = std::find(std::begin(kDdnsQuickResults), std::end(kDdnsQuickResults), raw) !=
                     std::end(kDdnsQuickResults);
  // The device restarts its DDNS client; later requests wait for it.
  c.module.pause(quick ? kDdnsQuickWaitMs : kDdnsSlowWaitMs);
  // The device answers its provider's codes as positive numbers, which the
  // program knows as negative ones; every other result goes on as it is.
  const bool providerCode = raw == 601 || raw == 701 || raw == 803 || (raw >= 901 && raw <= 912);
  return providerCode ? -raw : raw;
}

int32_t rtspWrite(TypeCall& c) {
  if (c.recordSize < kRtspOffset + kRtspBytes) return kBadArgument;
  return c.session.SaveNetRTSPConfig(c.record + kRtspOffset);
}

int32_t restoreDefaults(TypeCall& c) {
  if (c.recordSize < sizeof(RESUME_DEFAULT_INFO)) return kBadArgument;
  if (c.channel != kAllGroups)
    return c.session.ResumeDefault(reinterpret_cast<RESUME_DEFAULT_INFO*>(c.record));
  RESUME_DEFAULT_INFO all;
  std::memset(&all, 0, sizeof all);
  auto* bytes = reinterpret_cast<uint8_t*>(&all);
  for (uint32_t i = kRestoreFirstByte; i <= kRestoreLastByte; ++i) bytes[i] = 1;
  return c.session.ResumeDefault(&all);
}

int32_t alarmInputsRead(TypeCall& c) {
  if (c.flag == kNoSelection) return 0;
  if (c.recordSize < sizeof(ALARM_IN_CONFIG_INFO)) return kBadArgument;
  return c.session.GetAlarmInConfig(c.channel, c.flag, reinterpret_cast<ALARM_IN_CONFIG_INFO*>(c.record));
}

int32_t deviceSearch(TypeCall& c) {
  if (c.flag == kNoSelection) {
    if (c.recordSize < sizeof(SDK_LocalDeviceList)) return kBadArgument;
    return c.session.SearchLocalDeviceList(reinterpret_cast<SDK_LocalDeviceList*>(c.record));
  }
  if (c.recordSize < sizeof(SDK_NetDevList)) return kBadArgument;
  return c.session.SearchDeviceList(reinterpret_cast<SDK_NetDevList*>(c.record), c.flag);
}

int32_t maintenanceRead(TypeCall& c) {
  if (c.recordSize < kUpgradeOffset + sizeof(UPGRADE_CONFIG)) return kBadArgument;
  // The page shows and saves both parts: one that was not read fails the whole.
  const int32_t maintain = c.session.GetAutoMaintainConfig(reinterpret_cast<AUTOMAINTAIN_CONFIG*>(c.record));
  if (maintain <= 0) return maintain;
  return c.session.GetUpgradeConfig(reinterpret_cast<UPGRADE_CONFIG*>(c.record + kUpgradeOffset));
}

int32_t commandWrite(TypeCall& c) {
  Kelm_DeviceInfo d;
  ISocketInterFace* connection = nullptr;
  if (!reach(c, &d, &connection)) return kNotSupported;
  return connection->SetDevConfig(d.LoginHandle, 0, commandOf(c.type), c.channel, c.record, c.recordSize,
                                  false);
}

int32_t alarmVoiceUpload(TypeCall& c) {
  // The buffer names the channel the voice is for; an empty text sends it
  // for the whole device.
  const std::string channel(reinterpret_cast<const char*>(c.record),
                            strnlen(reinterpret_cast<const char*>(c.record), c.recordSize));
  return c.session.UploadAlarmVoice(channel.c_str(), !channel.empty(), &FileTransferReports::alarmVoiceSent,
                                    c.transfers.userWord());
}

int32_t fileExport(TypeCall& c) {
  const char* path = transferPath(c);
  if (!path) return kBadArgument;
  const int32_t kind = c.type == 365   ? FileTransferReports::kConfigExport
                       : c.type == 369 ? FileTransferReports::kCameraConfigExport
                                       : FileTransferReports::kCameraLogExport;
  return c.session.ReceiveFileFromDevice(kind, c.channel, path, &FileTransferReports::received,
                                         c.transfers.userWord());
}

int32_t fileImport(TypeCall& c) {
  const char* path = transferPath(c);
  if (!path) return kBadArgument;
  const int32_t kind =
      c.type == 366 ? FileTransferReports::kConfigImport : FileTransferReports::kCameraConfigImport;
  Kelm_DeviceInfo d;
  if (c.module.directory().device(c.device, &d)) c.transfers.setImportKind(d.LoginHandle, kind);
  uint32_t length = 0;
  std::memcpy(&length, c.record, sizeof length);
  return c.session.SendFileToDevice(kind, c.channel, path, length, &FileTransferReports::sent,
                                    c.transfers.userWord());
}

}  // namespace configtype::special

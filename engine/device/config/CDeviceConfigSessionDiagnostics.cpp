// Drop log, ping address, data upload and video colour (CDeviceConfigSession.h).
#include <cstring>
#include <string>
#include <vector>

#include "KelmChannelCounts.h"
#include "device/DeviceLogging.h"
#include "device/ISocketInterFace.h"
#include "device/config/CDeviceConfigSession.h"
#include "device/config/ConfigSessionCodes.h"
#include "tessel/DropLogJson.h"
#include "vornet/KestoCommands.h"

using namespace configsession;

namespace {

// The network configuration whose bytes 72-75 hold the device's address.
constexpr uint32_t kNetworkCommand = KESTO_CMD_NETWORK;
constexpr uint32_t kNetworkSize = 144;
constexpr size_t kNetworkAddressOffset = 72;
// Upload type of the diagnostics data the program asks for.
constexpr int kUploadType = 8;
// The two typed configurations of the video colour record.
constexpr uint32_t kColorCommand94 = 94;
constexpr uint32_t kColorCommand84 = 84;

std::string_view textOf(const std::vector<char>& buffer) {
  return std::string_view(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

}  // namespace

int32_t CDeviceConfigSession::GetIpcLostLog(IpcLostLogRecord* record) {
  Device d;
  if (!lookUp(d) || !record) return kBadArgument;
  std::vector<char> reply(tessel::kDropLogReplyBufferSize, '\0');
  uint32_t length = 0;
  int32_t result =
      KESTO_GetDevConfig_JsonV2(d.info.LoginHandle, tessel::kDropLogSwitchName, TESSEL_JSON_CODE_GET, -1,
                                reply.data(), uint32_t(reply.size() - 1), &length, kDropLogTimeoutMs);
  if (result <= 0 || tessel::readDropLogSwitch(textOf(reply), *record) != kOk) return kBadArgument;
  if (!record->enabled) return kOk;

  std::fill(reply.begin(), reply.end(), '\0');
  result = KESTO_GetDevConfig_JsonV2(d.info.LoginHandle, tessel::kDropLogName, tessel::kDropLogCode, -1,
                                     reply.data(), uint32_t(reply.size() - 1), &length, kDropLogTimeoutMs);
  if (result <= 0) return result;
  return tessel::readDropLog(textOf(reply), Kelm_ChannelTotal(d.info), *record);
}

int32_t CDeviceConfigSession::SetIpcLogEnable(const IpcLostLogRecord* record) {
  Device d;
  if (!lookUp(d) || !record) return kBadArgument;
  const std::string text = tessel::dropLogSwitchText(record->enabled);
  return KESTO_SetDevConfig_JsonV2(d.info.LoginHandle, tessel::kDropLogSwitchName, TESSEL_JSON_CODE_SET, -1,
                                   text.data(), uint32_t(text.size()), kDropLogSetTimeoutMs);
}

int32_t CDeviceConfigSession::ResetIpcLostLog(const IpcLostLogChannel* entry) {
  Device d;
  if (!lookUp(d) || !entry) return kBadArgument;
  const std::string text = tessel::dropLogResetText(*entry);
  return KESTO_SetDevConfig_JsonV2(d.info.LoginHandle, tessel::kDropLogResetName, tessel::kDropLogResetCode,
                                   -1, text.data(), uint32_t(text.size()), kDropLogSetTimeoutMs);
}

int32_t CDeviceConfigSession::AppointPingIp(int32_t, PingAddressRecord* address) {
  Device d;
  if (!lookUp(d) || !address) return kBadArgument;
  if (address->address[0] == '\0') {
    uint8_t network[kNetworkSize] = {};
    uint32_t length = 0;
    if (KESTO_GetDevConfig(d.info.LoginHandle, kNetworkCommand, -1, network, sizeof network, &length,
                           kNetworkReadTimeoutMs) <= 0)
      return kBadArgument;
    const std::string own = tessel::dottedAddress(network + kNetworkAddressOffset);
    std::memset(address->address, 0, sizeof address->address);
    std::memcpy(address->address, own.data(), std::min(own.size(), sizeof address->address - 1));
  }
  const std::string text = tessel::pingAddressText(*address);
  return KESTO_SetDevConfig_JsonV2(d.info.LoginHandle, tessel::kPingAddressName, TESSEL_JSON_CODE_SET, -1,
                                   text.data(), uint32_t(text.size()), kJsonSetTimeoutMs);
}

int32_t CDeviceConfigSession::StartUploadData(int32_t, const UploadDataRequest* request) {
  Device d;
  if (!lookUp(d) || !request) return kBadArgument;
  const std::string name(request->name, strnlen(request->name, sizeof request->name));
  const int32_t result =
      KESTO_StartUploadData(d.info.LoginHandle, kUploadType, request->callback, request->user, name.c_str());
  qCDebug(lcDeviceSdk) << "startUploadDataConfig" << name.c_str() << "_________ret" << result;
  return result;
}

int32_t CDeviceConfigSession::StopUploadData(int32_t, const UploadDataRequest* request) {
  Device d;
  if (!lookUp(d) || !request) return kBadArgument;
  const std::string name(request->name, strnlen(request->name, sizeof request->name));
  return KESTO_StopUploadData(d.info.LoginHandle, kUploadType, name.c_str());
}

int32_t CDeviceConfigSession::GetVideoColorConfig(VideoColorRecord* record, int32_t channel) {
  Device d;
  if (!lookUp(d) || !record || !d.connection) return kBadArgument;
  uint32_t length = 0;
  const int32_t first =
      d.connection->GetDevConfig(d.info.LoginHandle, GetDeviceId(), kColorCommand84, channel,
                                 record->config84, sizeof record->config84, &length, false);
  if (first <= 0) return first;
  return d.connection->GetDevConfig(d.info.LoginHandle, GetDeviceId(), kColorCommand94, channel,
                                    record->config94, sizeof record->config94, &length, false);
}

int32_t CDeviceConfigSession::SetVideoColorConfig(const VideoColorRecord* record, int32_t channel) {
  Device d;
  if (!lookUp(d) || !record || !d.connection) return kBadArgument;
  const int32_t first = d.connection->SetDevConfig(d.info.LoginHandle, GetDeviceId(), kColorCommand84,
                                                   channel, record->config84, sizeof record->config84, false);
  if (first <= 0) return first;
  return d.connection->SetDevConfig(d.info.LoginHandle, GetDeviceId(), kColorCommand94, channel,
                                    record->config94, sizeof record->config94, false);
}

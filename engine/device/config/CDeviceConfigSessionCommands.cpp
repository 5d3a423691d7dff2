// Connection commands, the device status block, PTZ lists and the
// by-function operations (CDeviceConfigSession.h).
#include <cstring>
#include <string>
#include <vector>

#include "device/DeviceLogging.h"
#include "device/ISocketInterFace.h"
#include "device/config/CDeviceConfigSession.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/ConfigSessionCodes.h"
#include "tessel/PtzListJson.h"
#include "vornet/KestoCommands.h"

using namespace configsession;

namespace {

constexpr uint32_t kSerialTransCommand = KESTO_CMD_SERIAL_OVER_NETWORK;
constexpr uint32_t kParkingCommand = KESTO_CMD_PARKING;
constexpr uint32_t kLogStorageCommand = KESTO_CMD_LOG_STORAGE;
constexpr uint32_t kCommand309 = 309;
constexpr uint32_t kFunction13Command = 235;
constexpr uint32_t kStatusCommand = KESTO_CMD_DEVICE_STATUS;
// PTZ commands of a tour write: start the tour's list, then add one preset.
constexpr int kPtzTourStart = 30;
constexpr int kPtzTourAddPreset = 26;
constexpr int kPtzTourStartP2 = 2;
constexpr int kPtzTourStartP3 = 3;
// Function ids of the by-function calls.
constexpr int32_t kFunctionListOperation = 7;
constexpr int32_t kFunctionPlateCheck = 12;
constexpr int32_t kFunction13 = 13;

}  // namespace

int32_t CDeviceConfigSession::connectionGet(uint32_t command, void* record, uint32_t size, int32_t noDevice) {
  Device d;
  if (!lookUp(d) || !d.connection) return noDevice;
  uint32_t length = 0;
  return d.connection->GetDevConfig(d.info.LoginHandle, GetDeviceId(), command, -1, record, size, &length,
                                    false);
}

int32_t CDeviceConfigSession::connectionSet(uint32_t command, const void* record, uint32_t size,
                                            int32_t noDevice) {
  Device d;
  if (!lookUp(d) || !d.connection) return noDevice;
  return d.connection->SetDevConfig(d.info.LoginHandle, GetDeviceId(), command, -1, record, size, false);
}

int32_t CDeviceConfigSession::GetSerialTransConfig(void* record) {
  if (!record) return kFailed;
  return connectionGet(kSerialTransCommand, record, kSerialTransSize, kFailed);
}

int32_t CDeviceConfigSession::SaveSerialTransConfig(const void* record) {
  if (!record) return kFailed;
  return connectionSet(kSerialTransCommand, record, kSerialTransSize, kFailed);
}

int32_t CDeviceConfigSession::GetParkingConfig(void* record) {
  if (!record) return kBadArgument;
  return connectionGet(kParkingCommand, record, kParkingSize, kBadArgument);
}

int32_t CDeviceConfigSession::SaveParkingConfig(const void* record) {
  if (!record) return kBadArgument;
  return connectionSet(kParkingCommand, record, kParkingSize, kBadArgument);
}

int32_t CDeviceConfigSession::GetLogStorageConfig(void* record) {
  return connectionGet(kLogStorageCommand, record, kLogStorageSize, kFailed);
}

int32_t CDeviceConfigSession::GetDeviceCommand309(void* record) {
  return connectionGet(kCommand309, record, kCommand309Size, kFailed);
}

int32_t CDeviceConfigSession::SaveFunctionConfig13(const void* record) {
  if (!record) return kFailed;
  uint8_t block[kFunction13Size] = {};
  std::memcpy(block, record, sizeof block);
  return connectionSet(kFunction13Command, block, sizeof block, kFailed);
}

int32_t CDeviceConfigSession::ReadOemDeviceStatus() {
  Device d;
  if (!lookUp(d)) return kFailed;
  SDK_SystemFunction functions{};
  if (GetSystemFunction(&functions, -1) < 0 || functions.flags[SYSFUNC_OEM_STATUS] == 0) return kFailed;
  if (!d.connection) return kFailed;
  OemDeviceStatusInfo status{};
  uint32_t length = 0;
  const int32_t result = d.connection->GetDevConfig(d.info.LoginHandle, GetDeviceId(), kStatusCommand, -1,
                                                    &status, sizeof status, &length, false);
  if (result > 0) {
    // The version text comes from the device: cut to its field before it is logged.
    const QByteArray version(status.Version, int(strnlen(status.Version, sizeof status.Version)));
    m_directory->storeOemStatus(GetDeviceId(), status);
    qCDebug(lcDeviceSdk) << "CDeviceConfigSession DeviceStatusInfo --->>> Version:" << version;
  }
  return result;
}

int32_t CDeviceConfigSession::GetPtzJsonConfig(int32_t command, const char* name, void* record,
                                               int32_t channel) {
  Device d;
  if (!lookUp(d) || !d.connection || !name) return kFailed;
  if (!record) return kBadArgument;
  std::vector<char> reply(tessel::kPtzReplyBufferSize, '\0');
  // One byte stays zero: the reply is always a terminated text.
  if (!d.connection->GetDevConfigJson(d.info.LoginHandle, GetDeviceId(), command, name, channel, reply.data(),
                                      uint32_t(reply.size() - 1)))
    return kFailed;
  const size_t size =
      std::strcmp(name, tessel::kPtzTourName) == 0 ? sizeof(PtzTourList) : sizeof(PtzPresetList);
  return tessel::readPtzList(std::string_view(reply.data(), strnlen(reply.data(), reply.size())), record,
                             size);
}

int32_t CDeviceConfigSession::SavePtzTour(int32_t, const char* name, const PtzTour* tour, int32_t channel) {
  Device d;
  if (!lookUp(d)) return kFailed;
  if (!d.connection || !name || std::strcmp(name, tessel::kPtzTourName) != 0 || !tour) return kBadArgument;
  PtzParameters start;
  start.p1 = tour->tourNumber;
  start.p2 = kPtzTourStartP2;
  start.p3 = kPtzTourStartP3;
  start.stop = 1;
  bool result = d.connection->PtzControl(d.info.LoginHandle, kPtzTourStart, channel, &start, 0, 0, 0);
  if (!result) return kFailed;
  // The caller's count is clamped to the points a tour record holds.
  const int32_t points = tessel::ptzTourPointCount(*tour);
  for (int32_t k = 0; k < points && result; ++k) {
    PtzParameters add;
    add.p1 = tour->tourNumber;
    add.p2 = tour->points[k].preset;
    add.p3 = tour->points[k].stay;
    add.stop = 1;
    result = d.connection->PtzControl(d.info.LoginHandle, kPtzTourAddPreset, channel, &add, 0, 0, 0);
  }
  return result ? kOk : kFailed;
}

int32_t CDeviceConfigSession::GetFunctionConfig(int32_t function, void* record, int32_t channel) {
  // The list operations (function 7) have no device command: nothing was
  // imported, exported or found, so they fail like every other unknown id.
  if (function == kFunctionListOperation) return kFailed;
  if (function == kFunctionPlateCheck)
    return GetPlateCheckAlarmConfig(static_cast<PLATE_CHECK_ALARM_CONFIG_INFO*>(record), channel);
  return kFailed;
}

int32_t CDeviceConfigSession::SaveFunctionConfig(int32_t function, const void* record, int32_t channel) {
  if (function == kFunctionPlateCheck)
    return SavePlateCheckAlarmConfig(static_cast<const PLATE_CHECK_ALARM_CONFIG_INFO*>(record), channel);
  if (function == kFunction13) return SaveFunctionConfig13(record);
  return kFailed;
}

#include "device/config/module/DeviceRequests.h"

#include <cstring>
#include <vector>

#include "core/EngineVocabulary.h"
#include "core/HandleTable.h"
#include "device/ISocketInterFace.h"
#include "device/config/CDeviceConfigSession.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/module/ConfigModuleContext.h"
#include "device/config/module/ConfigModuleLog.h"
#include "device/config/module/VendorWords.h"

namespace {
constexpr int kRefused = -1;
// The channel word of the device-wide fisheye block.
constexpr int kWholeDevice = -1;
// GetNetDecorderChnStatusConfig places the state record this far into its buffer.
constexpr size_t kDecoderStateOffset = 4;

// Function codes that the by-function requests serve; others answer 0.
constexpr int32_t kReadFunctions[] = {0, 3, 4, 5, 6, 7, 8, 10, 12};
constexpr int32_t kWriteFunctions[] = {0, 1, 3, 4, 5, 6, 8, 10, 11, 12, 13};
// Code 7 names word 6 of its request in place of the channel.
constexpr int32_t kFunctionByWord6 = 7;

template <size_t N>
bool contains(const int32_t (&codes)[N], int32_t code) {
  for (int32_t c : codes)
    if (c == code) return true;
  return false;
}

// Fisheye block words the modes set: mode -> second word.
constexpr int32_t kFisheyeWords[] = {9, 10, 6, 0, 3};
// A block whose first word is 2 keeps 2 for mode 0.
constexpr int32_t kFisheyeFirstWordKeep = 2;
}  // namespace

DeviceRequests::DeviceRequests(ConfigModuleContext& context) : m_context(context) {}

int DeviceRequests::handle(const ProcessMessage& request) {
  switch (request.code()) {
    case BusCode::GetChannelNames: return getChannelNames(request);
    case BusCode::GetDecoderStatus: return getDecoderStatus(request);
    case BusCode::GetOemStatus: return getOemStatus(request);
    case BusCode::GetConfigByFunction: return getConfigByFunction(request);
    case BusCode::SetConfigByFunction: return setConfigByFunction(request);
    case BusCode::SetFishEyeMode: return setFishEyeMode(request);
    default: return kRefused;
  }
}

void DeviceRequests::notify(int32_t code, int32_t device, int32_t handle, int32_t result) {
  ProcessMessage m;
  m.code() = code;
  m.word(11) = device;
  m.word(9) = handle;
  m.word(4) = result;
  m_context.notifyApplication(m);
}

void DeviceRequests::notifyFunction(int32_t code, int32_t device, int32_t channel, int32_t function,
                                    int32_t result) {
  ProcessMessage m;
  m.code() = code;
  m.word(11) = device;
  m.word(4) = channel;
  m.word(5) = function;
  m.word(6) = result;
  m_context.notifyApplication(m);
}

int DeviceRequests::getChannelNames(const ProcessMessage& request) {
  const int32_t device = request.word(11);
  const int32_t handle = request.word(9);
  auto* names = HandleTable::instance().getAs<SDK_ChannelNameConfigAll>(handle);
  if (!names) return 0;
  CDeviceConfigSession* session = m_context.session(device);
  if (!session) {
    notify(BusCode::ChannelNames, device, handle, 0);
    return kRefused;
  }
  Kelm_DeviceInfo info;
  if (!m_context.directory().device(device, &info)) {
    notify(BusCode::ChannelNames, device, handle, 0);
    return 0;
  }
  // A vendor-7 device reports its names with its decoder status.
  if (info.Vendor == vendor::kVendor7) return 0;
  const int32_t result = session->GetChannelName(names);
  notify(BusCode::ChannelNames, device, handle, result);
  return result;
}

int DeviceRequests::getDecoderStatus(const ProcessMessage& request) {
  const int32_t device = request.word(11);
  const int32_t handle = request.word(9);
  auto* status = HandleTable::instance().getAs<uint8_t>(handle);
  if (!status) return 0;
  CDeviceConfigSession* session = m_context.session(device);
  if (!session) {
    notify(BusCode::DecoderStatus, device, handle, 0);
    return kRefused;
  }
  Kelm_DeviceInfo info;
  if (!m_context.directory().device(device, &info)) {
    notify(BusCode::DecoderStatus, device, handle, 0);
    return 0;
  }
  if (!vendor::isDeviceSdk(info.Vendor) && info.Vendor != vendor::kVendor7) return 0;

  // The session places the state record 4 bytes into its buffer, after
  // bytes that stay as they were; the caller's record holds the record's
  // size only, so the session works on a copy that has room and the
  // caller's record receives no more than it holds.
  std::vector<uint8_t> work(kDecoderStateOffset + kDecoderStatusSize);
  std::memcpy(work.data(), status, kDecoderStatusSize);
  const int32_t result = session->GetNetDecorderChnStatusConfig(work.data(), 0);
  std::memcpy(status, work.data(), kDecoderStatusSize);
  qCDebug(lcConfigMdl) << "pSession->GetNetDecorderChnStatusConfig" << result;
  notify(BusCode::DecoderStatus, device, handle, result);
  if (info.Vendor == vendor::kVendor7) {
    int32_t namesHandle = 0;
    m_names.make(kChannelNamesSize, &namesHandle);
    notify(BusCode::ChannelNames, device, namesHandle, result);
  }
  return 0;
}

int DeviceRequests::getOemStatus(const ProcessMessage& request) {
  const int32_t device = request.word(11);
  CDeviceConfigSession* session = m_context.session(device);
  if (!session) return kRefused;
  Kelm_DeviceInfo info;
  if (!m_context.directory().device(device, &info)) return 0;
  if (vendor::isDeviceSdk(info.Vendor))
    notify(BusCode::OemDeviceStatus, device, 0, session->ReadOemDeviceStatus());
  return 0;
}

int DeviceRequests::getConfigByFunction(const ProcessMessage& request) {
  const int32_t device = request.word(11);
  const int32_t function = request.word(5);
  CDeviceConfigSession* session = m_context.session(device);
  if (!session) return kRefused;
  Kelm_DeviceInfo info;
  if (!m_context.directory().device(device, &info)) return 0;
  void* record = HandleTable::instance().get(request.word(9));
  int32_t result = 0;
  if (contains(kReadFunctions, function))
    result = session->GetFunctionConfig(function, record, request.word(4));
  const int32_t channel = function == kFunctionByWord6 ? request.word(6) : request.word(4);
  notifyFunction(BusCode::ConfigByFunctionRead, device, channel, function, result);
  return 0;
}

int DeviceRequests::setConfigByFunction(const ProcessMessage& request) {
  const int32_t device = request.word(11);
  const int32_t function = request.word(5);
  CDeviceConfigSession* session = m_context.session(device);
  if (!session) return kRefused;
  Kelm_DeviceInfo info;
  if (!m_context.directory().device(device, &info)) return 0;
  const void* record = HandleTable::instance().get(request.word(9));
  int32_t result = 0;
  if (contains(kWriteFunctions, function))
    result = session->SaveFunctionConfig(function, record, request.word(4));
  notifyFunction(BusCode::ConfigByFunctionSaved, device, request.word(4), function, result);
  return 0;
}

int32_t DeviceRequests::fishEyeWordFor(int mode, int32_t first, int32_t second) {
  if (mode < 0 || mode >= int(std::size(kFisheyeWords))) return second;
  if (mode == 0 && first == kFisheyeFirstWordKeep) return kFisheyeFirstWordKeep;
  return kFisheyeWords[mode];
}

int DeviceRequests::fishEyeModeOf(int32_t first, int32_t second) {
  if (first != 0) return 4;
  for (int mode = 0; mode < 4; ++mode)
    if (kFisheyeWords[mode] == second) return mode;
  return 0;
}

int DeviceRequests::setFishEyeMode(const ProcessMessage& request) {
  const int32_t device = request.word(11);
  const int mode = request.word(5);
  // An unknown or offline device is a failure, not a mode set.
  Kelm_DeviceInfo info;
  if (!m_context.directory().device(device, &info)) return kUnknownDevice;
  if (info.LoginHandle <= 0) return kNotLoggedIn;
  ISocketInterFace* connection = vendor::isDeviceSdk(info.Vendor) ? m_context.connectionFor(info) : nullptr;
  if (!connection) return kNotSupported;

  int32_t block[kFisheyeBlockSize / sizeof(int32_t)] = {};
  // Only a block read whole is written back: a zero or partly read block
  // would overwrite the rest of the device's record.
  if (connection->GetDevConfig(info.LoginHandle, 0, kFisheyeCommand, kWholeDevice, block, sizeof block,
                               nullptr, false) <= 0)
    return kRefused;
  block[1] = fishEyeWordFor(mode, block[0], block[1]);
  const int written = connection->SetDevConfig(info.LoginHandle, 0, kFisheyeCommand, kWholeDevice, block,
                                               sizeof block, false);
  const int result = written > 0 ? 0 : kRefused;
  if (result == 0) m_context.reply(request, 0);
  return result;
}

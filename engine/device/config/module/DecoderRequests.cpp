#include "device/config/module/DecoderRequests.h"

#include <algorithm>
#include <vector>

#include "core/HandleTable.h"
#include "device/ISocketInterFace.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/module/ConfigModuleCodes.h"
#include "device/config/module/ConfigModuleContext.h"
#include "device/config/module/ConfigModuleLog.h"
#include "device/config/module/VendorWords.h"

namespace {
constexpr int kRefused = -1;
constexpr int kWholeDevice = -1;
// Replies of the reads that report a block.
constexpr int kBlockRead = 1;
// Request codes.
constexpr int32_t kReadDeviceBlock = 279;
constexpr int32_t kReadDigitalTour = 281;
constexpr int32_t kWriteDigitalTour = 282;
constexpr int32_t kReadWallLink = 284;
constexpr int32_t kReadChannelBlock = 286;
}  // namespace

DecoderRequests::DecoderRequests(ConfigModuleContext& context) : m_context(context) {}

int DecoderRequests::handle(const ProcessMessage& request) {
  switch (request.code()) {
    case kReadDeviceBlock: return readDeviceBlock(request);
    case kReadDigitalTour: return digitalTour(request, false);
    case kWriteDigitalTour: return digitalTour(request, true);
    case kReadWallLink: return readWallLink(request);
    case kReadChannelBlock: return readChannelBlock(request);
    default: return kRefused;
  }
}

bool DecoderRequests::reach(int32_t deviceId, Kelm_DeviceInfo* device, ISocketInterFace** connection) {
  if (!m_context.directory().device(deviceId, device)) return false;
  *connection = m_context.connectionFor(*device);
  return *connection != nullptr;
}

int DecoderRequests::readDeviceBlock(const ProcessMessage& request) {
  Kelm_DeviceInfo d;
  ISocketInterFace* c = nullptr;
  if (!reach(request.word(11), &d, &c)) return kRefused;
  std::vector<uint8_t> block(ConfigDeviceDirectory::kConfigBlockSize);
  if (c->GetDevConfig(d.LoginHandle, 0, kDeviceBlockCommand, kWholeDevice, block.data(),
                      uint32_t(block.size()), nullptr, false) <= 0)
    return kRefused;
  m_context.directory().storeConfigBlock(d.ID, block.data());
  m_context.reply(request, 0);
  return 0;
}

int DecoderRequests::digitalTour(const ProcessMessage& request, bool write) {
  Kelm_DeviceInfo d;
  ISocketInterFace* c = nullptr;
  if (!reach(request.word(11), &d, &c) || d.LoginHandle == 0) return kRefused;
  // The caller's record: kDigitalTourSize bytes by the request's contract.
  void* record = HandleTable::instance().get(request.word(9));
  if (!record) return kRefused;
  const int channel = request.word(12);
  const int r =
      write ? c->SetDevConfig(d.LoginHandle, 0, kDigitalTourCommand, channel, record, kDigitalTourSize, false)
            : c->GetDevConfig(d.LoginHandle, 0, kDigitalTourCommand, channel, record, kDigitalTourSize,
                              nullptr, false);
  if (r <= 0) return kRefused;
  m_context.reply(request, kBlockRead);
  return 0;
}

int DecoderRequests::readWallLink(const ProcessMessage& request) {
  Kelm_DeviceInfo d;
  ISocketInterFace* c = nullptr;
  if (!reach(request.word(11), &d, &c) || d.LoginHandle == 0) return kRefused;
  std::vector<int32_t> block(kWallLinkSize / sizeof(int32_t));
  if (c->GetDevConfig(d.LoginHandle, 0, kWallLinkCommand, kWholeDevice, block.data(), kWallLinkSize, nullptr,
                      false) <= 0)
    return kRefused;
  ProcessMessage answered = request;
  answered.word(5) = block[1];
  m_context.reply(answered, kBlockRead);
  return 0;
}

int DecoderRequests::readChannelBlock(const ProcessMessage& request) {
  Kelm_DeviceInfo d;
  ISocketInterFace* c = nullptr;
  if (!reach(request.word(11), &d, &c)) return kRefused;
  if (m_context.directory().loginState(d.ID) == 0) return m_context.loginThenResume(request);
  uint8_t block[kChannelBlockSize] = {};
  if (c->GetDevConfig(d.LoginHandle, 0, kChannelBlockCommand, request.word(4), block, sizeof block, nullptr,
                      false) <= 0)
    return kRefused;
  m_context.reply(request, 0);
  return 0;
}

int DecoderRequests::searchLanDevices() {
  int result = kRefused;
  if (ISocketInterFace* c = m_context.connection(vendor::kSdkVendor)) {
    std::vector<Kelm_LanDeviceInfo> found(kLanCapacity, Kelm_DefaultLanDeviceInfo());
    int count = kLanCapacity;
    if (c->SearchDevice(found.data(), kLanCapacity, &count, kLanSearchTimeoutMs)) {
      const int kept = std::clamp(count, 0, kLanCapacity);
      for (int i = 0; i < kept; ++i) m_context.directory().appendLanSearchResult(found[size_t(i)]);
      result = 0;
    }
  }
  ProcessMessage done;
  done.code() = ConfigModuleCode::LanSearchDone;
  done.result() = result;
  m_context.notifyApplication(done);
  return result;
}

bool DecoderRequests::pollDecoderStatus(const Kelm_DeviceInfo& device) {
  if (device.LoginHandle <= 0 || device.DigitalChan <= 0 || !vendor::isDeviceSdk(device.Vendor)) return false;
  ISocketInterFace* c = m_context.connection(vendor::kSdkVendor);
  if (!c) return false;
  int32_t handle = 0;
  uint8_t* block = m_pollBlocks.make(kDecoderStatusSize, &handle);
  if (c->GetDevConfig(device.LoginHandle, 0, kDecoderStatusCommand, kWholeDevice, block, kDecoderStatusSize,
                      nullptr, true) <= 0)
    return false;
  ProcessMessage m;
  m.code() = ConfigModuleCode::DecoderPoll;
  m.word(11) = device.ID;
  m.word(9) = handle;
  m_context.notifyApplication(m);
  return true;
}

int DecoderRequests::syncDeviceTimeNow(int32_t deviceId) {
  Kelm_DeviceInfo d;
  ISocketInterFace* c = nullptr;
  if (!reach(deviceId, &d, &c) || d.LoginHandle <= 0) return kRefused;
  return c->SyncDeviceTime(d.LoginHandle) ? 0 : kRefused;
}

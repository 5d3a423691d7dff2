// The configuration facade's work on the caller's thread: the LAN search, the
// address change without login and the digital-channel record pair.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "core/LanSearchState.h"
#include "facade/CConfigureHandle.h"
#include "facade/FacadeLog.h"
#include "facade/ILanDeviceAccess.h"
#include "facade/LanSearchMerge.h"
#include "store/CDataCenter.h"
#include "tessel/TesselApi.h"

namespace {
std::mutex g_accessMutex;
std::shared_ptr<ILanDeviceAccess> g_access;

std::shared_ptr<ILanDeviceAccess> deviceAccess() {
  std::lock_guard lock(g_accessMutex);
  return g_access;
}

// Searches running at once: the engine's stop waits until none runs.
std::atomic<int> g_searches{0};

class SearchRunning {
 public:
  SearchRunning() {
    ++g_searches;
    setLanSearchIdle(false);
  }
  ~SearchRunning() {
    if (--g_searches == 0) setLanSearchIdle(true);
  }
};
}  // namespace

void CConfigureHandle::setDeviceAccess(std::shared_ptr<ILanDeviceAccess> access) {
  std::lock_guard lock(g_accessMutex);
  g_access = std::move(access);
}

void CConfigureHandle::searchDevice(Kelm_LanDeviceInfo* buffer, int* count, bool includeKnown, bool merge,
                                    int timeMs, int kind) {
  if (!buffer || !count) return;
  const SearchRunning running;
  const int capacity = std::clamp(*count, 0, kMaxLanRecords);
  std::vector<Kelm_LanDeviceInfo> found(size_t(capacity), Kelm_DefaultLanDeviceInfo());
  int n = 0;
  const LanSearchMerge::SearchTimes times = LanSearchMerge::splitTime(timeMs, kind);
  if (const auto access = deviceAccess(); access && capacity > 0) {
    if (kind == LanSearchMerge::kOnvifSearchKind) {
      if (!access->searchOnvif(found.data(), capacity, &n, times.onvifMs)) n = 0;
    } else {
      if (!access->searchSdk(found.data(), capacity, &n, times.sdkMs, kind)) n = 0;
      qCDebug(lcFacade) << "SearchDevice_V2 succeed, device count = " << n;
    }
  }
  n = std::clamp(n, 0, capacity);

  CDataCenter* dc = CDataCenter::current();
  int copied = 0;
  for (const Kelm_LanDeviceInfo& record : LanSearchMerge::merge(found.data(), n)) {
    const QByteArray key = LanSearchMerge::lanKey(record);
    if (merge && dc) dc->updateLanDevice(QString::fromUtf8(key), record);
    Kelm_DeviceInfo known;
    const bool isKnown = dc && dc->deviceByCloudMacKey(key.constData(), &known);
    if (includeKnown || !isKnown) std::memcpy(&buffer[copied++], &record, sizeof record);
  }
  *count = copied;
}

int CConfigureHandle::modifyIpWithoutLogin(const LanAddressConfig& request) {
  const auto access = deviceAccess();
  return access ? access->modifyIpWithoutLogin(request) : 0;
}

int CConfigureHandle::getDigitalChannelConfig(int32_t deviceId, int type, DIGIT_CHANNEL_CONFIG_INFO* record) {
  if (!record || type != kDigitalChannelType) return -1;
  // The general record first, as the device expects; only the channel
  // record's result counts.
  auto general = std::make_unique<GENERAL_CONFIG_INFO>();
  std::memset(general.get(), 0, sizeof *general);
  const int generalResult = Tessel_GetGeneralConfigInfo(general.get(), deviceId);
  if (generalResult <= 0) qCDebug(lcFacade) << "Tessel_GetGeneralConfigInfo" << deviceId << generalResult;
  return Tessel_GetDigChannelInfo(record, deviceId);
}

int CConfigureHandle::setDigitalChannelConfig(int32_t deviceId, int type,
                                              const DIGIT_CHANNEL_CONFIG_INFO* record) {
  if (!record || type != kDigitalChannelType) return -1;
  return Tessel_SaveDigChannelInfo(record, deviceId);
}

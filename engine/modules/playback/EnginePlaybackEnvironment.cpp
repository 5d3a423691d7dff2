#include "modules/playback/EnginePlaybackEnvironment.h"

#include <chrono>
#include <cstring>
#include <utility>

#include "core/CClientCore.h"
#include "core/HandleTable.h"
#include "core/PlayWindowInfo.h"
#include "device/ISocketInterFace.h"
#include "media/CDecodeChannelPool.h"
#include "store/CDataCenter.h"
#include "store/playback/CPlaybackSessionRegistry.h"

namespace {
// The device kind the connection factory is asked with (it goes by the vendor).
constexpr int kDeviceKind = 0;
}  // namespace

EnginePlaybackEnvironment::EnginePlaybackEnvironment(Clocks clocks) : m_clocks(std::move(clocks)) {}

bool EnginePlaybackEnvironment::fileRequest(int32_t key, PlaybackFileRequest& out) {
  std::optional<PlaybackFileRequest> request = CPlaybackSessionRegistry::Instance()->fileSession(key);
  if (!request) return false;
  out = std::move(*request);
  return true;
}

bool EnginePlaybackEnvironment::timeRequest(int32_t key, TimeRangeRequest& out) {
  std::optional<TimeRangeRequest> request = CPlaybackSessionRegistry::Instance()->timeDownload(key);
  if (!request) return false;
  out = *request;
  return true;
}

std::optional<PlaybackDevice> EnginePlaybackEnvironment::device(int32_t deviceId) {
  CDataCenter* store = CDataCenter::current();
  Kelm_DeviceInfo record;
  if (!store || !store->deviceInfo(deviceId, &record)) return std::nullopt;
  return PlaybackDevice{record.ID, record.LoginHandle, record.Vendor,
                        std::string(record.Name, strnlen(record.Name, sizeof record.Name))};
}

ISocketInterFace* EnginePlaybackEnvironment::connection(int32_t vendor) {
  return GetSocketInterFace(kDeviceKind, vendor);
}

media::CDecodeChannel* EnginePlaybackEnvironment::decodeChannel(int windowId) {
  return windowId < 0 ? nullptr : media::CDecodeChannelPool::Instance()->channel(windowId);
}

void EnginePlaybackEnvironment::postAppEvent(AppEvent event, int a3, int a4, int a5, intptr_t pointer,
                                             intptr_t a7, int a8) {
  CClientCore::postAppEvent(event, a3, a4, a5, pointer, a7, a8);
}

void EnginePlaybackEnvironment::setWindowSession(int windowId, int32_t handle) {
  CClientCore* core = CClientCore::current();
  if (PlayWindowInfo* window = core ? core->playbackWindow(windowId) : nullptr) window->setSessionId(handle);
}

std::optional<PlaybackWindow> EnginePlaybackEnvironment::filePlaybackWindow(int windowId) {
  CClientCore* core = CClientCore::current();
  const PlayWindowInfo* window = core ? core->playbackWindow(windowId) : nullptr;
  if (!window || window->timeMode()) return std::nullopt;
  const int state = window->playState();
  if (state != PlayWindowInfo::kRemotePlayback && state != PlayWindowInfo::kLocalPlayback)
    return std::nullopt;
  return PlaybackWindow{window->playbackContext(), state == PlayWindowInfo::kRemotePlayback,
                        window->deviceId(), window->channel()};
}

bool EnginePlaybackEnvironment::advanceFileRequest(int32_t key) {
  return CPlaybackSessionRegistry::Instance()->updateFileSession(
      key, [](PlaybackFileRequest& request) { ++request.currentIndex; });
}

void EnginePlaybackEnvironment::resetWindow(int windowId) {
  CClientCore* core = CClientCore::current();
  if (PlayWindowInfo* window = core ? core->playbackWindow(windowId) : nullptr) window->reset();
}

void* EnginePlaybackEnvironment::surface(int32_t handle) { return HandleTable::instance().get(handle); }

int64_t EnginePlaybackEnvironment::nowSeconds() {
  if (m_clocks.seconds) return m_clocks.seconds();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

QDateTime EnginePlaybackEnvironment::localNow() {
  return m_clocks.local ? m_clocks.local() : QDateTime::currentDateTime();
}

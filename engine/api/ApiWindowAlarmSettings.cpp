// The alarm settings of the channel that a preview window shows.
#include <cstring>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "core/CClientCore.h"
#include "store/CAlarmSettingCache.h"

namespace {
// Results of the window alarm-settings exports.
constexpr int kUnknownWindow = -1;  // the setter
constexpr int kNoEntry = -1;        // the getter
constexpr int kBadArgument = -2;    // the getter: null record or unknown window

const PlayWindowInfo* previewWindow(int windowId) {
  CClientCore* core = CClientCore::current();
  return core ? core->previewWindow(windowId) : nullptr;
}
}  // namespace

KELM_API int Kelm_Client_SetAlarmSettings(int windowId, ChannelAlarmSettings* settings) {
  KELM_REQUIRE_ENGINE(kUnknownWindow);
  const PlayWindowInfo* window = previewWindow(windowId);
  if (!window || !settings) return kUnknownWindow;
  settings->DevID = window->deviceId();
  settings->Channel = window->channel();
  // A change that did not reach the user's file is reported (0).
  return CAlarmSettingCache::Instance()->assignAndSave(settings->DevID, settings->Channel, *settings);
}

KELM_API int Kelm_Client_GetAlarmSettings(int windowId, ChannelAlarmSettings* settings) {
  KELM_REQUIRE_ENGINE(kBadArgument);
  const PlayWindowInfo* window = settings ? previewWindow(windowId) : nullptr;
  if (!window) return kBadArgument;
  settings->DevID = window->deviceId();
  settings->Channel = window->channel();
  ChannelAlarmSettings cached;
  if (!CAlarmSettingCache::Instance()->find(settings->DevID, settings->Channel, &cached)) return kNoEntry;
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) {
    AlarmTypeSetting& to = settings->Settings[t];
    const AlarmTypeSetting& from = cached.Settings[t];
    to.Type = from.Type;
    to.Enable = from.Enable;
    to.Sound = from.Sound;
    to.MaxWnd = from.MaxWnd;
    std::memcpy(to.SoundFile, from.SoundFile, sizeof to.SoundFile);
  }
  return KELM_DONE;
}

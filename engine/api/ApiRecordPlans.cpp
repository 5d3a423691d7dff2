// Window record plans (CRecordPlanSettings with the storage store) and the
// plan channels and week plans of the record-plan service (record-plan
// store). A change that was not written to the user's file is reported as a
// failure (0), never as done: it would be gone at the next start.
#include <algorithm>
#include <cstring>
#include <memory>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "store/CRecordPlanManager.h"
#include "store/CRecordPlanSettings.h"
#include "store/CStorageManager.h"

namespace {
// Results of Kelm_Client_GetRecordPlan.
constexpr int kNoPlan = -1;
constexpr int kEmptyEntry = -2;

CRecordPlanManager* plans() { return CRecordPlanManager::Instance(); }
}  // namespace

KELM_API int Kelm_Client_SetRecordPlan(const WindowRecordPlan* plan) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!plan) return KELM_ERR_BAD_ARGUMENT;
  CRecordPlanSettings* settings = CRecordPlanSettings::Instance();
  CStorageManager* store = CStorageManager::Instance();
  std::shared_ptr<WindowRecordPlanEntry> entry = settings->windowPlan(plan->Wnd);
  if (!entry) {
    // A new window's plan is stored at once, enabled or not, so a later
    // change of it has a row to go to.
    entry = settings->addWindowPlan(*plan);
    const bool stored = entry->assignAndSave(*plan, *store) && entry->save(*store);
    return stored ? KELM_DONE : KELM_NOT_FOUND;
  }
  return entry->assignAndSave(*plan, *store) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetRecordPlan(int windowId, WindowRecordPlan* plan) {
  KELM_REQUIRE_ENGINE(kNoPlan);
  if (!plan) return KELM_ERR_BAD_ARGUMENT;
  const std::shared_ptr<WindowRecordPlanEntry> entry = CRecordPlanSettings::Instance()->windowPlan(windowId);
  if (!entry) return kNoPlan;
  *plan = entry->plan();
  return KELM_DONE;
}

KELM_API int Kelm_Client_AddRecordPlanDevice(Kelm_RecordPlanDevice device) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  const bool stored = plans()->savePlanChannel(device);
  std::memset(device.Password, 0, sizeof device.Password);
  return stored ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_RemoveRecordPlanDevice(Kelm_RecordPlanDevice device) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  std::memset(device.Password, 0, sizeof device.Password);
  return plans()->removePlanChannel(device) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetAllRecordPlanDevices(Kelm_RecordPlanDevice* devices, int capacity) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  if (!devices) return KELM_ERR_BAD_ARGUMENT;
  // The program passes an array of KELM_MAX_PLAN_CHANNELS and 0; a positive
  // count is the array's size, so a smaller array is never overrun.
  const int room = capacity > 0 ? std::min(capacity, KELM_MAX_PLAN_CHANNELS) : KELM_MAX_PLAN_CHANNELS;
  return plans()->allPlanChannels(devices, room);
}

KELM_API int Kelm_Client_AddRecordPlanTime(const Kelm_RecordPlanTime* plan) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  if (!plan) return KELM_ERR_BAD_ARGUMENT;
  return plans()->saveWeekPlan(*plan) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_RemoveRecordPlanTime(int32_t deviceId, int channel) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return plans()->removeWeekPlan(deviceId, channel) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetRecordPlanTimeByIDandChannel(Kelm_RecordPlanTime* plan, int32_t deviceId,
                                                         int channel) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  if (!plan) return KELM_ERR_BAD_ARGUMENT;
  return plans()->weekPlanOf(plan, deviceId, channel, CRecordPlanManager::kFromFile) ? KELM_DONE
                                                                                     : KELM_NOT_FOUND;
}

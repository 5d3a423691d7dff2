// Exports kept for interface compatibility that do no work: each answers its
// fixed value and ignores its arguments.
#include "KelmClient.h"

namespace {
// Capability bits that the program reads to enable vendor and platform features.
constexpr int kVendorCapabilities = 3;
constexpr int kPlatformCapabilities = 3;
}  // namespace

KELM_API int Kelm_Client_GetVendorCap(void) { return kVendorCapabilities; }

KELM_API int Kelm_Client_GetPlatformCap(void) { return kPlatformCapabilities; }

// ---- Answer 0 ----------------------------------------------------------------

KELM_API int Kelm_Client_RemoveGroupByName(const char*) { return KELM_NOT_FOUND; }

KELM_API int Kelm_Client_QureyLocalRecordByWnd(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                               intptr_t, intptr_t) {
  return KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_QureyDeviceRecordByWnd(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                                intptr_t, intptr_t) {
  return KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetAlarmArmConfig(intptr_t, intptr_t, intptr_t, intptr_t) { return KELM_NOT_FOUND; }

KELM_API int Kelm_Client_SetAlarmArmConfig(intptr_t, intptr_t, intptr_t, intptr_t) { return KELM_NOT_FOUND; }

KELM_API int Kelm_Client_TestIP(const char*) { return KELM_NOT_FOUND; }

KELM_API int Kelm_Client_WriteLocalLogInfo(Kelm_LogInfo) { return KELM_NOT_FOUND; }

// The decode channels draw no alarm overlay: there is nothing to switch.
KELM_API int Kelm_Client_AlarmDraw(int) { return KELM_NOT_FOUND; }

// ---- Answer 1 ----------------------------------------------------------------

KELM_API int Kelm_Client_StartAlarmLink(intptr_t) { return KELM_DONE; }

KELM_API int Kelm_Client_StopAlarmLink(void) { return KELM_DONE; }

KELM_API int Kelm_Client_UploadAlarm(intptr_t, intptr_t) { return KELM_DONE; }

// ---- Not supported -----------------------------------------------------------

KELM_API int Kelm_Client_GetCloudDeviceList(intptr_t, intptr_t) { return KELM_ERR_NOT_SUPPORTED; }

KELM_API int Kelm_Client_SaveCaptureInfo(intptr_t) { return KELM_ERR_NOT_SUPPORTED; }

KELM_API int Kelm_Client_QueryCaptureInfo(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_AddDeviceToUser(intptr_t, intptr_t) { return KELM_ERR_NOT_SUPPORTED; }

KELM_API int Kelm_Client_RemoveDeviceFromUser(intptr_t, intptr_t) { return KELM_ERR_NOT_SUPPORTED; }

// ---- Argument check only -----------------------------------------------------

// Succeeds (0) only when both of its last two words are set, as callers expect.
KELM_API int Kelm_Client_QureyDeviceRecordByChannel(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                                    intptr_t, intptr_t, intptr_t last1, intptr_t last2) {
  return (last1 != 0 && last2 != 0) ? 0 : KELM_ERR_BAD_ARGUMENT;
}

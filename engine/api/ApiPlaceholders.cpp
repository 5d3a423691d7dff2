// Exports kept for interface compatibility that do no work: each answers its
// fixed value and ignores its arguments.
#include "KelmClient.h"

namespace {
// Answer of the exports that this client does not support.
constexpr int kNotSupported = -25;
// Capability bits that the program reads to enable vendor and platform features.
constexpr int kVendorCapabilities = 3;
constexpr int kPlatformCapabilities = 3;
}  // namespace

KELM_API int Kelm_Client_GetVendorCap(void) { return kVendorCapabilities; }

KELM_API int Kelm_Client_GetPlatformCap(void) { return kPlatformCapabilities; }

// ---- Answer 0 ----------------------------------------------------------------

KELM_API int Kelm_Client_RemoveGroupByName(const char*) { return 0; }

KELM_API int Kelm_Client_QureyLocalRecordByWnd(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                               intptr_t, intptr_t) {
  return 0;
}

KELM_API int Kelm_Client_QureyDeviceRecordByWnd(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                                intptr_t, intptr_t) {
  return 0;
}

KELM_API int Kelm_Client_GetAlarmArmConfig(intptr_t, intptr_t, intptr_t, intptr_t) { return 0; }

KELM_API int Kelm_Client_SetAlarmArmConfig(intptr_t, intptr_t, intptr_t, intptr_t) { return 0; }

KELM_API int Kelm_Client_TestIP(const char*) { return 0; }

KELM_API int Kelm_Client_WriteLocalLogInfo(Kelm_LogInfo) { return 0; }

// ---- Answer 1 ----------------------------------------------------------------

KELM_API int Kelm_Client_StartAlarmLink(intptr_t) { return 1; }

KELM_API int Kelm_Client_StopAlarmLink(void) { return 1; }

KELM_API int Kelm_Client_UploadAlarm(intptr_t, intptr_t) { return 1; }

// ---- Not supported -----------------------------------------------------------

KELM_API int Kelm_Client_GetCloudDeviceList(intptr_t, intptr_t) { return kNotSupported; }

KELM_API int Kelm_Client_SaveCaptureInfo(intptr_t) { return kNotSupported; }

KELM_API int Kelm_Client_QueryCaptureInfo(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {
  return kNotSupported;
}

KELM_API int Kelm_Client_AddDeviceToUser(intptr_t, intptr_t) { return kNotSupported; }

KELM_API int Kelm_Client_RemoveDeviceFromUser(intptr_t, intptr_t) { return kNotSupported; }

// ---- Argument check only -----------------------------------------------------

// Succeeds (0) only when both of its last two words are set, as callers expect.
KELM_API int Kelm_Client_QureyDeviceRecordByChannel(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                                    intptr_t, intptr_t, intptr_t last1, intptr_t last2) {
  return (last1 != 0 && last2 != 0) ? 0 : -1;
}

// Exports not yet served: record settings, record plans and alarm settings.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_SetRecordPlan(const WindowRecordPlan*) {
  // pending: window record-plan store
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetRecordPlan(int, WindowRecordPlan*) {
  // pending: window record-plan store
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_SetAlarmSettings(int, ChannelAlarmSettings*) {
  // pending: alarm-settings cache
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetAlarmSettings(int, ChannelAlarmSettings*) {
  // pending: alarm-settings cache
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_AddRecordPlanDevice(Kelm_RecordPlanDevice) {
  // pending: data centre record settings and record-plan store
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_RemoveRecordPlanDevice(Kelm_RecordPlanDevice) {
  // pending: data centre record settings and record-plan store
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetAllRecordPlanDevices(Kelm_RecordPlanDevice*, int) {
  // pending: data centre record settings and record-plan store
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_AddRecordPlanTime(const Kelm_RecordPlanTime*) {
  // pending: data centre record settings and record-plan store
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_RemoveRecordPlanTime(int32_t, int) {
  // pending: data centre record settings and record-plan store
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetRecordPlanTimeByIDandChannel(Kelm_RecordPlanTime*, int32_t, int) {
  // pending: data centre record settings and record-plan store
  return KELM_ERR_NOT_SUPPORTED;
}

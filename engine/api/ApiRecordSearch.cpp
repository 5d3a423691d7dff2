// The device record search: request 402 through the record-search facade;
// each file found arrives as event (1, 12).
#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "facade/CNetManager.h"

KELM_API int Kelm_Client_QueryDeviceRecord(int32_t deviceId, int channel, int64_t startTime, int64_t endTime,
                                           int recordType, int userValue) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  const LocalRecordFileEntry query =
      CNetManager::buildQuery(deviceId, channel, startTime, endTime, recordType);
  return CNetManager::Instance()->queryDeviceRecord(query, userValue);
}

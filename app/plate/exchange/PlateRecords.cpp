#include "PlateRecords.h"

#include "tessel/TesselRecords.h"

// The record that function 12 moves is the configuration library's; the
// dialog's buffer must be exactly that size, and the area block must fit.
static_assert(sizeof(PLATE_CHECK_ALARM_CONFIG_INFO) == plate::kPlateCheckRecordBytes);
static_assert(plate::kAreaOffset + sizeof(plate::PLATE_AREA_INFO) <= plate::kPlateCheckRecordBytes);

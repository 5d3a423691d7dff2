// The record-search facade: a device's record search becomes request 402 for
// the playback module; the module reports each file found as notification
// 402, which the delivery thread hands to the program as event (1, 12).
// Stateless; any thread.
#pragma once

#include "KelmRecords.h"

class CNetManager {
 public:
  // Record types from this one on are pictures (the request's word 5).
  static constexpr int kFirstPictureType = 7;

  static CNetManager* Instance();

  // The search query of the export: a zeroed entry with device, channel and
  // record type (bytes), start and end (low 32 bits) and the picture flag.
  static LocalRecordFileEntry buildQuery(int32_t deviceId, int channel, int64_t start, int64_t end,
                                         int recordType);
  // Posts request 402 for the query; 0.
  int queryDeviceRecord(const LocalRecordFileEntry& query, int userValue);
};

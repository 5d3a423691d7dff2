// The local record index as the live-view facade feeds it: one entry per
// finished local record file that was kept.
//
// Called on the delivery thread.
#pragma once

#include "KelmRecords.h"

class IRecordFileIndex {
 public:
  virtual ~IRecordFileIndex() = default;
  // Enters the file; false when the index could not store it.
  virtual bool insertRecordFile(const LocalRecordFileEntry& entry) = 0;
};

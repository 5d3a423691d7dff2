// Where the facade queues operation and alarm log entries (the log database
// writer of the application core fills it).
// Threads: any thread may call every method; entries are copied.
#pragma once

#include "KelmRecords.h"

class ILogWriter {
 public:
  virtual ~ILogWriter() = default;
  // Queues one entry; 1 queued, -1 when the writer is not running.
  virtual int addLog(const Kelm_LogInfo& entry) = 0;
  // How many days of entries to keep (System/LogSavingdays of the user).
  virtual void setLogSavingDays(int days) = 0;
};

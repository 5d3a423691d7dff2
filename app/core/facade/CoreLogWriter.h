// The facade's log entries queued in the program's log database
// (CSqlLogManager).
// Threads: any thread, as the log database's queue.
#pragma once

#include "ILogWriter.h"

class CSqlLogManager;

class CoreLogWriter : public ILogWriter {
 public:
  // logs: the log database to feed (the process-wide one when null).
  explicit CoreLogWriter(CSqlLogManager* logs = nullptr);
  int addLog(const Kelm_LogInfo& entry) override;
  void setLogSavingDays(int days) override;

 private:
  CSqlLogManager& logs() const;
  CSqlLogManager* m_logs;
};

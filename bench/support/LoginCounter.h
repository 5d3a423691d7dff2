// Counts the engine's Login entries (written from the engine's threads):
// a user's load has ended with the first. Every entry also goes on to the
// next writer when there is one (the program's log database, say).
#pragma once

#include <atomic>

#include "ILogWriter.h"

namespace benchsupport {

class LoginCounter : public ILogWriter {
 public:
  explicit LoginCounter(ILogWriter* next = nullptr) : m_next(next) {}
  int addLog(const Kelm_LogInfo& entry) override;
  void setLogSavingDays(int days) override;
  std::atomic<int> logins{0};

 private:
  ILogWriter* m_next;
};

}  // namespace benchsupport

// Counts the engine's Login entries (written from the engine's threads):
// a user's load has ended with the first.
#pragma once

#include <atomic>

#include "ILogWriter.h"

namespace benchsupport {

class LoginCounter : public ILogWriter {
 public:
  int addLog(const Kelm_LogInfo& entry) override;
  void setLogSavingDays(int) override {}
  std::atomic<int> logins{0};
};

}  // namespace benchsupport

#include "LoginCounter.h"

namespace benchsupport {

int LoginCounter::addLog(const Kelm_LogInfo& entry) {
  if (entry.LogType == 0 && entry.SubLogType == 1) ++logins;
  return 1;
}

}  // namespace benchsupport

/*
 * Counts the entries with LogType 0 and SubLogType 1 and passes each one on, answering 1 itself
 * without a next writer.
 */
#include "LoginCounter.h"

namespace benchsupport {

int LoginCounter::addLog(const Kelm_LogInfo& entry) {
  if (entry.LogType == 0 && entry.SubLogType == 1) ++logins;
  return m_next ? m_next->addLog(entry) : 1;
}

void LoginCounter::setLogSavingDays(int days) {
  if (m_next) m_next->setLogSavingDays(days);
}

}  // namespace benchsupport

#include "store/xml/CXmlBackupWeek.h"

CXmlBackupPeriod& CXmlBackupWeek::addPeriod(int32_t index, int32_t status, int32_t startTime,
                                            int32_t endTime) {
  m_periods.push_back({index, status, startTime, endTime});
  return m_periods.back();
}

const CXmlBackupPeriod* CXmlBackupWeek::findPeriod(int32_t index) const {
  for (const CXmlBackupPeriod& p : m_periods)
    if (p.index == index) return &p;
  return nullptr;
}

const CXmlBackupPeriod* CXmlBackupWeek::firstPeriod() {
  m_cursor = 0;
  return nextPeriod();
}

const CXmlBackupPeriod* CXmlBackupWeek::nextPeriod() {
  return m_cursor < m_periods.size() ? &m_periods[m_cursor++] : nullptr;
}

void CXmlBackupWeek::clearPeriods() {
  m_periods.clear();
  m_cursor = 0;
}

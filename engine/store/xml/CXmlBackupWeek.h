// One week entry of the backup schedule: its periods in insertion order.
//
// Threads: none of its own; the owner guards every use.
#pragma once

#include <cstdint>
#include <vector>

#include "store/xml/BackupRecords.h"

class CXmlBackupWeek {
 public:
  explicit CXmlBackupWeek(int32_t weekNo = 0) : m_weekNo(weekNo) {}

  int32_t WeekNo() const { return m_weekNo; }
  const std::vector<CXmlBackupPeriod>& periods() const { return m_periods; }

  // Appends a period (valid until the list changes).
  CXmlBackupPeriod& addPeriod(int32_t index, int32_t status, int32_t startTime, int32_t endTime);
  // The first period with that index, or null.
  const CXmlBackupPeriod* findPeriod(int32_t index) const;
  const CXmlBackupPeriod* firstPeriod();
  const CXmlBackupPeriod* nextPeriod();
  void clearPeriods();

  bool operator==(const CXmlBackupWeek& other) const {
    return m_weekNo == other.m_weekNo && m_periods == other.m_periods;
  }

 private:
  int32_t m_weekNo;
  std::vector<CXmlBackupPeriod> m_periods;
  size_t m_cursor = 0;
};

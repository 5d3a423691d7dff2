// The backup week schedule of the logged-in user, kept in backupPeriod.xml:
// for each week entry a list of periods (status, start and end time).
//
// load remembers its path for save; a file that cannot be read leaves no
// weeks and is kept as it is (XmlFile). A period's index is not written:
// reading numbers the periods of each week from 0.
//
// Threads: none of its own; the owner guards every use.
#pragma once

#include <QString>
#include <cstdint>
#include <deque>

#include "store/xml/CXmlBackupWeek.h"
#include "store/xml/XmlFile.h"

class CXmlBackupPeriodTimeManager {
 public:
  static constexpr const char* kFileName = "backupPeriod.xml";

  // 0 (also without Weeks), -101 no path, -102 missing or refused, -201 no
  // BackupManager root.
  int load(const QString& path);
  // Writes to the path of the last load: 0, -101 none kept, -102 not written.
  int save();
  int readDocument(const tinyxml2::XMLDocument& doc);
  void buildDocument(tinyxml2::XMLDocument& doc) const;
  QString path() const { return m_path; }
  QString lastError() const { return m_file.lastError(); }

  // Appends a week (valid until a week is cleared).
  CXmlBackupWeek& addWeek(int32_t weekNo);
  // The first week with that number, or null.
  CXmlBackupWeek* findWeek(int32_t weekNo);
  void clearWeeks() { m_weeks.clear(); }
  const std::deque<CXmlBackupWeek>& weeks() const { return m_weeks; }

 private:
  QString m_path;
  std::deque<CXmlBackupWeek> m_weeks;  // a deque: weeks stay put as it grows
  XmlFile m_file;
};

// The CSV line of one client log record, built straight into the export
// file in UTF-8. It gives the bytes that ClientLogText::cells and
// LogCsvFile::writeLine give for the same record, without a QString for
// the usual record: the texts that do not change during an export (type
// names, remarks, device names, the logged-in user) are converted once,
// and a record's well-formed UTF-8 fields go in as they are stored. A field
// that is not takes the QString road, so any text comes out the same.
//
// Threads: the export's worker; made from values copied on the GUI thread.
#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <string>
#include <unordered_map>

#include "ClientLogText.h"
#include "KelmRecords.h"

class LogCsvFile;

class ClientLogCsvLine {
 public:
  ClientLogCsvLine(const QString& loggedInUser, const QHash<int, QString>& deviceNames);

  // The line "number, time, user, type, device, channel, remark".
  void write(LogCsvFile& file, int number, const Kelm_LogInfo& record);

 private:
  // A record's text field: as stored when well-formed, else through QString.
  std::string_view field(const char* bytes, size_t size, std::string& converted);

  std::string m_user;
  std::unordered_map<int, std::string> m_devices;
  // Operation type names by code; codes past the table have none.
  std::array<std::string, 24> m_types;
  std::array<std::string, ClientLogText::kRemarkRules> m_remarks;
  // Room reused from line to line.
  std::string m_time;
  std::string m_userText;
  std::string m_remarkText;
};

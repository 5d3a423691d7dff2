// Plain records of the backup stores (CXmlBackUpManager,
// CXmlBackupPeriodTimeManager), copied by value.
#pragma once

#include <cstdint>
#include <string>

// A device channel to back up.
struct CXmlBackupChannel {
  static constexpr size_t kNameBytes = 35;

  int32_t channeltype = 0;
  int32_t DevID = 0;
  int32_t ChannelNo = 0;
  std::string Name;  // UTF-8, at most kNameBytes bytes

  bool operator==(const CXmlBackupChannel&) const = default;
};

// A disk to back up to.
struct CXmlBackupDisk {
  int32_t Diskid = 0;

  bool operator==(const CXmlBackupDisk&) const = default;
};

// One period of a backup week; index is its number within the week.
struct CXmlBackupPeriod {
  int32_t index = 0;
  int32_t Status = 0;
  int32_t StartTime = 0;
  int32_t EndTime = 0;

  bool operator==(const CXmlBackupPeriod&) const = default;
};

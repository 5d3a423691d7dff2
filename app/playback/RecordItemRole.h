// The data roles under which a row of the file-mode record list keeps its
// record (on the column-0 item). Downloads and merging read and write the
// same roles. The values are fixed: they are below Qt's user roles but clear
// of every role Qt itself uses.
#pragma once

enum RecordItemRole {
  RoleProgress = 32,
  RoleRowIndex = 43,
  RoleWindow = 56,
  RoleDeviceId = 57,
  RoleChannel = 58,
  RoleRecordType = 60,
  RoleBeginTime = 61,
  RoleEndTime = 62,
  RoleFileSize = 63,
  RoleOrigin = 64,
  RoleFileName = 70,
  RoleSavedPath = 71,
  RoleDownloadHandle = 72,
  RoleFileState = 73,
  RoleTimeSavedName = 74,
  RoleTimeState = 75,
  RoleProvider = 78
};

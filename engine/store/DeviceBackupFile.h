// The device list backup file, devices.backup: one SQL insert statement per
// row of the device table, as text, so a device list can be kept and put
// back (groups, users and the other stores are not part of it).
//
//   insert into Devices(ID,GroupID,...,AlarmInputChan) values(1,0,'Gate',...);
//
// Texts are quoted with a quote written twice, BLOBs written E'<lower-case
// hex>' (null when null), numbers as decimal text, a null number as null.
// Password holds the stored text as the store holds it (encoded with the
// device-password key), so a backup reads back only where that key is set.
//
// The import is a reader, not an SQL interpreter: a line is used only when it
// has the shape above, names the table Devices and lists only its known
// columns; the statement actually run is built from the engine's own column
// names with every value bound. Other lines (another table, an unknown
// column, anything malformed) are skipped and counted, and so are rows the
// database refuses (an ID that exists already). The import writes the file
// of the store only; the devices show in memory after the next load.
//
// Threads: any (the store serialises its statements).
#pragma once

#include <QString>

class SqliteStore;

class DeviceBackupFile {
 public:
  static constexpr const char* kFileName = "devices.backup";
  static constexpr int kFailed = -1;

  struct ImportResult {
    int result = kFailed;  // 0 the file was read; kFailed missing or unreadable
    int inserted = 0;
    int skipped = 0;  // lines not taken: unsafe, malformed or refused by the database
  };

  // Writes folder/devices.backup from the store's tables whose names begin
  // with "Devices"; a store without a file (a cloud account) writes an empty
  // file. 0, or kFailed when the file could not be written (an earlier file
  // is then left as it was).
  static int write(SqliteStore& store, const QString& folder);
  // Reads folder/devices.backup into the store's file.
  static ImportResult read(SqliteStore& store, const QString& folder);
};

// The device list import on arbitrary files. Whatever the file says, only
// rows of the device table may arrive (no other table is created, changed or
// dropped), and every line is either taken or counted as skipped.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "store/DeviceBackupFile.h"
#include "store/SqliteStore.h"

namespace {

// Aborting makes the fuzzer report the input, and the text on stderr tells which rule broke. Being
// noreturn, it lets callers go on as if their condition held.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "devicebackup fuzz: %s\n", what);
  std::abort();
}

// AUTOINCREMENT makes SQLite keep a sqlite_sequence table of its own, which is why the table count
// further down leaves out names starting with sqlite.
const char* const kCreateDevices =
    "CREATE TABLE IF NOT EXISTS Devices (ID INTEGER PRIMARY KEY AUTOINCREMENT,GroupID INTEGER NOT NULL,Name "
    "VARCHAR(64) NOT NULL,Address VARCHAR(32),Port INTEGER NOT NULL,CloudID VARCHAR(64),MAC "
    "VARCHAR(32),UserName "
    "VARCHAR(64) NOT NULL,Password VARCHAR(256),AnalogChan INTEGER,DigitalChan INTEGER,AlarmChan "
    "INTEGER,DeviceType INTEGER,LoginType INTEGER NOT NULL,Vendor INTEGER,AlarmInputChan INTEGER)";
const char* const kCreateGroups =
    "CREATE TABLE IF NOT EXISTS Groups (ID INTEGER PRIMARY KEY AUTOINCREMENT,Name VARCHAR(64) NOT NULL)";

// The order of the members matters: store opens its file under dir.path(), so dir must be built
// first, and it is removed only after store is destroyed.
struct Fixture {
  // Memory-backed when the system has it: a replay runs many imports.
  QTemporaryDir dir{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/kelm-backup-XXXXXX")
                                                              : QDir::tempPath() + "/kelm-backup-XXXXXX"};
  SqliteStore store{QStringLiteral("fuzzdevices"), dir.path() + QStringLiteral("/devices.db")};

  Fixture() {
    if (!dir.isValid() || !store.execWrite(QLatin1String(kCreateDevices)) ||
        !store.execWrite(QLatin1String(kCreateGroups)) ||
        !store.execWrite(QStringLiteral("INSERT INTO Groups (ID, Name) VALUES (7, 'kept')")))
      fail("cannot set up the store");
  }
};

// Built on the first input and shared by all later ones, so each run has to clear what the one
// before left.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// A count(*) query gives one row even for an empty table, so no rows at all means the query itself
// went wrong.
int count(SqliteStore& store, const char* sql) {
  SqliteStore::Rows rows;
  if (!store.select(QLatin1String(sql), {}, rows) || rows.isEmpty()) fail("a count query failed");
  return rows.front().value(0).toInt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fixture& f = fixture();
  // Rows left from the previous input would make the row count differ from r.inserted.
  if (!f.store.execWrite(QStringLiteral("DELETE FROM Devices"))) fail("cannot empty the table");
  QFile file(f.dir.path() + QStringLiteral("/devices.backup"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("cannot write the file");
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();

  const DeviceBackupFile::ImportResult r = DeviceBackupFile::read(f.store, f.dir.path());
  if (r.result != 0) fail("an existing file was not read");
  // An upper bound: "a\nb\n" gives 3 although only two lines hold text, hence the test below for
  // more than lines, not for equality.
  const int lines = int(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).count('\n')) + 1;
  if (r.inserted < 0 || r.skipped < 0 || r.inserted + r.skipped > lines) fail("lines counted wrongly");
  if (count(f.store, "select count(*) from Devices") != r.inserted) fail("rows and count differ");
  // The two expected tables are Devices and Groups.
  if (count(f.store, "select count(*) from sqlite_master where type = 'table' and name not like 'sqlite%'") !=
      2)
    fail("a table was created or dropped");
  if (count(f.store, "select count(*) from Groups") != 1) fail("another table was changed");
  return 0;
}

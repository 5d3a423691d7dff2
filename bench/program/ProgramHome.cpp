/*
 * Builds a throwaway data root on disk: two INI files, an SQLite device list and a preview XML,
 * all under one temporary directory. The constructor makes the directory tree first, then runs the
 * writers in a short-circuit chain, so the first failure skips the rest and leaves the object
 * invalid. The device list and the preview are tied together: the preview refers to the device by
 * the row id the database gives it.
 */
#include "ProgramHome.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace programbench {

namespace {
// Replaces the whole file. Empty text writes 0 bytes and still counts as success; only a negative
// result is a write error.
bool writeText(const QString& path, const QString& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}
}  // namespace

ProgramHome::ProgramHome(int port, int channels, int windows) {
  // QFile creates no missing directories, so the whole path must exist before any writer runs.
  // Returning here leaves m_valid false.
  if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("data/users/admin"))) return;
  // The default administrator (empty password) logs in by itself.
  m_valid = writeText(m_dir.path() + QStringLiteral("/config.ini"),
                      QStringLiteral("[Login]\nusername=admin\npassword=\nautologin=true\nsavepassword=true\n"
                                     "[Gui]\nshowwizard=false\nwidth=1920\nheight=1080\n")) &&
            writeDevices(port, channels) && writePreview(channels, windows) && setReopenWindows(true);
}

// Can be called again after construction: the file is rewritten in full, and m_valid keeps its
// earlier value.
bool ProgramHome::setReopenWindows(bool reopen) {
  return writeText(m_dir.path() + QStringLiteral("/data/users/admin/config.ini"),
                   QStringLiteral("[NorvRunStatus]\nFirstRun=false\n[Monitor]\nResumePreview=%1\n")
                       .arg(reopen ? QStringLiteral("true") : QStringLiteral("false")));
}

bool ProgramHome::writeDevices(int port, int channels) {
  bool ok = false;
  {
    // The inner scope destroys the query and the database handle before removeDatabase, which
    // needs the connection to be no longer in use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("programbench"));
    db.setDatabaseName(m_dir.path() + QStringLiteral("/data/users/admin/devices.db"));
    if (db.open()) {
      QSqlQuery q(db);
      ok = q.exec(QStringLiteral(
               "CREATE TABLE Devices (ID INTEGER PRIMARY KEY AUTOINCREMENT,GroupID INTEGER NOT NULL,"
               "Name VARCHAR(64) NOT NULL,Address VARCHAR(32),Port INTEGER NOT NULL,CloudID VARCHAR(64),"
               "MAC VARCHAR(32),UserName VARCHAR(64) NOT NULL,Password VARCHAR(256),AnalogChan INTEGER,"
               "DigitalChan INTEGER,AlarmChan INTEGER,DeviceType INTEGER,LoginType INTEGER NOT NULL,"
               "Vendor INTEGER,AlarmInputChan INTEGER)")) &&
           q.exec(QStringLiteral(
               "CREATE TABLE Groups (ID INTEGER PRIMARY KEY AUTOINCREMENT,Name VARCHAR(64) NOT NULL)"));
      // Group 0 is the default group; login type 0 logs in by address.
      ok =
          ok && q.prepare(QStringLiteral(
                    "INSERT INTO Devices (GroupID,Name,Address,Port,CloudID,MAC,UserName,Password,AnalogChan,"
                    "DigitalChan,AlarmChan,DeviceType,LoginType,Vendor,AlarmInputChan) "
                    "VALUES (0,'Bench recorder','127.0.0.1',?,'','','admin','',?,0,1,0,0,0,4)"));
      // Bound by position: the first placeholder is Port, the second AnalogChan.
      q.addBindValue(port);
      q.addBindValue(channels);
      ok = ok && q.exec();
      if (!ok) std::fprintf(stderr, "devices.db: %s\n", qPrintable(q.lastError().text()));
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("programbench"));
  return ok;
}

bool ProgramHome::writePreview(int channels, int windows) {
  // The recorder is the list's first device (id 1).
  QString xml =
      QStringLiteral("<preview>\n  <page PageNo=\"0\" WndCount=\"%1\" Detach=\"0\" Actived=\"1\">\n")
          .arg(windows);
  // Stops at the smaller count: 32 channels in 36 windows give entries 0 to 31, and the last four
  // windows get none.
  for (int c = 0; c < channels && c < windows; ++c)
    xml += QStringLiteral(
               "    <Monitor WndNo=\"%1\" DeviceID=\"1\" Channel=\"%1\" Stream=\"0\" Record=\"0\" "
               "Audio=\"0\"/>\n")
               .arg(c);
  xml += QStringLiteral("  </page>\n</preview>\n");
  return writeText(m_dir.path() + QStringLiteral("/data/users/admin/preview.xml"), xml);
}

}  // namespace programbench

/*
 * Fills a log table with rows computed from their index and times a plain page query on such a
 * table. fillTable takes its rows from makeRecord, and plainPageMs needs a file that already holds
 * the table. Both get a named connection from openPlain and drop that name before returning, so
 * the next call can use it again.
 */
#include "LogFill.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>
#include <cstring>

#include "core/logs/LogDatabase.h"

namespace logfill {

Kelm_LogInfo makeRecord(int thread, int i, const QDateTime& time) {
  Kelm_LogInfo r;
  std::memset(&r, 0, sizeof r);
  // The sub-type below cycles through 1 to 19, so i = 7 gives 8; i = 9999 is the first row to get
  // 20.
  r.LogType = 0;
  // One of nineteen common sub-types each, and the rare one every kRareEvery rows.
  r.SubLogType = i % kRareEvery == kRareEvery - 1 ? kRareSubType : 1 + i % (kRareSubType - 1);
  r.Year = time.date().year();
  r.Month = time.date().month();
  r.Day = time.date().day();
  r.Hour = time.time().hour();
  r.Minute = time.time().minute();
  r.Second = time.time().second();
  r.DeviceID = thread;
  r.ChannelID = i % 64;
  std::snprintf(r.DeviceName, sizeof r.DeviceName, "admin");
  r.RowID = -1;
  std::snprintf(r.Info, sizeof r.Info, "Start preview device %d channel %d window %d", thread, i % 64,
                i % 256);
  return r;
}

QSqlDatabase openPlain(const QString& name, const QString& path) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  db.setDatabaseName(path);
  db.open();
  QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
  return db;
}

void fillTable(const QString& path, int rows, const QDateTime& first) {
  {
    // The inner block destroys the query and the connection handle first, as removeDatabase needs
    // a connection no longer in use.
    QSqlDatabase db = openPlain(QStringLiteral("fill"), path);
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    QSqlQuery(db).exec(QStringLiteral(
        "create table operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,DeviceID "
        "int,ChannelID "
        "int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)"));
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO operateLogInfo(time,DeviceID,ChannelID,LogType,SubLogType,DeviceName,Info,Status) "
        "VALUES (?,?,?,?,?,?,?,?)"));
    // One transaction for all rows, since otherwise SQLite would commit each insert on its own.
    db.transaction();
    for (int i = 0; i < rows; ++i) {
      const Kelm_LogInfo r = makeRecord(i % kThreads, i, first);
      // The stored time comes from here, not from the record, whose time fields hold first in
      // every row.
      q.bindValue(0, LogDatabase::timeText(first.addSecs(i)));
      q.bindValue(1, r.DeviceID);
      q.bindValue(2, r.ChannelID);
      q.bindValue(3, 0);
      q.bindValue(4, r.SubLogType);
      q.bindValue(5, QString::fromUtf8(r.DeviceName));
      q.bindValue(6, QString::fromUtf8(r.Info));
      q.bindValue(7, 0);
      q.exec();
    }
    db.commit();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

double plainPageMs(const QString& path, int afterId) {
  double ms = 0;
  {
    QSqlDatabase db = openPlain(QStringLiteral("plain-page"), path);
    QElapsedTimer timer;
    // Starts after the open, so the figure covers preparing, running and reading the query.
    timer.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM operateLogInfo WHERE id > ? ORDER BY id LIMIT ?"));
    q.addBindValue(afterId);
    q.addBindValue(kPageSize);
    q.exec();
    // Reading each id makes the loop fetch every row of the page within the timed span.
    int n = 0;
    while (q.next()) n += q.value(0).toInt() > 0;
    ms = timer.nsecsElapsed() / 1e6;
  }
  QSqlDatabase::removeDatabase(QStringLiteral("plain-page"));
  return ms;
}

}  // namespace logfill

#include "LogTestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstring>

#include "WaitFor.h"
#include "gtest/gtest.h"

namespace logtest {

QDateTime baseTime() { return QDateTime(QDate(2024, 3, 3), QTime(9, 0, 0)); }

Kelm_LogInfo record(int logType, const QDateTime& time, int subType, int device, int channel,
                    const char* info, int status) {
  Kelm_LogInfo r;
  std::memset(&r, 0, sizeof r);
  r.LogType = logType;
  r.SubLogType = subType;
  r.Year = time.date().year();
  r.Month = time.date().month();
  r.Day = time.date().day();
  r.Hour = time.time().hour();
  r.Minute = time.time().minute();
  r.Second = time.time().second();
  r.DeviceID = device;
  r.ChannelID = channel;
  std::strncpy(r.DeviceName, "admin", sizeof r.DeviceName - 1);
  r.RowID = -1;
  std::strncpy(r.Info, info, sizeof r.Info - 1);
  r.Status = status;
  return r;
}

int rowCount(const QString& path, const char* table) {
  const QString name = QStringLiteral("logtest-count");
  int count = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))) && q.next())
        count = q.value(0).toInt();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return count;
}

QVector<int> Collected::ids() const {
  QVector<int> out;
  for (const auto& r : rows) out.push_back(r.RowID);
  return out;
}

LogFixture::LogFixture() { restart(); }

LogFixture::~LogFixture() { m_logs.reset(); }

void LogFixture::restart() {
  m_logs.reset();
  const QString file = path();
  m_logs = std::make_unique<CSqlLogManager>([file] { return file; });
  EXPECT_TRUE(kelmtest::waitFor([this] { return m_logs->isReady(); }));
}

void LogFixture::write(const QVector<Kelm_LogInfo>& records, const char* table, int expected) {
  for (const auto& r : records) ASSERT_EQ(m_logs->addLog(r), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return rowCount(path(), table) == expected; }))
      << "rows in " << table << ": " << rowCount(path(), table);
}

Collected LogFixture::page(int pageSize, const QDateTime& from, const QDateTime& to, int logType, int subType,
                           int step) {
  Collected c;
  auto rowLink = QObject::connect(m_logs.get(), &CSqlLogManager::queryLogInfoResult,
                                  [&](Kelm_LogInfo r) { c.rows.push_back(r); });
  auto countLink = QObject::connect(m_logs.get(), &CSqlLogManager::getQueryLogInfoNumResult,
                                    [&](int page, int count, int first, int last) {
                                      c.pageIndex = page;
                                      c.count = count;
                                      c.firstId = first;
                                      c.lastId = last;
                                    });
  m_logs->queryLogInfo(pageSize, from, to, logType, subType, step);
  QObject::disconnect(rowLink);
  QObject::disconnect(countLink);
  return c;
}

Collected LogFixture::backup(const QDateTime& from, const QDateTime& to, int logType, int subType) {
  Collected c;
  auto rowLink =
      QObject::connect(m_logs.get(), &CSqlLogManager::emitGetBackupLogInfo, [&](Kelm_LogInfo r, int n) {
        c.rows.push_back(r);
        c.numbers.push_back(n);
      });
  auto endLink = QObject::connect(m_logs.get(), &CSqlLogManager::emitBackupFinish, [&] { ++c.finished; });
  m_logs->backupLogInfo(from, to, logType, subType);
  QObject::disconnect(rowLink);
  QObject::disconnect(endLink);
  return c;
}

}  // namespace logtest

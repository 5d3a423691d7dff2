// The client log export against the rows as the log database's signals
// deliver them, turned into lines the way the table turns them into cells:
// the file the export writes must hold the same bytes for every filter,
// whatever the rows hold (quotes, line breaks, Chinese, characters GBK
// lacks, broken UTF-8, texts past their field, fields of another type than
// the writer stores). And an export says it failed when the log could not
// be read.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <climits>
#include <cstdio>

#include "ClientLogExport.h"
#include "ClientLogText.h"
#include "LogTestSupport.h"
#include "core/logs/LogCsvFile.h"
#include "gtest/gtest.h"

namespace {

QDateTime day() { return QDateTime(QDate(2024, 5, 6), QTime(0, 0, 0)); }

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

Kelm_LogInfo operation(int second, int subType, int device, int channel, const char* info, const char* user) {
  Kelm_LogInfo r = logtest::record(0, day().addSecs(second), subType, device, channel, info);
  std::snprintf(r.DeviceName, sizeof r.DeviceName, "%s", user);
  return r;
}

// A row as another program might have stored it: each value goes in with
// its own storage type (QByteArray a blob, double a float, null a NULL);
// `castText` stores the name and info blobs as text with their bytes.
struct RawRow {
  QVariant time, device, channel, subType, user, info;
  bool castText = false;
};

void insertRaw(const QString& path, const std::vector<RawRow>& rows) {
  const QString name = QStringLiteral("export-raw");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    ASSERT_TRUE(db.open());
    for (const RawRow& row : rows) {
      QSqlQuery q(db);
      const QString text = row.castText ? QStringLiteral("CAST(? AS TEXT)") : QStringLiteral("?");
      ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO operateLogInfo(time,DeviceID,ChannelID,LogType,"
                                           "SubLogType,DeviceName,Info,Status) VALUES (?,?,?,0,?,%1,%1,0)")
                                .arg(text)));
      for (const QVariant& value : {row.time, row.device, row.channel, row.subType, row.user, row.info})
        q.addBindValue(value);
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
  }
  QSqlDatabase::removeDatabase(name);
}

// The export as the rows' signals and the table's cells give it.
QByteArray referenceExport(CSqlLogManager& logs, const ClientLogExport::Request& request) {
  LogCsvFile file;
  EXPECT_TRUE(file.open(request.path));
  file.writeLine(ClientLogExport::header());
  const auto link =
      QObject::connect(&logs, &CSqlLogManager::emitGetBackupLogInfo, [&](Kelm_LogInfo r, int n) {
        const ClientLogText::Cells c = ClientLogText::cells(r, request.loggedInUser,
                                                            [&request](int id, QString* name) {
                                                              if (!request.deviceNames.contains(id))
                                                                return -2;
                                                              *name = request.deviceNames.value(id);
                                                              return 1;
                                                            },
                                                            ClientLogText::Use::Export, {});
        file.writeLine({QString::number(n), c.time, c.user, c.type, c.device, c.channel, c.remark});
      });
  logs.backupLogInfo(request.from, request.to, 0, request.subType);
  QObject::disconnect(link);
  EXPECT_TRUE(file.close());
  return fileBytes(request.path);
}

class ClientLogExportTest : public testing::Test {
 protected:
  ClientLogExport::Request request(const QDateTime& from, const QDateTime& to, int subType,
                                   const QString& name) const {
    ClientLogExport::Request r;
    r.path = m_out.filePath(name);
    r.from = from;
    r.to = to;
    r.subType = subType;
    r.loggedInUser = QStringLiteral("操作员");
    r.deviceNames = {{4, QStringLiteral("Gate")}, {7, QStringLiteral("前门 \"A\"")}, {9, QString()}};
    return r;
  }

  logtest::LogFixture m_logs;
  QTemporaryDir m_out;
};

TEST_F(ClientLogExportTest, WritesTheSameBytesAsTheRowsSignalsTurnedIntoCells) {
  // Enough early rows for more than one written block, and for a late
  // hour to be read through the time index.
  QVector<Kelm_LogInfo> records;
  for (int i = 0; i < 1200; ++i)
    records << operation(3600 + i, 1 + i % 20, i % 10, i % 64 - 1, i % 7 ? "Start preview" : "预览 通道",
                         i % 5 ? "admin" : "");
  const std::string longAscii(300, 'x');
  records << operation(36000, 1, 4, 0, "said \"hi\", twice", "admin")
          << operation(36001, 2, 7, 3, "Main stream opened", "张三")
          << operation(36002, 21, 99, -1, "line1\r\nline2", "")
          << operation(36003, 23, 9, INT_MAX, "a\U0001F600b Local Playback", "op")
          << operation(36004, 0, -3, INT_MIN, "Sub", "op")
          << operation(36005, 3, 0, -5, "Device Playback", "op")
          << operation(36006, 24, 4, 1, "", "\"quoted\"") << operation(36007, -1, 4, 1, "café", "op")
          << operation(36008, 22, 4, 1, longAscii.c_str(), "op");
  m_logs.write(records, "operateLogInfo", int(records.size()));

  const QByteArray brokenUtf8("bad \xE4\xB8 end \xFF");
  QByteArray longChinese(253, 'y');
  longChinese += QStringLiteral("中文").toUtf8();  // the first character crosses the field's last byte
  insertRaw(
      m_logs.path(),
      {
          {"2024-05-06T10:01:00", "12abc", 2.7, QVariant(), QByteArray("a\xE4"), qlonglong(12345)},
          {"2024-05-06T10:01:01", qlonglong(4294967301), " 6", 5, QVariant(), 1e20},
          {"2024-05-06T10:01:02.500", 4, 0, 8, brokenUtf8, brokenUtf8, true},
          {"2024-05-06T1x:01:03", 4, 0, 1, QString(70, u'n'), QString::fromUtf8(longChinese)},
          {"2024-05-06T10:01:04", 4.0, QVariant(), "7", QString(), QVariant()},
          {"2024-05-06T23:59:59.999", 7, 1, 1, "end", "Sub stream"},
          // One malformed form alone in each field, so each decides.
          {"2024-05-06T10:01:05", 4, 0, 1, QByteArray("\xED\xA0\x80 x"), QByteArray("\xF4\x90\x80\x80 Main"),
           true},
          {"2024-05-06T10:01:06", 7, 0, 1, QByteArray("\xC0\xAF"), QByteArray("\xEF\xBF\xBF Sub"), true},
          {"2024-05-06T10:01:07", 7, 0, 1, QByteArray("\xE5\x89\x8D\xF0\x9F\x98\x80"),
           QByteArray("\xE5\x89\x8D\xE9\x97\xA8 Device Playback"), true},
      });

  struct Case {
    const char* name;
    QDateTime from, to;
    int subType;
  };
  const Case cases[] = {
      {"the whole day", day(), day().addSecs(86399), 0},
      {"one operation type", day(), day().addSecs(86399), 1},
      {"a type no row has", day(), day().addSecs(86399), 16},
      {"a range no row is in", day().addDays(1), day().addDays(2), 0},
      {"a late hour, through the time index", day().addSecs(36000), day().addSecs(39600), 0},
      {"the day's last second, to its end", day().addSecs(86399), day().addSecs(86399), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray expected =
        referenceExport(m_logs.logs(), request(c.from, c.to, c.subType, QStringLiteral("reference.csv")));
    ClientLogExport fast(request(c.from, c.to, c.subType, QStringLiteral("export.csv")));
    fast.run(m_logs.logs());
    EXPECT_FALSE(fast.failed());
    const QByteArray written = fileBytes(fast.path());
    EXPECT_EQ(written.count("\r\n\""), fast.lines()) << "a header and one line per row";
    EXPECT_TRUE(written == expected) << "export:\n"
                                     << written.left(4000).toStdString() << "\nreference:\n"
                                     << expected.left(4000).toStdString();
  }
}

TEST_F(ClientLogExportTest, ALogThatCannotBeReadFailsTheExportAndNoLogYetIsAnEmptyOne) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QString path;
    QByteArray content;  // none: no file
    bool failed;
  };
  const Case cases[] = {
      {"no log written yet", dir.filePath("missing/logs.db"), {}, false},
      {"a file that is not a log database", dir.filePath("logs.db"), QByteArray(8192, 'z'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.content.isEmpty()) {
      QFile file(c.path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.content);
    }
    CSqlLogManager logs([path = c.path] { return path; });
    ClientLogExport job(request(day(), day().addSecs(86399), 0, QStringLiteral("out.csv")));
    job.run(logs);
    EXPECT_EQ(job.failed(), c.failed);
    EXPECT_EQ(job.lines(), 0);
    EXPECT_EQ(fileBytes(job.path()),
              QByteArray::fromStdString(LogCsvFile::lineBytes(ClientLogExport::header())));
  }
}

}  // namespace

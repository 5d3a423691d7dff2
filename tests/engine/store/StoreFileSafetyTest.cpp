// A store file that is not a database, or a database whose tables have
// other columns, is reported to the program and left exactly as it was:
// nothing the user may still rescue is overwritten.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <functional>

#include "EngineFixture.h"

namespace {
using storetest::EngineFixture;

// One store: its file, a table of another layout with its name, and a write
// through the exports that must fail on a refused file.
struct StoreCase {
  const char* file;
  const char* foreignTable;
  std::function<int()> write;  // the export's result on a refused file
  int failure;
};

int setWindowPlan() {
  WindowRecordPlan p = Kelm_DefaultWindowRecordPlan();
  p.Wnd = 1;
  return Kelm_Client_SetRecordPlan(&p);
}

int addPlanChannel() {
  Kelm_RecordPlanDevice r;
  std::memset(&r, 0, sizeof r);
  r.DeviceID = 3;
  return Kelm_Client_AddRecordPlanDevice(r);
}

std::vector<StoreCase> storeCases() {
  return {
      {"storage.db", "CREATE TABLE ManualRecord (ID INTEGER PRIMARY KEY, Path TEXT)", setWindowPlan, 0},
      {"recordplan.db", "CREATE TABLE Devices (ID INTEGER PRIMARY KEY, Serial TEXT)", addPlanChannel, 0},
  };
}

class StoreFileSafetyTest : public EngineFixture {
 protected:
  QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  bool reported(const char* file) {
    for (const auto& e : m_events.events())
      if (e.category == KELM_EVENT_TEXT && QString::fromStdString(e.text).contains(file)) return true;
    return false;
  }
};

TEST_F(StoreFileSafetyTest, AFileThatIsNotADatabaseIsReportedAndKept) {
  const QByteArray garbage = QByteArray("this is not a database, but someone's notes\n").repeated(200);
  for (const StoreCase& c : storeCases()) writeFile(userFolder("admin") + "/" + c.file, garbage);
  ASSERT_EQ(login("admin", ""), 1);
  for (const StoreCase& c : storeCases()) {
    EXPECT_EQ(c.write(), c.failure) << c.file;
    EXPECT_TRUE(reported(c.file)) << c.file;
    EXPECT_EQ(readAll(userFolder("admin") + "/" + c.file), garbage) << c.file;
  }
}

TEST_F(StoreFileSafetyTest, ADatabaseOfAnotherLayoutIsReportedAndKept) {
  for (const StoreCase& c : storeCases()) {
    const QString path = userFolder("admin") + "/" + c.file;
    QDir().mkpath(userFolder("admin"));
    ASSERT_TRUE(execSql(path, c.foreignTable));
    ASSERT_TRUE(execSql(path, "CREATE TABLE Other (Keep TEXT)"));
    ASSERT_TRUE(execSql(path, "INSERT INTO Other VALUES ('precious')"));
  }
  ASSERT_EQ(login("admin", ""), 1);
  for (const StoreCase& c : storeCases()) {
    const QString path = userFolder("admin") + "/" + c.file;
    EXPECT_EQ(c.write(), c.failure) << c.file;
    EXPECT_TRUE(reported(c.file)) << c.file;
    EXPECT_EQ(query(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").size(), 2)
        << c.file << ": no table of ours was added";
    EXPECT_EQ(query(path, "SELECT Keep FROM Other"), (QList<QVariantList>{{"precious"}})) << c.file;
  }
}

}  // namespace

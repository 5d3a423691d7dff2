// A store file that is not a database, or a database whose tables have
// other columns, is reported to the program and left exactly as it was:
// nothing the user may still rescue is overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

int appendTourGroup() {
  Kelm_TourGroupInfo g;
  std::memset(&g, 0, sizeof g);
  return Kelm_Client_AppendTourGroup(&g);
}

int setAlarmSettings() {
  const ChannelAlarmSettings s = Kelm_DefaultChannelAlarmSettings();
  return Kelm_Client_SetDeviceAlarmSettingConfig(1, 0, &s);
}

int removeViewProject() { return Kelm_Client_RemoveViewProject(1) ? 1 : 0; }

std::vector<StoreCase> storeCases() {
  return {
      {"tour.db", "CREATE TABLE Groups (ID INTEGER PRIMARY KEY, Title TEXT)", appendTourGroup, 0},
      {"view.db", "CREATE TABLE Projects (ID INTEGER PRIMARY KEY, Title TEXT)", removeViewProject, 0},
      {"alarmSetting.db", "CREATE TABLE Alarm (ID INTEGER PRIMARY KEY, Level INTEGER)", setAlarmSettings, 0},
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

// Every store of a user lives in that user's folder: another user sees none
// of it, and the first user finds it again.
TEST_F(StoreFileSafetyTest, EveryStoreKeepsEachUsersDataInTheirFolder) {
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_EQ(appendTourGroup(), 1);
  ASSERT_EQ(setAlarmSettings(), 1);
  ASSERT_EQ(setWindowPlan(), 1);
  ASSERT_EQ(addPlanChannel(), 1);
  ASSERT_GT(Kelm_Client_AddUser("bob", "b", 1), 0);
  ASSERT_EQ(login("bob", "b"), 1);
  for (const StoreCase& c : storeCases())
    EXPECT_TRUE(QFile::exists(userFolder("bob") + "/" + c.file)) << c.file;
  EXPECT_EQ(Kelm_Client_GetTourGroupCount(), 0);
  WindowRecordPlan plan;
  EXPECT_EQ(Kelm_Client_GetRecordPlan(1, &plan), -1);
  Kelm_RecordPlanDevice planSlots[KELM_MAX_PLAN_CHANNELS];
  EXPECT_EQ(Kelm_Client_GetAllRecordPlanDevices(planSlots, 0), 0);
  EXPECT_TRUE(query(userFolder("bob") + "/alarmSetting.db", "SELECT ID FROM Alarm").isEmpty());

  ASSERT_EQ(login("admin", ""), 1);
  EXPECT_EQ(Kelm_Client_GetTourGroupCount(), 1);
  EXPECT_EQ(Kelm_Client_GetRecordPlan(1, &plan), 1);
  EXPECT_EQ(Kelm_Client_GetAllRecordPlanDevices(planSlots, 0), 1);
}

}  // namespace

// The stores hold the users' and devices' passwords and address books: under
// the usual umask every folder the engine makes is 0700 and every store file
// with its journals 0600, and a data root an earlier version left open is
// closed again when the engine starts on it.
TEST_F(StoreFileSafetyTest, StoresAndTheirFoldersAreTheOwnersAlone) {
  const auto modeOf = [](const QString& path) {
    return int(QFile::permissions(path) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                           QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
  };
  struct UsualUmask {
    const mode_t before = ::umask(022);
    ~UsualUmask() { ::umask(before); }
  } usualUmask;
  stopEngine();
  ASSERT_EQ(::chmod(QFile::encodeName(usersDb()).constData(), 0644), 0) << "as an earlier version left it";
  ASSERT_EQ(::chmod(QFile::encodeName(home() + "/data").constData(), 0755), 0);
  startEngine();
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_EQ(appendTourGroup(), 1);
  ASSERT_GT(Kelm_Client_AddDeviceByIP("127.0.4.1", 34567, "admin", "pw", 0, "cam", 0, 0, 0, true), 0);
  QStringList checked;
  for (const QString& folder : {home() + "/data", home() + "/data/users", userFolder("admin")}) {
    EXPECT_EQ(modeOf(folder), 0) << folder.toStdString();
    checked << folder;
  }
  for (const QString& store :
       {usersDb(), userFolder("admin") + "/devices.db", userFolder("admin") + "/tour.db"})
    for (const char* suffix : {"", "-wal", "-shm"}) {
      const QString file = store + suffix;
      if (!QFile::exists(file)) continue;
      EXPECT_EQ(modeOf(file), 0) << file.toStdString();
      checked << file;
    }
  EXPECT_TRUE(checked.contains(userFolder("admin") + "/devices.db-wal")) << "a store in use has its journal";
}

// The local record index and the window plans of storage.db: search by
// channel and time range, the search export's conversion and counts,
// recycling by disk and by party, and window plans across restarts and
// users.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <iterator>
#include <vector>

#include "EngineFixture.h"
#include "core/util/LocalRecordWindow.h"
#include "kelmconf/IniFile.h"
#include "store/CRecordPlanSettings.h"
#include "store/CStorageManager.h"

namespace {
using storetest::EngineFixture;

constexpr int kManual = CStorageManager::kManualRecordType;
constexpr int kAlarm = 1;

class LocalRecordIndexTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(login("admin", ""), 1);
  }

  static CStorageManager* store() { return CStorageManager::Instance(); }

  // A real file under the data root, indexed for device 7 channel 2.
  QString indexFile(const QString& name, int start, int end, int type = kManual, int window = 3,
                    const QString& folder = QString()) {
    const QString dir = folder.isEmpty() ? home() + "/rec" : folder;
    QDir().mkpath(dir);
    const QString path = dir + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    EXPECT_TRUE(store()->insertRecordFile(entry(path, start, end, type, window)));
    return path;
  }

  static LocalRecordFileEntry entry(const QString& path, int start, int end, int type, int window,
                                    int device = 7, int channel = 2) {
    LocalRecordFileEntry e;
    std::memset(&e, 0, sizeof e);
    e.DeviceID = device;
    e.Channel = uint8_t(channel);
    e.Window = uint8_t(window);
    e.RecordType = uint8_t(type);
    e.StartTime = start;
    e.EndTime = end;
    e.FileSize = 512;
    e.Provider = 8;
    std::strncpy(e.FilePath, path.toUtf8().constData(), sizeof e.FilePath - 1);
    return e;
  }

  static std::vector<int> startsFound(int64_t begin, int64_t end, int type = 0) {
    std::vector<LocalRecordFileEntry> found;
    store()->queryRecordsByChannel(7, 2, begin, end, found, type);
    std::vector<int> starts;
    for (const auto& e : found) starts.push_back(e.StartTime);
    return starts;
  }
};

TEST_F(LocalRecordIndexTest, FindsFilesOverlappingTheRangeEndsIncluded) {
  indexFile("a.h264", 1000, 1100);
  indexFile("b.h264", 1200, 1300, kAlarm);
  indexFile("c.h264", 1400, 1500);
  const struct {
    int64_t begin, end;
    int type;
    std::vector<int> starts;
  } cases[] = {
      {1100, 1200, 0, {1000, 1200}},  // touches a's end and b's start
      {1101, 1199, 0, {}},            // the gap between them
      {0, 5000, 0, {1000, 1200, 1400}},
      {0, 5000, kManual, {1000, 1400}},
      {0, 5000, kAlarm, {1200}},
      {1450, 1450, 0, {1400}},  // a moment inside a file
  };
  for (const auto& c : cases)
    EXPECT_EQ(startsFound(c.begin, c.end, c.type), c.starts)
        << c.begin << ".." << c.end << " type " << c.type;

  std::vector<LocalRecordFileEntry> other;
  EXPECT_EQ(store()->queryRecordsByChannel(7, 3, 0, 5000, other), 0) << "another channel";
  EXPECT_EQ(store()->queryRecordsByChannel(8, 2, 0, 5000, other), 0) << "another device";
}

TEST_F(LocalRecordIndexTest, AFileDeletedOutsideIsNotFoundButIsRecycled) {
  QDir().mkpath(home() + "/disk");
  LocalRecordSettings s = CRecordPlanSettings::toRecord(5000, 30, false, {home() + "/disk"});
  ASSERT_EQ(Kelm_Client_SetRecordSettings(&s), 1);
  const QString gone = indexFile("gone.h264", 1000, 1100, kManual, 0, home() + "/disk");
  const QString kept = indexFile("kept.h264", 2000, 2100, kManual, 0, home() + "/disk");
  ASSERT_TRUE(QFile::remove(gone));
  EXPECT_EQ(startsFound(0, 5000), std::vector<int>{2000});

  EXPECT_EQ(store()->removeOldestFiles(), 2);
  EXPECT_FALSE(QFile::exists(kept));
  EXPECT_TRUE(query(userFolder("admin") + "/storage.db", "SELECT ID FROM ManualRecord").isEmpty());
}

TEST_F(LocalRecordIndexTest, SearchExportConvertsAndNeverLeavesAStaleCount) {
  for (int i = 0; i < 8; ++i)
    indexFile(QString("f%1.h264").arg(i), 1000 + 100 * i, 1050 + 100 * i, kManual, 5);
  std::vector<Kelm_RecordInfo> records(8);
  std::memset(records.data(), 0, records.size() * sizeof(Kelm_RecordInfo));
  records[0].TempPicture = 1;  // the caller's word stays
  int count = 5;
  EXPECT_EQ(Kelm_Client_QureyLocalRecordByChannel(7, 2, 0, 10000, 0, records.data(), &count), 8);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(records[0].DeviceID, 7);
  EXPECT_EQ(records[0].Channel, 2);
  EXPECT_EQ(records[0].Window, 5);
  EXPECT_EQ(records[0].Origin, 0);
  EXPECT_EQ(records[0].RecordType, kManual);
  EXPECT_EQ(records[0].FileSize, 512);
  EXPECT_EQ(records[0].Provider, 8);
  EXPECT_EQ(records[0].StartTime, 1000);
  EXPECT_EQ(records[0].EndTime, 1050);
  EXPECT_EQ(records[0].TempPicture, 1);
  EXPECT_EQ(QString(records[0].FileName), home() + "/rec/f0.h264");
  EXPECT_EQ(records[5].DeviceID, 0) << "nothing written beyond the count";

  count = 5;
  EXPECT_EQ(Kelm_Client_QureyLocalRecordByChannel(7, 2, 20000, 30000, 0, records.data(), &count), 0);
  EXPECT_EQ(count, 0) << "a count from an earlier search must not stay";
  count = -3;
  EXPECT_EQ(Kelm_Client_QureyLocalRecordByChannel(7, 2, 0, 10000, 0, records.data(), &count), 8);
  EXPECT_EQ(count, 0) << "a negative capacity writes nothing";
  EXPECT_EQ(Kelm_Client_QureyLocalRecordByChannel(7, 2, 0, 10000, 0, nullptr, &count), -1);
  EXPECT_EQ(Kelm_Client_QureyLocalRecordByChannel(7, 2, 0, 10000, 0, records.data(), nullptr), -1);
}

// Playback, TV-wall and alarm windows lie above 255: the index keeps every
// window whole, and an entry that carries only the window byte (as earlier
// writers filled it) keeps that byte.
TEST_F(LocalRecordIndexTest, EveryWindowRoundTripsWhole) {
  const int windows[] = {0, 5, 255, 256, 383, 384, 500, 511};
  int start = 1000;
  for (int window : windows) {
    const QString path = indexFile(QString("w%1.h264").arg(window), start, start + 10, kManual, 0);
    ASSERT_TRUE(store()->deleteRecordFile(path));
    LocalRecordFileEntry e = entry(path, start, start + 10, kManual, 0);
    LocalRecordWindow::set(e, window);
    ASSERT_TRUE(store()->insertRecordFile(e)) << window;
    start += 100;
  }
  indexFile("old.h264", start, start + 10, kManual, 200);  // the byte alone, as earlier writers set it

  std::vector<LocalRecordFileEntry> found;
  ASSERT_EQ(store()->queryRecordsByChannel(7, 2, 0, 100000, found), int(std::size(windows)) + 1);
  std::vector<Kelm_RecordInfo> records(found.size());
  int count = int(records.size());
  ASSERT_EQ(Kelm_Client_QureyLocalRecordByChannel(7, 2, 0, 100000, 0, records.data(), &count), count);
  for (size_t i = 0; i < std::size(windows); ++i) {
    EXPECT_EQ(LocalRecordWindow::of(found[i]), windows[i]);
    EXPECT_EQ(found[i].Window, uint8_t(windows[i])) << "the byte keeps the low byte for its readers";
    EXPECT_EQ(records[i].Window, windows[i]);
  }
  EXPECT_EQ(LocalRecordWindow::of(found.back()), 200);
  EXPECT_EQ(records.back().Window, 200);
}

TEST_F(LocalRecordIndexTest, WindowPlansAreStoredWhateverTheirFirstStateAndComeBack) {
  WindowRecordPlan out = Kelm_DefaultWindowRecordPlan();
  out.Begin = 77;
  EXPECT_EQ(Kelm_Client_GetRecordPlan(4, &out), -1);
  EXPECT_EQ(out.Begin, 77) << "untouched for a window without a plan";
  EXPECT_EQ(Kelm_Client_SetRecordPlan(nullptr), -1);

  WindowRecordPlan p = Kelm_DefaultWindowRecordPlan();
  p.Wnd = 4;
  p.Enable = 0;  // created disabled
  EXPECT_EQ(Kelm_Client_SetRecordPlan(&p), 1);
  p.bDaysWeek = 0;
  p.bMon = 0;  // only day flags change
  p.DaysOfWeek = 62;
  EXPECT_EQ(Kelm_Client_SetRecordPlan(&p), 1);

  restartEngine();
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_EQ(Kelm_Client_GetRecordPlan(4, &out), 1);
  EXPECT_EQ(out.Wnd, 4);
  EXPECT_EQ(out.Enable, 0);
  EXPECT_EQ(out.bDaysWeek, 0);
  EXPECT_EQ(out.bMon, 0);
  EXPECT_EQ(out.bTue, 1);
  EXPECT_EQ(out.DaysOfWeek, 62);
  EXPECT_EQ(out.End, 86399);
}

TEST_F(LocalRecordIndexTest, EachUserKeepsTheirOwnIndexAndPlans) {
  indexFile("admin.h264", 1000, 1100);
  WindowRecordPlan p = Kelm_DefaultWindowRecordPlan();
  p.Wnd = 9;
  p.Enable = 1;
  ASSERT_EQ(Kelm_Client_SetRecordPlan(&p), 1);

  ASSERT_GT(Kelm_Client_AddUser("bob", "b", 1), 0);
  ASSERT_EQ(login("bob", "b"), 1);
  WindowRecordPlan out;
  EXPECT_EQ(Kelm_Client_GetRecordPlan(9, &out), -1);
  EXPECT_TRUE(startsFound(0, 5000).empty());
  EXPECT_TRUE(QFile::exists(userFolder("bob") + "/storage.db"));

  ASSERT_EQ(login("admin", ""), 1);
  EXPECT_EQ(Kelm_Client_GetRecordPlan(9, &out), 1);
  EXPECT_EQ(startsFound(0, 5000), std::vector<int>{1000});
}

// Recycling on its own store, for either party: disks D and E are record
// disks, F is not; each disk holds 25 manual and 25 alarm recordings,
// indexed alternately, the earliest on D.
class RecyclingTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    CRecordPlanSettings::Instance()->reset();
    const QString ini = m_dir.path() + "/config.ini";
    CRecordPlanSettings::Instance()->saveLocal(
        ini, CRecordPlanSettings::toRecord(5000, 30, false, {disk("D"), disk("E")}));
    IniFile(ini).setValues("RecordPlan", {{"DiskNo", disk("D") + "," + disk("E")}});
    CRecordPlanSettings::Instance()->loadService(ini);
    CStorageManager::Instance()->openFor(m_dir.path() + "/user", GetParam());
    int t = 0;
    for (const char* d : {"D", "E", "F"}) {
      QDir().mkpath(disk(d));
      for (int i = 0; i < 25; ++i) {
        for (int type : {kManual, kAlarm}) {
          const QString path = QString("%1/%2-%3.h264").arg(disk(d)).arg(i).arg(type);
          QFile f(path);
          ASSERT_TRUE(f.open(QIODevice::WriteOnly));
          f.close();
          LocalRecordFileEntry e;
          std::memset(&e, 0, sizeof e);
          e.RecordType = uint8_t(type);
          e.StartTime = ++t;
          e.EndTime = t;
          std::strncpy(e.FilePath, path.toUtf8().constData(), sizeof e.FilePath - 1);
          ASSERT_TRUE(CStorageManager::Instance()->insertRecordFile(e));
        }
      }
    }
  }
  void TearDown() override {
    CStorageManager::UnInstance();
    CRecordPlanSettings::Instance()->reset();
  }
  QString disk(const char* name) const { return m_dir.path() + "/" + name; }
  QTemporaryDir m_dir;
};

TEST_P(RecyclingTest, DeletesTheTenEarliestOfItsOwnTypeOnTheRecordDisks) {
  EXPECT_EQ(CStorageManager::Instance()->removeOldestFiles(), 10);
  const int own = GetParam() == 1 ? kAlarm : kManual;
  const int other = own == kManual ? kAlarm : kManual;
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(QFile::exists(QString("%1/%2-%3.h264").arg(disk("D")).arg(i).arg(own)), i >= 10) << i;
    EXPECT_TRUE(QFile::exists(QString("%1/%2-%3.h264").arg(disk("D")).arg(i).arg(other)));
    EXPECT_TRUE(QFile::exists(QString("%1/%2-%3.h264").arg(disk("E")).arg(i).arg(own)));
    EXPECT_TRUE(QFile::exists(QString("%1/%2-%3.h264").arg(disk("F")).arg(i).arg(own)));
  }
  // The rest of D goes next, then E; F is never touched.
  for (int round = 0; round < 4; ++round) CStorageManager::Instance()->removeOldestFiles();
  for (int i = 0; i < 25; ++i) {
    EXPECT_FALSE(QFile::exists(QString("%1/%2-%3.h264").arg(disk("E")).arg(i).arg(own)));
    EXPECT_TRUE(QFile::exists(QString("%1/%2-%3.h264").arg(disk("F")).arg(i).arg(own)));
  }
}

INSTANTIATE_TEST_SUITE_P(BothParties, RecyclingTest, ::testing::Values(0, 1));

}  // namespace

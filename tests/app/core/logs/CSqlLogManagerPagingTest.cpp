// Paged searches and exports of the log database: the counts, pages and
// edge cases the log viewer relies on.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVector>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "LogTestSupport.h"
#include "gtest/gtest.h"

using namespace logtest;

namespace {
constexpr int kPage = 128;

// Both ends are included: range(1, 128) has 128 numbers, and a first above last gives an empty
// list.
QVector<int> range(int first, int last) {
  QVector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

// Records of type 0, one second apart from baseTime(). Written to a new database, record i gets
// row id i + 1, which is what the tests compare pages with.
QVector<Kelm_LogInfo> operations(int n, int subType = 1) {
  QVector<Kelm_LogInfo> out;
  for (int i = 0; i < n; ++i) out.push_back(record(0, baseTime().addSecs(i), subType));
  return out;
}

class LogPagingTest : public ::testing::Test {
 protected:
  QDateTime from() const { return baseTime(); }
  QDateTime to() const { return baseTime().addDays(1); }
  // Googletest makes a new LogPagingTest for each test, so each one has its own fixture and can
  // expect row ids to start at 1.
  LogFixture f;
};
}  // namespace

// The last argument of page() is the step: 0 starts a search, 2 goes to the next page and 1 to the
// previous one. The count is that of the page plus one if more rows follow, not the total: 300
// rows give 129, 129 and 44 for pages of 128, 128 and 44 rows.
TEST_F(LogPagingTest, WalksThreeHundredRowsForwardAndBack) {
  f.write(operations(300), "operateLogInfo", 300);

  auto p = f.page(kPage, from(), to(), 0, 0, 0);
  EXPECT_EQ(p.ids(), range(1, 128));
  EXPECT_EQ(p.pageIndex, 0);
  EXPECT_EQ(p.count, 129);
  EXPECT_EQ(p.firstId, 1);
  EXPECT_EQ(p.lastId, 128);

  p = f.page(kPage, from(), to(), 0, 0, 2);
  EXPECT_EQ(p.ids(), range(129, 256));
  EXPECT_EQ(p.pageIndex, 1);
  EXPECT_EQ(p.count, 129);

  p = f.page(kPage, from(), to(), 0, 0, 2);
  EXPECT_EQ(p.ids(), range(257, 300));
  EXPECT_EQ(p.pageIndex, 2);
  EXPECT_EQ(p.count, 44);

  p = f.page(kPage, from(), to(), 0, 0, 1);
  EXPECT_EQ(p.ids(), range(129, 256));
  EXPECT_EQ(p.pageIndex, 1);
  EXPECT_EQ(p.count, 129);
}

// The extra one in the count says only that some row lies behind the page, not that it matches.
// With 128 matching rows and one outside the time range the first count is 129, yet the next page
// is empty with count 0. A viewer has to cope with an empty page after a count of 129.
TEST_F(LogPagingTest, FullPageCountsAnyRowBehindIt) {
  struct Case {
    const char* name;
    bool trailingRow;  // one row outside the time range after the 128
    int firstCount;
    int nextCount;
  };
  for (const Case& c :
       {Case{"one non-matching row behind", true, 129, 0}, Case{"nothing behind", false, 128, 0}}) {
    SCOPED_TRACE(c.name);
    // A database for each case, or the second would still find the trailing row of the first.
    LogFixture local;
    QVector<Kelm_LogInfo> rows = operations(kPage);
    if (c.trailingRow) rows.push_back(record(0, to().addDays(5)));
    local.write(rows, "operateLogInfo", static_cast<int>(rows.size()));
    auto p = local.page(kPage, from(), to(), 0, 0, 0);
    EXPECT_EQ(p.rows.size(), kPage);
    EXPECT_EQ(p.count, c.firstCount);
    p = local.page(kPage, from(), to(), 0, 0, 2);
    // The step is taken even when nothing is found, so the page index moves on to 1 in both cases.
    EXPECT_TRUE(p.rows.isEmpty());
    EXPECT_EQ(p.count, c.nextCount);
    EXPECT_EQ(p.pageIndex, 1);
  }
}

// The position belongs to the type searched last. After page 1 of the operations, a next step for
// alarms shows alarm page 0, and going back to operations with another next step shows rows 1 to
// 128 again, not page 2.
TEST_F(LogPagingTest, AnotherLogTypeStartsAtPageZeroWhateverTheStep) {
  f.write(operations(300), "operateLogInfo", 300);
  f.write({record(1, baseTime(), 2), record(1, baseTime(), 3)}, "alarmLogInfo", 2);
  f.page(kPage, from(), to(), 0, 0, 0);
  f.page(kPage, from(), to(), 0, 0, 2);
  auto p = f.page(kPage, from(), to(), 1, 0, 2);
  EXPECT_EQ(p.pageIndex, 0);
  EXPECT_EQ(p.count, 2);
  p = f.page(kPage, from(), to(), 0, 0, 2);
  EXPECT_EQ(p.pageIndex, 0);
  EXPECT_EQ(p.ids(), range(1, 128));
}

TEST_F(LogPagingTest, SubTypesNarrowOperationsPagesAndExportsAsTheViewerCountsThem) {
  f.write({record(0, baseTime(), 5), record(0, baseTime(), 6), record(0, baseTime(), 5)}, "operateLogInfo",
          3);
  // Alarms go into a table of their own, so their row ids start at 1 too.
  f.write({record(1, baseTime(), 2), record(1, baseTime(), 3), record(1, baseTime(), 2)}, "alarmLogInfo", 3);

  EXPECT_EQ(f.page(kPage, from(), to(), 0, 5, 0).ids(), (QVector<int>{1, 3}));
  // Alarm pages are never narrowed by the sub-type.
  EXPECT_EQ(f.page(kPage, from(), to(), 1, 3, 0).ids(), (QVector<int>{1, 2, 3}));
  // An alarm export with sub-type n takes the rows of sub-type n - 1.
  auto e = f.backup(from(), to(), 1, 3);
  // Sub-type 3 asks for stored sub-type 2, which rows 1 and 3 have.
  EXPECT_EQ(e.ids(), (QVector<int>{1, 3}));
  // The numbers count the exported rows and are not row ids, so they have no gap where row 2 was
  // left out.
  EXPECT_EQ(e.numbers, (QVector<int>{1, 2}));
  EXPECT_EQ(e.finished, 1);
  EXPECT_EQ(f.backup(from(), to(), 0, 6).ids(), (QVector<int>{2}));
  // Sub-type 0 does not narrow the export: all three operations come, though none has sub-type 0.
  EXPECT_EQ(f.backup(from(), to(), 0, 0).rows.size(), 3);
}

// The rows lie at 99, 100, 200 and 201 seconds and the range runs from 100 to 200, so only rows 2
// and 3 belong to it, in pages and exports alike.
TEST_F(LogPagingTest, TimeRangeIncludesBothEndsToTheSecond) {
  const QDateTime a = baseTime().addSecs(100);
  const QDateTime b = baseTime().addSecs(200);
  f.write({record(0, a.addSecs(-1)), record(0, a), record(0, b), record(0, b.addSecs(1))}, "operateLogInfo",
          4);
  EXPECT_EQ(f.page(kPage, a, b, 0, 0, 0).ids(), (QVector<int>{2, 3}));
  EXPECT_EQ(f.backup(a, b, 0, 0).ids(), (QVector<int>{2, 3}));
}

TEST_F(LogPagingTest, StatusIsKeptForAlarmsOnly) {
  f.write({record(0, baseTime(), 1, 1, 0, "", 5)}, "operateLogInfo", 1);
  f.write({record(1, baseTime(), 1, 1, 0, "", 5)}, "alarmLogInfo", 1);
  EXPECT_EQ(f.page(kPage, from(), to(), 0, 0, 0).rows.value(0).Status, 0);
  EXPECT_EQ(f.page(kPage, from(), to(), 1, 0, 0).rows.value(0).Status, 5);
}

TEST_F(LogPagingTest, ReadsKeepTheWholeInfoTextAndABoundedName) {
  Kelm_LogInfo r = record(0, baseTime());
  std::memset(r.Info, 'i', sizeof r.Info - 1);
  r.Info[sizeof r.Info - 1] = '\0';
  // The whole field is filled, so a read that looks for the terminator would run on into the next
  // field. What comes back is cut to 63 characters and terminated.
  std::memset(r.DeviceName, 'n', sizeof r.DeviceName);  // no terminator in the field
  Kelm_LogInfo wide = record(0, baseTime());
  // 127 two-byte characters and one more: the read cuts before the last one.
  QByteArray text;
  for (int i = 0; i < 128; ++i) text += "\xC3\xA9";
  // Copies 255 of the 256 bytes: 127 whole characters take 254, and the last byte is the first
  // half of character 128. Reading has to drop that half to leave valid UTF-8.
  std::memcpy(wide.Info, text.constData(), sizeof wide.Info - 1);
  wide.Info[sizeof wide.Info - 1] = '\0';
  f.write({r, wide}, "operateLogInfo", 2);

  const auto rows = f.page(kPage, from(), to(), 0, 0, 0).rows;
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(std::strlen(rows[0].Info), 255u);
  EXPECT_EQ(std::strlen(rows[0].DeviceName), 63u);
  EXPECT_EQ(QString::fromUtf8(rows[1].Info).size(), 127);
  EXPECT_EQ(f.backup(from(), to(), 0, 0).rows.value(0).Info[254], 'i');
}

// With one row to a page, page index n shows row n + 1. The two rows beyond kMaxPages make sure
// that the walk ends at the limit of kept pages and not at the end of the data.
TEST_F(LogPagingTest, StepsBeyondTheKeptPagesRepeatTheCurrentPage) {
  const int rows = LogPageCursor::kMaxPages + 2;
  f.write(operations(rows), "operateLogInfo", rows);
  auto p = f.page(1, from(), to(), 0, 0, 1);  // previous from page 0
  EXPECT_EQ(p.pageIndex, 0);
  EXPECT_EQ(p.ids(), QVector<int>{1});
  for (int i = 1; i < LogPageCursor::kMaxPages; ++i) p = f.page(1, from(), to(), 0, 0, 2);
  EXPECT_EQ(p.pageIndex, LogPageCursor::kMaxPages - 1);
  EXPECT_EQ(p.ids(), QVector<int>{128});
  p = f.page(1, from(), to(), 0, 0, 2);  // next from the last slot
  EXPECT_EQ(p.pageIndex, LogPageCursor::kMaxPages - 1);
  EXPECT_EQ(p.ids(), QVector<int>{128});
  // Row 129 lies behind the page, so the count is still 2 although a next step only repeats row
  // 128.
  EXPECT_EQ(p.count, 2);
  p = f.page(1, from(), to(), 0, 0, 1);
  EXPECT_EQ(p.pageIndex, LogPageCursor::kMaxPages - 2);
  EXPECT_EQ(p.ids(), QVector<int>{127});
}

TEST_F(LogPagingTest, UnknownLogTypeAndMissingFileGiveEmptyAnswers) {
  auto p = f.page(kPage, from(), to(), 7, 0, 0);
  EXPECT_EQ(p.count, 0);
  EXPECT_TRUE(p.rows.isEmpty());
  // SQLite creates a missing file but not a missing folder, so this database cannot be opened.
  CSqlLogManager missing([] { return QStringLiteral("/nonexistent-folder/logs.db"); });
  // Starts at -1, so that a 0 at the end proves the signal came. The checks follow the calls
  // directly, so both answers have to be sent before the calls return.
  int count = -1;
  int finished = 0;
  QObject::connect(&missing, &CSqlLogManager::getQueryLogInfoNumResult,
                   [&](int, int c, int, int) { count = c; });
  QObject::connect(&missing, &CSqlLogManager::emitBackupFinish, [&] { ++finished; });
  missing.queryLogInfo(kPage, from(), to(), 0, 0, 0);
  missing.backupLogInfo(from(), to(), 0, 0);
  EXPECT_EQ(count, 0);
  // The finish signal comes once even when nothing could be read, so whoever waits for the end of
  // an export is not left waiting.
  EXPECT_EQ(finished, 1);
}

TEST_F(LogPagingTest, RowsOutOfTimeOrderStillPageInRowIdOrder) {
  // The clock went back after 100 rows, and threads queue slightly late rows.
  QVector<Kelm_LogInfo> rows;
  // Rows 1 to 100 hold the seconds 1000 to 1099, the next loop adds rows 101 to 200 with the
  // seconds 0 to 99, and row 201 holds second 1010.
  for (int i = 0; i < 100; ++i) rows.push_back(record(0, baseTime().addSecs(1000 + i)));
  for (int i = 0; i < 100; ++i) rows.push_back(record(0, baseTime().addSecs(i)));
  rows.push_back(record(0, baseTime().addSecs(1010)));
  f.write(rows, "operateLogInfo", static_cast<int>(rows.size()));

  // From second 1010 on, rows 11 to 100 match and so does row 201, far behind them. A search that
  // took the times as sorted by row id could miss it.
  QVector<int> late = range(11, 100);
  late.push_back(201);
  EXPECT_EQ(f.page(kPage, baseTime().addSecs(1010), baseTime().addSecs(2000), 0, 0, 0).ids(), late);
  EXPECT_EQ(f.page(kPage, baseTime(), baseTime().addSecs(50), 0, 0, 0).ids(), range(101, 151));
  auto p = f.page(20, baseTime(), baseTime().addSecs(2000), 0, 0, 0);
  // In time order row 101 would come first. Row id order lets the next page go on behind the last
  // id, here from 20 to 21, without skipping or repeating a row.
  EXPECT_EQ(p.ids(), range(1, 20));
  p = f.page(20, baseTime(), baseTime().addSecs(2000), 0, 0, 2);
  EXPECT_EQ(p.ids(), range(21, 40));
}

// The stored time text is read field by field as written; a text that is no
// valid date and time leaves the fields 0 rather than a shifted time.
TEST_F(LogPagingTest, StoredTimesAreReadAsWrittenAndInvalidOnesAsZero) {
  // This row gets id 1, so the rows of the table below start at index 1 of the export.
  f.write({record(0, baseTime())}, "operateLogInfo", 1);
  struct Case {
    const char* stored;
    int fields[6];  // year, month, day, hour, minute, second
  };
  // A "T" or a space may stand between date and time, and a fraction of a second is dropped. One
  // bad part, such as hour 24, minute 61 or missing seconds, clears all six fields, the valid date
  // included.
  const Case cases[] = {
      {"2024-03-03T10:11:12", {2024, 3, 3, 10, 11, 12}},
      {"2024-03-03T10:11:13.250", {2024, 3, 3, 10, 11, 13}},
      {"2024-03-04 10:11:14", {2024, 3, 4, 10, 11, 14}},
      {"2024-03-03T24:00:00", {0, 0, 0, 0, 0, 0}},
      {"2024-03-03T10:61:00", {0, 0, 0, 0, 0, 0}},
      {"2024-03-03T1x:00:00", {0, 0, 0, 0, 0, 0}},
      {"2024-03-03T10:11", {0, 0, 0, 0, 0, 0}},
  };
  const QString name = QStringLiteral("logtest-times");
  {
    // The inner block ends the lives of db and q before removeDatabase, which Qt wants called only
    // when nothing uses the connection any more.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(f.path());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    for (const Case& c : cases) {
      // Written with plain SQL, since a record carries its time as separate numbers and could not
      // bring in texts like these.
      q.prepare(
          QStringLiteral("INSERT INTO operateLogInfo(time,DeviceID,ChannelID,LogType,SubLogType,DeviceName,"
                         "Info,Status) VALUES(?,1,0,0,1,'','',0)"));
      q.addBindValue(QString::fromLatin1(c.stored));
      ASSERT_TRUE(q.exec());
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);

  const auto rows = f.backup(from(), to(), 0, 0).rows;
  // An unreadable time does not cost the row: it is exported with its time fields at 0.
  ASSERT_EQ(rows.size(), qsizetype(std::size(cases)) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].stored);
    const Kelm_LogInfo& r = rows[qsizetype(i) + 1];
    const int read[6] = {r.Year, r.Month, r.Day, r.Hour, r.Minute, r.Second};
    EXPECT_TRUE(std::equal(std::begin(read), std::end(read), std::begin(cases[i].fields)));
  }
}

#include <gtest/gtest.h>

#include <QDateTime>
#include <atomic>
#include <cstring>
#include <functional>
#include <vector>

#include "device/connection/JorixPlaybackOps.h"
#include "device/connection/JorixRecordSearch.h"

namespace {
RecordQuery queryOf(int type, bool picture) {
  RecordQuery q;
  std::memset(&q, 0, sizeof q);
  q.nRecordType = type;
  q.pictureFlag = picture ? 1 : 0;
  q.channel = 2;
  q.begin = int32_t(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)).toSecsSinceEpoch());
  q.end = int32_t(QDateTime(QDate(2024, 5, 6), QTime(23, 59, 58)).toSecsSinceEpoch());
  return q;
}
}  // namespace

TEST(JorixRecordSearch, SearchConditionByRecordType) {
  const struct {
    int type;
    bool picture;
    int fileType;
    const char* text1;
    const char* text2;
  } cases[] = {{6, false, 18, "IGS", "h264"}, {6, true, 18, "IGS", "jpg"}, {14, true, 18, "IGS", "jpg"},
               {2, true, 5, "", ""},          {2, false, 2, "", ""},       {1, false, 1, "", ""},
               {4, true, 7, "", ""}};
  for (const auto& c : cases) {
    const SdkFindCondition cond = JorixRecordSearch::condition(queryOf(c.type, c.picture));
    EXPECT_EQ(cond.fileType, c.fileType) << c.type << "/" << c.picture;
    EXPECT_STREQ(cond.text1, c.text1);
    EXPECT_STREQ(cond.text2, c.text2);
    EXPECT_EQ(cond.channel, 2);
    const int32_t begin[6] = {2024, 5, 6, 7, 8, 9}, end[6] = {2024, 5, 6, 23, 59, 58};
    EXPECT_EQ(std::memcmp(cond.begin, begin, sizeof begin), 0);
    EXPECT_EQ(std::memcmp(cond.end, end, sizeof end), 0);
  }
}

TEST(JorixRecordSearch, RecordTypeByFileNameTag) {
  const struct {
    const char* name;
    bool picture;
    int type;
  } cases[] = {{"/x/10.00.00-10.01.00[R][@0][0].h264", false, 3},
               {"/x/a[R].jpg", true, 10},
               {"/x/a[A].h264", false, 1},
               {"/x/a[A].jpg", true, 8},
               {"/x/a[M].h264", false, 2},
               {"/x/a[M].jpg", true, 9},
               {"/x/a[I].h264", false, 6},
               {"/x/a[G].jpg", true, 14},
               {"/x/a[S].h264", false, 6},
               {"/x/a[H].h264", false, 4},
               {"/x/a[H].jpg", true, 11},
               {"/x/plain.h264", false, 5},
               {"/x/b[M]c[A].h264", false, 2}};
  for (const auto& c : cases) {
    char name[108] = {};
    std::strncpy(name, c.name, sizeof name - 1);
    EXPECT_EQ(JorixRecordSearch::recordTypeOf(name, sizeof name, c.picture, 5), c.type) << c.name;
  }
}

TEST(JorixRecordSearch, FoundFileBecomesAnItem) {
  SdkFileRecord f;
  std::memset(&f, 0, sizeof f);
  f.channel = 3;
  f.size = 2048;
  std::strcpy(f.fileName, "/sim/a[M].h264");
  f.begin = {2024, 1, 2, 2, 3, 4, 5, 0};
  f.end = {2024, 1, 2, 2, 3, 5, 5, 0};
  f.word180 = 77;
  f.word184 = 88;
  RecordFileItem item;
  JorixRecordSearch::toItem(f, 2, item);
  EXPECT_EQ(item.channel, 3);
  EXPECT_EQ(item.size, 2048);
  EXPECT_EQ(item.recordType, 2);
  EXPECT_STREQ(item.fileName, "/sim/a[M].h264");
  EXPECT_EQ(item.begin.minute, 4);
  EXPECT_EQ(item.end.minute, 5);
  EXPECT_EQ(item.word184, 77);
  EXPECT_EQ(item.word188, 0);
  EXPECT_EQ(item.word192, 0);
}

TEST(JorixPlaybackOps, FileRecordFromALocalEntry) {
  LocalRecordFileEntry e;
  std::memset(&e, 0, sizeof e);
  e.Channel = 4;
  e.FileSize = 1234;
  std::strcpy(e.FilePath, "/sim/2024-05-06/004/07.08.09-07.09.09[R][@0][0].h264");
  e.StartTime = int32_t(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)).toSecsSinceEpoch());
  e.EndTime = e.StartTime + 60;
  const SdkFileRecord r = JorixPlaybackOps::fileRecord(e);
  EXPECT_EQ(r.channel, 4);
  EXPECT_EQ(r.size, 1234);
  EXPECT_STREQ(r.fileName, e.FilePath);
  EXPECT_EQ(r.begin.year, 2024);
  EXPECT_EQ(r.begin.hour, 7);
  EXPECT_EQ(r.begin.second, 9);
  EXPECT_EQ(r.begin.weekday, 1);  // Monday
  EXPECT_EQ(r.end.minute, 9);

  const SdkFindCondition c = JorixPlaybackOps::timeCondition(1, e.StartTime, e.EndTime);
  EXPECT_EQ(c.channel, 1);
  EXPECT_EQ(c.fileType, 0);
  EXPECT_EQ(c.begin[3], 7);
  EXPECT_EQ(c.end[4], 9);
}

namespace {

// A device's record pages as a test scripts them: every page is full (64
// files) and its last file ends where lastEnd says for that page number.
struct ScriptedPages {
  std::function<QDateTime(int page)> lastEnd;
  int served = 0;

  int operator()(const SdkFindCondition&, SdkFileRecord* files, int capacity, int* count) {
    const QDateTime end = lastEnd(served++);
    *count = std::min(capacity, JorixRecordSearch::kSdkPageFiles);
    for (int i = 0; i < *count; ++i) {
      files[i].channel = 2;
      std::strcpy(files[i].fileName, "/sim/a[R].h264");
    }
    SdkDateTime& last = files[*count - 1].end;
    last = {end.date().year(), end.date().month(),  end.date().day(),    0,
            end.time().hour(), end.time().minute(), end.time().second(), 0};
    return 1;
  }
};

struct PageLog {
  std::vector<int> counts;
  static void onPage(int32_t, const RecordFileItem*, int32_t count, void* user) {
    static_cast<PageLog*>(user)->counts.push_back(count);
  }
};

}  // namespace

// Paging follows the device only while it moves forward within the asked
// range, and never past the page cap: a device whose page ends repeat,
// alternate, run past the end or creep on for ever ends its search with the
// end mark after what it delivered.
TEST(JorixRecordSearch, PagingStopsForDevicesThatDoNotMoveOnWithinTheRange) {
  const RecordQuery q = queryOf(3, false);  // 07:08:09 to 23:59:58
  const QDateTime begin = QDateTime::fromSecsSinceEpoch(q.begin);
  const struct {
    const char* what;
    std::function<QDateTime(int)> lastEnd;
    int pages;
  } cases[] = {
      {"advances, then the range ends", [&](int p) { return begin.addSecs(3600 * (p + 1)); }, 17},
      {"repeats its end", [&](int) { return begin.addSecs(600); }, 2},
      {"alternates its ends", [&](int p) { return begin.addSecs(p % 2 ? 300 : 600); }, 2},
      {"goes past the end at once", [&](int) { return begin.addDays(2); }, 1},
      {"creeps on a second a page", [&](int p) { return begin.addSecs(p + 1); },
       JorixRecordSearch::kMaxSearchPages},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedPages device{c.lastEnd};
    PageLog log;
    std::atomic<bool> stopping{false};
    JorixRecordSearch::run(q, &PageLog::onPage, &log, stopping, std::ref(device));
    EXPECT_EQ(device.served, c.pages);
    ASSERT_EQ(log.counts.size(), size_t(c.pages) + 1);
    EXPECT_EQ(log.counts.back(), -2) << "the end mark";
  }
}

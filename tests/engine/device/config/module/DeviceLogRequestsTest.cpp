// Device log paging and export over a fake connection: which events each
// request posts, what the page cache replays, and how the export ends.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "HandlerFakes.h"
#include "core/EngineVocabulary.h"
#include "core/HandleTable.h"
#include "device/config/module/DeviceLogRequests.h"

namespace {

using handlertest::RecordingContext;

constexpr int32_t kDevice = 7;
constexpr int32_t kLogin = 41;
constexpr int kPage = DeviceLogRequests::kPageItems;

// A device log answered from a list of items, a page at a time from the
// query's position.
class FakeLog {
 public:
  struct Item {
    std::string type, data;
    SdkDateTime time;
  };
  std::vector<Item> items;
  std::vector<SdkLogCondition> queries;
  // Queries from this one on (counted from 0) fail with failCode.
  int failFrom = -1;
  int failCode = -4;
  // Answers pages whose positions never move on.
  bool stuckPositions = false;
  // Answers full pages for ever, their positions moving on.
  bool endless = false;

  void fill(int count) {
    for (int i = 0; i < count; ++i)
      items.push_back(
          {"Reboot", "entry " + std::to_string(i), SdkDateTime{2024, 3, 4, 0, 10, i / 60, i % 60, 0}});
  }

  int answer(const void* condition, void* result) {
    const auto* q = static_cast<const SdkLogCondition*>(condition);
    queries.push_back(*q);
    if (failFrom >= 0 && int(queries.size()) > failFrom) return failCode;
    auto* r = static_cast<SdkLogResult*>(result);
    std::memset(r, 0, sizeof *r);
    if (endless) {
      for (r->count = 0; r->count < kPage; ++r->count) {
        SdkLogItem& out = r->items[r->count];
        std::strcpy(out.type, "Reboot");
        out.time = SdkDateTime{2024, 3, 4, 0, 10, 0, 0, 0};
        out.position = q->position + r->count;
      }
      return 1;
    }
    for (size_t i = size_t(q->position); i < items.size() && r->count < kPage; ++i) {
      SdkLogItem& out = r->items[r->count++];
      std::strncpy(out.type, items[i].type.c_str(), sizeof out.type - 1);
      std::strncpy(out.data, items[i].data.c_str(), sizeof out.data - 1);
      out.time = items[i].time;
      out.position = stuckPositions ? 5 : int32_t(i);
    }
    return 1;
  }
};

class DeviceLogRequestsTest : public ::testing::Test {
 protected:
  DeviceLogRequestsTest() {
    m_context.directoryFake.addDevice(kDevice, kLogin);
    m_context.connectionFake.queryLog = [this](int32_t login, const void* c, void* r) {
      EXPECT_EQ(login, kLogin);
      return m_log.answer(c, r);
    };
  }

  ProcessMessage query(int subKind, int32_t device = kDevice) {
    ProcessMessage m = handlertest::request(BusCode::QueryDeviceLog, device);
    m.word(5) = 0;
    m.word(12) = 1709500000;
    m.word(13) = 1709600000;
    m.word(6) = subKind;
    return m;
  }

  // The (earlier, later) pairs of the paging notices posted so far.
  std::vector<std::pair<int, int>> paging() const {
    std::vector<std::pair<int, int>> out;
    for (const ProcessMessage& m : m_context.posted(BusCode::DeviceLogPaging)) {
      EXPECT_EQ(m.word(11), kDevice);
      out.emplace_back(m.word(4), m.word(5));
    }
    return out;
  }

  std::vector<Kelm_LogInfo> entries() const {
    std::vector<Kelm_LogInfo> out;
    for (const ProcessMessage& m : m_context.posted(BusCode::DeviceLogRecord)) {
      Kelm_LogInfo r;
      std::memcpy(&r, m.body.payload(), sizeof r);
      out.push_back(r);
    }
    return out;
  }

  FakeLog m_log;
  RecordingContext m_context;
  DeviceLogRequests m_pager{m_context};
};

TEST_F(DeviceLogRequestsTest, FullPageThenShortPageThenPagingThroughTheCache) {
  m_log.fill(kPage + 40);

  // A full first page: 128 entries and "later pages available".
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kNewQuery)), 1);
  EXPECT_EQ(entries().size(), size_t(kPage));
  for (const ProcessMessage& m : m_context.posted(BusCode::DeviceLogRecord)) EXPECT_EQ(m.word(4), kPage);
  EXPECT_EQ(paging(), (std::vector<std::pair<int, int>>{{0, 1}}));
  ASSERT_EQ(m_log.queries.size(), 1u);
  EXPECT_EQ(m_log.queries[0].position, 0);
  // Each entry posted gives the program's queue a moment.
  EXPECT_EQ(m_context.pauses(), std::vector<int>(kPage, DeviceLogRequests::kEntryPauseMs));

  // The next page is read from where the first ended: 40 entries, the end.
  m_context.clear();
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kNextPage)), 1);
  ASSERT_EQ(m_log.queries.size(), 2u);
  EXPECT_EQ(m_log.queries[1].position, kPage);
  auto page1 = entries();
  ASSERT_EQ(page1.size(), 40u);
  EXPECT_STREQ(page1[0].Info, ("entry " + std::to_string(kPage)).c_str());
  EXPECT_EQ(page1[0].LogType, 0);
  EXPECT_EQ(paging(), (std::vector<std::pair<int, int>>{{1, 0}}));

  // Previous replays page 0 from the cache.
  m_context.clear();
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kPreviousPage)), 1);
  auto replayed = entries();
  ASSERT_EQ(replayed.size(), size_t(kPage));
  EXPECT_EQ(replayed[0].LogType, 1);
  EXPECT_EQ(replayed[0].RowID, kPage);
  EXPECT_STREQ(replayed[0].Info, "entry 0");
  EXPECT_EQ(paging(), (std::vector<std::pair<int, int>>{{0, 1}}));

  // Next again replays page 1: both directions, then the end.
  m_context.clear();
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kNextPage)), 1);
  EXPECT_EQ(entries().size(), 40u);
  EXPECT_EQ(paging(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}}));
  EXPECT_EQ(m_log.queries.size(), 2u) << "cached pages are not read again";

  // Nothing lies after the last page: no read, no event.
  m_context.clear();
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kNextPage)), 0);
  EXPECT_TRUE(m_context.posted().empty());
  EXPECT_EQ(m_log.queries.size(), 2u);
}

TEST_F(DeviceLogRequestsTest, ShortFirstPageIsTheWholeRange) {
  m_log.fill(5);
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kNewQuery)), 1);
  EXPECT_EQ(entries().size(), 5u);
  EXPECT_TRUE(paging().empty());
  // A next page would only read the same five entries again.
  m_context.clear();
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kNextPage)), 0);
  EXPECT_TRUE(m_context.posted().empty());
  EXPECT_EQ(m_log.queries.size(), 1u);
  // And there is no page before the first.
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kPreviousPage)), 0);
  EXPECT_TRUE(m_context.posted().empty());
}

TEST_F(DeviceLogRequestsTest, EmptyRangeGivesOneClearedEntry) {
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kNewQuery)), 1);
  const auto posted = m_context.posted(BusCode::DeviceLogRecord);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].word(4), 0);
  const Kelm_LogInfo cleared{};
  EXPECT_EQ(std::memcmp(posted[0].body.payload(), &cleared, sizeof cleared), 0);
}

TEST_F(DeviceLogRequestsTest, EntryCarriesClassificationTimeAndDevice) {
  m_log.items.push_back({"Logout", "ad%min,by user", SdkDateTime{2024, 5, 6, 1, 7, 8, 9, 0}});
  m_pager.handle(query(DeviceLogRequests::kNewQuery));
  const auto posted = m_context.posted(BusCode::DeviceLogRecord);
  ASSERT_EQ(posted.size(), 1u);
  const ProcessMessage& m = posted[0];
  EXPECT_EQ(m.kind(), MessageKind::Notification);
  EXPECT_EQ(m.destination, ModuleId::Application);
  EXPECT_EQ(m.word(11), kDevice);
  EXPECT_EQ(m.word(4), 1);
  Kelm_LogInfo r;
  std::memcpy(&r, m.body.payload(), sizeof r);
  EXPECT_EQ(r.LogType, 0);
  EXPECT_EQ(r.SubLogType, 6);
  EXPECT_EQ(r.Status, 1);
  EXPECT_STREQ(r.DeviceName, "admin");
  EXPECT_STREQ(r.Info, "LogOut");
  EXPECT_EQ(r.DeviceID, kDevice);
  EXPECT_EQ((std::vector<int>{r.Year, r.Month, r.Day, r.Hour, r.Minute, r.Second}),
            (std::vector<int>{2024, 5, 6, 7, 8, 9}));
}

TEST_F(DeviceLogRequestsTest, QueryCarriesTypeAndLocalTimes) {
  ProcessMessage m = query(DeviceLogRequests::kNewQuery);
  m.word(5) = 3;
  m_pager.handle(m);
  ASSERT_EQ(m_log.queries.size(), 1u);
  const SdkLogCondition& q = m_log.queries[0];
  EXPECT_EQ(q.type, 3);
  std::time_t begin = 1709500000;
  std::tm tm{};
  localtime_r(&begin, &tm);
  EXPECT_EQ(
      (std::vector<int>{q.begin.year, q.begin.month, q.begin.day, q.begin.hour, q.begin.minute,
                        q.begin.second}),
      (std::vector<int>{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec}));
}

TEST_F(DeviceLogRequestsTest, UnknownOrLoggedOutDeviceReadsNothing) {
  m_log.fill(3);
  m_context.directoryFake.addDevice(8, 0);  // known, not logged in
  for (int32_t device : {8, 99}) {
    EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kNewQuery, device)), -1) << device;
    EXPECT_TRUE(m_context.posted().empty()) << device;
  }
  EXPECT_TRUE(m_log.queries.empty());
  // Without a connection for its vendor neither.
  m_context.noConnection = true;
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kNewQuery)), -1);
  EXPECT_TRUE(m_context.posted().empty());
}

TEST_F(DeviceLogRequestsTest, FailedReadsPostNothingAndKeepThePagingState) {
  m_log.fill(kPage * 2);
  m_log.failFrom = 1;
  ASSERT_EQ(m_pager.handle(query(DeviceLogRequests::kNewQuery)), 1);
  m_context.clear();
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kNextPage)), -4);
  EXPECT_TRUE(m_context.posted().empty());
  EXPECT_EQ(m_pager.cursor(), 0);
  EXPECT_EQ(m_pager.pagesFetched(), 1);
  // Once the device answers again the same page is read.
  m_log.failFrom = -1;
  EXPECT_EQ(m_pager.handle(query(DeviceLogRequests::kNextPage)), 1);
  EXPECT_EQ(m_log.queries.back().position, kPage);
  EXPECT_EQ(entries().size(), size_t(kPage));
}

TEST_F(DeviceLogRequestsTest, PageClaimingTooManyItemsIsRefused) {
  m_context.connectionFake.queryLog = [](int32_t, const void*, void* result) {
    static_cast<SdkLogResult*>(result)->count = kPage + 1;
    return 1;
  };
  EXPECT_NE(m_pager.handle(query(DeviceLogRequests::kNewQuery)), 1);
  EXPECT_TRUE(m_context.posted().empty());
}

// ---- export -------------------------------------------------------------------

struct ExportCalls {
  std::vector<int> counts;
  std::vector<std::string> infos;
  static void callback(const Kelm_LogInfo* entry, int count, void* user) {
    auto* self = static_cast<ExportCalls*>(user);
    self->counts.push_back(count);
    self->infos.push_back(entry ? entry->Info : "(null)");
  }
};

class DeviceLogExportTest : public DeviceLogRequestsTest {
 protected:
  ~DeviceLogExportTest() override {
    HandleTable::instance().remove(m_callbackHandle);
    HandleTable::instance().remove(m_userHandle);
  }

  int runExport(int32_t device = kDevice) {
    ProcessMessage m = handlertest::request(BusCode::ExportDeviceLog, device);
    m.word(12) = 1709500000;
    m.word(13) = 1709600000;
    m.word(9) = m_callbackHandle;
    m.word(10) = m_userHandle;
    return m_pager.handle(m);
  }

  // Page counts as the callback should see them: count entries of a page of
  // that size, then the end value.
  static std::vector<int> expected(std::initializer_list<int> pages, int end) {
    std::vector<int> out;
    for (int n : pages) out.insert(out.end(), size_t(n), n);
    out.push_back(end);
    return out;
  }

  ExportCalls m_calls;
  int32_t m_callbackHandle = HandleTable::instance().add(reinterpret_cast<void*>(&ExportCalls::callback));
  int32_t m_userHandle = HandleTable::instance().add(&m_calls);
};

TEST_F(DeviceLogExportTest, DeliversEveryEntryThenDone) {
  m_log.fill(kPage + 40);
  EXPECT_EQ(runExport(), 1);
  EXPECT_EQ(m_calls.counts, expected({kPage, 40}, DeviceLogRequests::kExportDone));
  EXPECT_EQ(m_calls.infos.front(), "entry 0");
  EXPECT_EQ(m_calls.infos[kPage + 39], "entry " + std::to_string(kPage + 39));
  EXPECT_TRUE(m_context.posted().empty()) << "an export posts no events";
  // Its own query: the paging state of queries is untouched.
  EXPECT_EQ(m_pager.pagesFetched(), -1);
}

TEST_F(DeviceLogExportTest, ExactlyFullPagesEndWithAnEmptyRead) {
  m_log.fill(kPage * 2);
  EXPECT_EQ(runExport(), 1);
  EXPECT_EQ(m_calls.counts, expected({kPage, kPage}, DeviceLogRequests::kExportDone));
  EXPECT_EQ(m_log.queries.size(), 3u);
}

TEST_F(DeviceLogExportTest, EmptyRangeGivesEmptyThenDone) {
  EXPECT_EQ(runExport(), 1);
  EXPECT_EQ(m_calls.counts,
            (std::vector<int>{DeviceLogRequests::kExportEmpty, DeviceLogRequests::kExportDone}));
}

TEST_F(DeviceLogExportTest, FailingFollowUpPageEndsTheExportAsFailedAtOnce) {
  m_log.fill(kPage * 3);
  m_log.failFrom = 1;
  EXPECT_EQ(runExport(), 1);
  EXPECT_EQ(m_calls.counts, expected({kPage}, DeviceLogRequests::kExportFailed));
  EXPECT_EQ(m_log.queries.size(), 2u) << "no retry";
}

TEST_F(DeviceLogExportTest, FailingFirstPageOrUnknownDeviceEndsAsFailed) {
  m_log.fill(3);
  m_log.failFrom = 0;
  EXPECT_EQ(runExport(), -4);
  EXPECT_EQ(m_calls.counts, (std::vector<int>{DeviceLogRequests::kExportFailed}));
  m_calls.counts.clear();
  EXPECT_EQ(runExport(99), -1);
  EXPECT_EQ(m_calls.counts, (std::vector<int>{DeviceLogRequests::kExportFailed}));
}

TEST_F(DeviceLogExportTest, PositionsThatDoNotMoveOnEndTheExport) {
  m_log.fill(kPage * 2);
  m_log.stuckPositions = true;
  EXPECT_EQ(runExport(), 1);
  EXPECT_EQ(m_calls.counts.back(), DeviceLogRequests::kExportFailed);
  EXPECT_LE(m_log.queries.size(), 2u);
}

TEST_F(DeviceLogExportTest, ADeviceWhoseFullPagesNeverEndIsCutOffByThePageCap) {
  m_log.endless = true;
  EXPECT_EQ(runExport(), 1);
  EXPECT_EQ(m_log.queries.size(), size_t(DeviceLogRequests::kMaxExportPages));
  ASSERT_EQ(m_calls.counts.size(), size_t(DeviceLogRequests::kMaxExportPages) * kPage + 1);
  EXPECT_EQ(m_calls.counts.back(), DeviceLogRequests::kExportFailed) << "a cut range is not a whole one";
}

TEST_F(DeviceLogExportTest, NullCallbackReadsButCallsNothing) {
  m_log.fill(3);
  ProcessMessage m = handlertest::request(BusCode::ExportDeviceLog, kDevice);
  EXPECT_EQ(m_pager.handle(m), 1);
  EXPECT_TRUE(m_calls.counts.empty());
}

}  // namespace

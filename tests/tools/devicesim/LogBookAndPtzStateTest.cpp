// The simulated device's operation log (pages by time range and position)
// and what its PTZ camera keeps of the commands it was sent.
#include <gtest/gtest.h>

#include <ctime>

#include "AlarmLogWords.h"
#include "DeviceLogBook.h"
#include "PtzState.h"
#include "vornet/KestoCommands.h"

namespace {

using devicesim::AlarmLogWords;
using devicesim::DeviceLogBook;
using devicesim::PtzState;

// Turns epoch seconds into the SDK's date in local time. The C library counts years from 1900 and
// months from 0, hence the two additions.
SdkDateTime local(int64_t seconds) {
  const std::time_t t = std::time_t(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return SdkDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

constexpr int64_t kFirst = 1700000000;

TEST(DeviceLogBookTest, PagesTheRangeFromThePosition) {
  DeviceLogBook book;
  book.add("LogIn", "before the range", kFirst - 100, DeviceLogBook::kUsers);
  // The entries are two seconds apart, so entry 167 falls on kFirst + 334, the end of the range
  // queried below. The result, 169, is the size of the whole book with the earlier entry counted
  // in.
  EXPECT_EQ(book.fill(168, kFirst, 2), 169u);
  book.add("LogIn", "after the range", kFirst + 1000, DeviceLogBook::kUsers);
  const SdkDateTime begin = local(kFirst), end = local(kFirst + 167 * 2);

  const SdkLogResult first = book.page(begin, end, 0);
  // A full page is 128 entries. Positions count inside the queried range, so the entry before it
  // does not shift them and "entry 0" is at position 0.
  ASSERT_EQ(first.count, KESTO_LOG_PAGE_ITEMS);
  EXPECT_STREQ(first.items[0].type, "LogIn");
  EXPECT_STREQ(first.items[0].data, "admin,entry 0");
  EXPECT_EQ(first.items[0].position, 0);
  EXPECT_EQ(first.items[1].time.second, local(kFirst + 2).second);
  EXPECT_STREQ(first.items[1].type, "EventStart");

  // The next page is asked for from the last position plus one, 127 + 1 = 128, and holds the
  // remaining 168 - 128 = 40 entries.
  const SdkLogResult second = book.page(begin, end, first.items[127].position + 1);
  ASSERT_EQ(second.count, 40);
  EXPECT_EQ(second.items[0].position, 128);
  EXPECT_STREQ(second.items[39].type, "Logout");  // kinds take turns: the 168th is the eighth kind
  EXPECT_STREQ(second.items[39].data, "admin,entry 167");

  // A position just past the last entry and a range that lies between entries both give an empty
  // page, which is how a reader knows it has finished.
  EXPECT_EQ(book.page(begin, end, 168).count, 0);
  EXPECT_EQ(book.page(local(kFirst - 50), local(kFirst - 10), 0).count, 0);
}

// An alarm's log entry names its phase and kind as the log reader reads
// them, the channel kinds with the channel counted from 1; the SDK's
// events the log has no kind for leave no entry.
TEST(DeviceLogBookTest, AlarmEntriesNameTheirPhaseAndKind) {
  struct Case {
    int event, channel;
    bool started;
    const char* type;
    const char* data;
  };
  // Rows use channels other than 0 on purpose: channel 3 becomes "MotionDetect4", while a full
  // disk reported with channel 5 stays "StorageLowSpace" without a number. Two different events,
  // analysis and blur, share one word.
  const Case cases[] = {
      {KESTO_ALARM_LOCAL_INPUT, 0, true, "EventStart", "LocalAlarm1"},
      {KESTO_ALARM_NET_INPUT, 2, false, "EventStop", "AlarmNet3"},
      {KESTO_ALARM_MANUAL, 1, true, "EventStart", "AlarmManual2"},
      {KESTO_ALARM_MOTION, 3, true, "EventStart", "MotionDetect4"},
      {KESTO_ALARM_VIDEO_LOSS, 0, false, "EventStop", "LossDetect1"},
      {KESTO_ALARM_BLIND, 7, true, "EventStart", "BlindDetect8"},
      {KESTO_ALARM_DISK_ERROR, 0, true, "EventStart", "StorageFailure"},
      {KESTO_ALARM_DISK_FULL, 5, false, "EventStop", "StorageLowSpace"},
      {KESTO_ALARM_ANALYSIS, 1, true, "EventStart", "VideoAnalyze"},
      {KESTO_ALARM_BLUR, 1, false, "EventStop", "VideoAnalyze"},
      {KESTO_ALARM_HUMAN, 0, true, "EventStart", "HumanDetect"},
      {KESTO_ALARM_FACE, 0, false, "EventStop", "FaceDetection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    const auto words = AlarmLogWords::of(c.event, c.channel, c.started);
    ASSERT_TRUE(words.has_value());
    EXPECT_EQ(words->type, c.type);
    EXPECT_EQ(words->data, c.data);
  }
  for (int event : {0, 7, 26, 41, -1}) EXPECT_FALSE(AlarmLogWords::of(event, 0, true).has_value()) << event;
}

TEST(DeviceLogBookTest, YearZeroOpensTheRange) {
  DeviceLogBook book;
  book.fill(3, kFirst, 1);
  // A date of all zeros means no limit on that side. With both ends open all three entries come
  // back; a begin of kFirst + 1 leaves out the first.
  EXPECT_EQ(book.page(SdkDateTime{}, SdkDateTime{}, 0).count, 3);
  EXPECT_EQ(book.page(local(kFirst + 1), SdkDateTime{}, 0).count, 2);
  book.clear();
  EXPECT_EQ(book.page(SdkDateTime{}, SdkDateTime{}, 0).count, 0);
}

TEST(DeviceLogBookTest, AQueryOfAGroupReadsOnlyItsEntriesAndEveryGroupHasSome) {
  DeviceLogBook book;
  // 300 entries over ten kinds keep every group below one page of 128, so a single query a group
  // is enough; a cut-off page would make the sum fall short.
  book.fill(300, kFirst, 1);
  const SdkDateTime begin = local(kFirst), end = local(kFirst + 299);
  int total = 0;
  for (int group = DeviceLogBook::kSystem; group <= DeviceLogBook::kFiles; ++group) {
    SCOPED_TRACE(group);
    const SdkLogResult page = book.page(begin, end, 0, group);
    EXPECT_GT(page.count, 0);
    total += page.count;
    // Positions count among the group's entries, so the next page follows on.
    EXPECT_EQ(page.items[0].position, 0);
    EXPECT_EQ(page.items[page.count - 1].position, page.count - 1);
  }
  // The counts add up to the whole book, so no entry is missing from the groups or counted in two
  // of them.
  EXPECT_EQ(total, 300);
  // Storage entries: the tenth kind.
  const SdkLogResult storage = book.page(begin, end, 0, DeviceLogBook::kStorage);
  // The tenth kind falls on entries 9, 19 and so on up to 299, which makes 30.
  ASSERT_EQ(storage.count, 30);
  EXPECT_STREQ(storage.items[0].type, "DiskChanged");
  EXPECT_STREQ(storage.items[29].data, "entry 299");
  EXPECT_EQ(book.page(begin, end, 0, 8).count, 0) << "a group the log lacks";
}

TEST(DeviceLogBookTest, KeepsTheNewestEntriesWithinItsBound) {
  DeviceLogBook book;
  // The book is filled exactly to its bound, so the single entry added next has to push out entry
  // 0 and the size stays the same.
  book.fill(int(DeviceLogBook::kMaxEntries), kFirst, 1);
  book.add("Reboot", "newest", kFirst + int64_t(DeviceLogBook::kMaxEntries), DeviceLogBook::kSystem);
  EXPECT_EQ(book.size(), DeviceLogBook::kMaxEntries);
  const SdkLogResult page = book.page(SdkDateTime{}, SdkDateTime{}, 0);
  EXPECT_STREQ(page.items[0].data, "MotionDetect,entry 1") << "the oldest entry went";
}

TEST(PtzStateTest, KeepsPresetsToursAndTheRunningTour) {
  PtzState ptz;
  // The first number is the channel. For presets the next one is the preset; for tours it is the
  // tour, followed by the preset to visit and a value kept with it, so tour 1 becomes the pairs
  // (5, 10) and (6, 20).
  ptz.apply(2, KESTO_PTZ_PRESET_SET, 5, 2, 3);
  ptz.apply(2, KESTO_PTZ_PRESET_SET, 6, 2, 3);
  ptz.apply(2, KESTO_PTZ_TOUR_ADD, 1, 5, 10);
  ptz.apply(2, KESTO_PTZ_TOUR_ADD, 1, 6, 20);
  ptz.apply(2, KESTO_PTZ_TOUR_ADD, 3, 5, 30);
  ptz.apply(2, KESTO_PTZ_TOUR_START, 1, 1, 3);
  ptz.apply(2, KESTO_PTZ_PRESET_GOTO, 6, 2, 3);
  ptz.apply(1, 3, 4, 4, 0);  // a pan changes nothing kept
  Json::Value s = ptz.snapshot()["2"];
  EXPECT_EQ(s["presets"].size(), 2u);
  EXPECT_EQ(s["tours"]["1"].size(), 2u);
  EXPECT_EQ(s["tours"]["1"][1][0].asInt(), 6);
  EXPECT_EQ(s["tours"]["1"][1][1].asInt(), 20);
  // Going to a preset sets "at" and leaves the running tour noted, so the two are kept
  // independently.
  EXPECT_EQ(s["touring"].asInt(), 1);
  EXPECT_EQ(s["at"].asInt(), 6);

  // Clearing preset 5 also takes it out of tours 1 and 3. Removing preset 6 then empties tour 1.
  ptz.apply(2, KESTO_PTZ_PRESET_CLEAR, 5, 2, 3);
  ptz.apply(2, KESTO_PTZ_TOUR_REMOVE, 1, 6, 0);
  ptz.apply(2, KESTO_PTZ_TOUR_STOP, 1, 1, 3);
  s = ptz.snapshot()["2"];
  EXPECT_EQ(s["presets"].size(), 1u);
  EXPECT_EQ(s["tours"]["1"].size(), 0u);
  EXPECT_EQ(s["tours"]["3"].size(), 0u) << "a cleared preset leaves every tour";
  // No running tour is -1 and not 0.
  EXPECT_EQ(s["touring"].asInt(), -1);
  ptz.apply(2, KESTO_PTZ_TOUR_CLEAR, 3, 2, 3);
  // A size of 0 would also fit a tour that is not there, so membership is what shows that the tour
  // itself has gone.
  EXPECT_FALSE(ptz.snapshot()["2"]["tours"].isMember("3"));
}

}  // namespace

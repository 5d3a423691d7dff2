// The plan tests against the clock: a week plan of the record-plan service
// (checkPlanTime) and the window plans of the client (apply), with the
// monitor facade replaced by a recorder; and the service's settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <string>
#include <vector>

#include "core/IRecordingControl.h"
#include "kelmconf/IniFile.h"
#include "store/CRecordPlanSettings.h"
#include "store/IWindowPlanStore.h"

namespace {
// What the plans asked of the monitor facade, in order.
class RecordingRecorder : public IRecordingControl {
 public:
  // Calls are kept as text in the order they came, so one comparison checks the kind of call, its
  // target, the folder and the sequence.
  std::vector<std::string> calls;
  void startChannelRecord(int d, int c, const QString& folder) override {
    calls.push_back("start " + std::to_string(d) + ":" + std::to_string(c) + " " + folder.toStdString());
  }
  void stopChannelRecord(int d, int c) override {
    calls.push_back("stop " + std::to_string(d) + ":" + std::to_string(c));
  }
  void startWindowRecord(int w, const QString& folder) override {
    calls.push_back("start w" + std::to_string(w) + " " + folder.toStdString());
  }
  void stopWindowRecord(int w) override { calls.push_back("stop w" + std::to_string(w)); }
  void stopAllRecordings() override { calls.push_back("stop all"); }
};

// Notes each plan before answering, so a write made to fail through ok = false still shows up in
// the list.
class WritingStore : public IWindowPlanStore {
 public:
  std::vector<WindowRecordPlan> written;
  bool ok = true;
  bool updateWindowPlan(const WindowRecordPlan& plan) override {
    written.push_back(plan);
    return ok;
  }
};

// 2026-12-13 is a Sunday; the 14th a Monday.
QDateTime at(int day, int h, int m, int s) { return QDateTime(QDate(2026, 12, day), QTime(h, m, s)); }

// The settings are a singleton shared by all tests of the process. They are reset before each test
// to start from a known state, and after it so that plans, folder and disk flag do not leak into
// the next.
class RecordPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings()->reset();
    settings()->setRecordFolder("/rec");
  }
  void TearDown() override { settings()->reset(); }
  static CRecordPlanSettings* settings() { return CRecordPlanSettings::Instance(); }

  // Start and end are seconds since midnight and day 0 is Sunday. The period goes into slot 2
  // while PeriodNum stays 0, so the tests that expect a recording pass only if checkPlanTime looks
  // at the period slots themselves, not just at the first PeriodNum of them.
  static Kelm_RecordPlanTime weekPlan(int day, int type, int start, int end) {
    Kelm_RecordPlanTime p;
    std::memset(&p, 0, sizeof p);
    p.DeviceID = 3;
    p.Channel = 1;
    p.Days[day].Periods[2] = {type, start, end};
    return p;
  }

  RecordingRecorder m_recorder;
};

TEST_F(RecordPlanTest, WeekPlanRecordsInsideItsPeriodAndNotAtItsEnd) {
  const Kelm_RecordPlanTime plan = weekPlan(1, 4, 3600, 7200);  // Monday
  struct Case {
    QDateTime now;
    bool records;
  };
  // The period 3600 to 7200 runs from 01:00:00 up to but not including 02:00:00. The cases stand
  // one second on either side of the start and the end, and the last one takes a time inside the
  // period on the wrong day.
  const Case cases[] = {{at(14, 0, 59, 59), false},
                        {at(14, 1, 0, 0), true},
                        {at(14, 1, 59, 59), true},
                        {at(14, 2, 0, 0), false},
                        {at(15, 1, 30, 0), false}};  // Tuesday
  for (const Case& c : cases) {
    m_recorder.calls.clear();
    EXPECT_EQ(settings()->checkPlanTime(plan, c.now, m_recorder), c.records)
        << c.now.toString().toStdString();
    // Exactly one call per check: outside the period the plan asks for a stop every time, whether
    // or not anything is recording.
    ASSERT_EQ(m_recorder.calls.size(), 1u);
    EXPECT_EQ(m_recorder.calls[0], c.records ? "start 3:1 /rec" : "stop 3:1");
  }
}

// The period type is a set of bits, of which 4 stands for scheduled recording. Type 3 is 1 + 2 and
// lacks it, type 7 is 4 + 2 + 1 and has it. The last two lines check the day index on Sunday the
// 13th: day 0 matches, day 6 does not.
TEST_F(RecordPlanTest, OnlyTheScheduledRecordBitRecordsAndSundayIsDayZero) {
  EXPECT_FALSE(settings()->checkPlanTime(weekPlan(1, 3, 3600, 7200), at(14, 1, 0, 0), m_recorder));
  EXPECT_TRUE(settings()->checkPlanTime(weekPlan(1, 7, 3600, 7200), at(14, 1, 0, 0), m_recorder));
  EXPECT_TRUE(settings()->checkPlanTime(weekPlan(0, 4, 0, 86400), at(13, 12, 0, 0), m_recorder));
  EXPECT_FALSE(settings()->checkPlanTime(weekPlan(6, 4, 0, 86400), at(13, 12, 0, 0), m_recorder));
}

WindowRecordPlan windowPlan(int wnd, int begin, int end) {
  WindowRecordPlan p = Kelm_DefaultWindowRecordPlan();
  p.Wnd = wnd;
  p.Enable = 1;
  p.Begin = begin;
  p.End = end;
  return p;
}

// Unlike a week plan's period, a window plan still records in its end second: 02:00:00 is 7200 and
// counts, 02:00:01 is 7201 and does not. Begin and End both 0 would then cover midnight alone, so
// that pair is taken as the whole day.
TEST_F(RecordPlanTest, WindowPlanIncludesItsEndAndZeroMeansTheWholeDay) {
  WindowRecordPlanEntry plan(windowPlan(5, 3600, 7200));
  EXPECT_TRUE(plan.apply(at(14, 2, 0, 0), "/rec", m_recorder)) << "the end second is included";
  EXPECT_FALSE(plan.apply(at(14, 2, 0, 1), "/rec", m_recorder));
  WindowRecordPlanEntry wholeDay(windowPlan(6, 0, 0));
  EXPECT_TRUE(wholeDay.apply(at(14, 23, 59, 59), "/rec", m_recorder));
  EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"start w5 /rec", "stop w5", "start w6 /rec"}));
}

TEST_F(RecordPlanTest, WindowPlanFollowsItsDaysAndItsSwitch) {
  WindowRecordPlan p = windowPlan(1, 0, 86399);
  p.bDaysWeek = 0;
  p.bMon = p.bTue = p.bWedn = p.bThur = p.bFri = p.bSat = 0;
  p.bSun = 1;
  WindowRecordPlanEntry sundays(p);
  EXPECT_TRUE(sundays.apply(at(13, 10, 0, 0), "/rec", m_recorder));
  EXPECT_FALSE(sundays.apply(at(14, 10, 0, 0), "/rec", m_recorder));
  // The Sunday flag is still set and the time is the one that recorded before, so only the Enable
  // switch can turn this plan down. A disabled plan still sends a stop.
  p.Enable = 0;
  p.bDaysWeek = 1;
  WindowRecordPlanEntry off(p);
  EXPECT_FALSE(off.apply(at(13, 10, 0, 0), "/rec", m_recorder));
  EXPECT_EQ(m_recorder.calls.back(), "stop w1");
}

TEST_F(RecordPlanTest, WindowPlansRunOnlyWhileADiskIsReady) {
  settings()->addWindowPlan(windowPlan(0, 0, 0));
  settings()->addWindowPlan(windowPlan(1, 3600, 7200));
  // Without a ready disk the plans are not evaluated at all: not even window 1, which is outside
  // its hours, gets a stop.
  EXPECT_EQ(settings()->applyWindowPlans(at(14, 12, 0, 0), m_recorder), 0);
  EXPECT_TRUE(m_recorder.calls.empty());
  settings()->setDiskReady(true);
  // The result counts the plans that record, not the calls made. Noon is second 43200, so window 0
  // with its whole day starts and window 1, which ends at 7200, is stopped.
  EXPECT_EQ(settings()->applyWindowPlans(at(14, 12, 0, 0), m_recorder), 1);
  EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"start w0 /rec", "stop w1"}));
}

TEST_F(RecordPlanTest, EveryChangedFieldOfAWindowPlanIsStored) {
  WritingStore store;
  const WindowRecordPlan original = windowPlan(2, 3600, 7200);
  WindowRecordPlanEntry plan(original);
  // Returns true although nothing was written: having nothing to save counts as success.
  EXPECT_TRUE(plan.assignAndSave(original, store));
  EXPECT_TRUE(store.written.empty()) << "an unchanged plan is not written";
  WindowRecordPlan onlyMonday = original;
  onlyMonday.bMon = 0;
  EXPECT_TRUE(plan.assignAndSave(onlyMonday, store));
  ASSERT_EQ(store.written.size(), 1u) << "a change of a day flag alone is stored";
  EXPECT_EQ(store.written[0].bMon, 0);
  store.ok = false;
  WindowRecordPlan later = onlyMonday;
  later.End = 7300;
  EXPECT_FALSE(plan.assignAndSave(later, store)) << "a failed write is reported";
  // The entry takes the new values even when the store refuses them, so after a failed write
  // memory is ahead of the file.
  EXPECT_EQ(plan.plan().End, 7300);
}

TEST_F(RecordPlanTest, ServiceSettingsAndTheirDefaults) {
  QTemporaryDir dir;
  const QString ini = dir.path() + "/config.ini";
  // The file does not exist yet, so every value read here is a default.
  settings()->loadService(ini);
  CRecordPlanSettings::ServiceSettings s = settings()->serviceSettings();
  EXPECT_EQ(s.diskReserveSpace, 5);
  EXPECT_EQ(s.filePacketTime, 60);
  EXPECT_TRUE(s.overWrite);
  EXPECT_EQ(s.alarmRecordDelayTime, 10);
  EXPECT_EQ(s.disks, QStringList({""})) << "an empty list names one empty disk";
  ASSERT_TRUE(IniFile(ini).setValues("RecordPlan", {{"DiskReserveSpace", "8"},
                                                    {"FilePacketTime", "x"},
                                                    {"OverWrite", "false"},
                                                    {"AlarmRecordDelayTime", "30"},
                                                    {"DiskNo", "/a,,/b"}}));
  settings()->loadService(ini);
  s = settings()->serviceSettings();
  EXPECT_EQ(s.diskReserveSpace, 8);
  // "x" is no number, so this key alone falls back to 60 while its neighbours keep the values from
  // the file.
  EXPECT_EQ(s.filePacketTime, 60);
  EXPECT_FALSE(s.overWrite);
  EXPECT_EQ(s.alarmRecordDelayTime, 30);
  // The empty name between the two commas stays in the list, so the disks after it keep their
  // positions.
  EXPECT_EQ(s.disks, QStringList({"/a", "", "/b"}));
}
}  // namespace

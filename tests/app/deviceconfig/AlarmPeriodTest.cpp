// Week schedules and the alarm-period editor: sections to half-hour cells and
// back, the four-run edit limit, OK and Cancel, and a screenshot.
#include <QTest>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "editors/CAlarmPeriod.h"
#include "editors/CAlarmPeriodWeekDayWidget.h"
#include "editors/WeekSchedule.h"

namespace configtest {
namespace {

using WeekSchedule::kDayBytes;

// One schedule section in the order it is stored: the enable flag, then the start and end as
// hours, minutes and seconds. The order matters, because day() brace-initialises these and copies
// them out as seven consecutive ints.
struct Section {
  int enable, h0, m0, s0, h1, m1, s1;
};

// Packs sections into the raw bytes of one day. Each takes seven 4-byte ints, so section s starts
// at s * 28; the end hour of the second one, for example, sits at 28 + 16 = 44. Slots that are not
// listed stay zero and therefore read as disabled. A day has six slots, so pass at most six
// sections.
QByteArray day(std::initializer_list<Section> sections) {
  QByteArray bytes(kDayBytes, '\0');
  int s = 0;
  for (const Section& section : sections) {
    const int words[7] = {section.enable, section.h0, section.m0, section.s0,
                          section.h1,     section.m1, section.s1};
    for (int i = 0; i < 7; ++i) RecordBytes::writeInt(bytes.data(), kDayBytes, s * 28 + 4 * i, 4, words[i]);
    ++s;
  }
  return bytes;
}

// The enabled sections of a day as "hh:mm:ss-hh:mm:ss" texts.
QStringList sections(const QByteArray& bytes) {
  QStringList out;
  for (int s = 0; s < 6; ++s) {
    int w[7];
    for (int i = 0; i < 7; ++i)
      w[i] = int(RecordBytes::readInt(bytes.constData(), kDayBytes, s * 28 + 4 * i, 4, true));
    // A disabled slot must still hold the full-day default 0:0 to 24:0, not zeros or leftovers.
    // EXPECT is needed here, since the ASSERT macros return void and would not compile in a
    // function that returns a list.
    if (w[0] == 0) {
      EXPECT_EQ(QStringLiteral("%1:%2-%3:%4").arg(w[1]).arg(w[2]).arg(w[4]).arg(w[5]),
                QStringLiteral("0:0-24:0"));
      continue;
    }
    out << QString::asprintf("%02d:%02d:%02d-%02d:%02d:%02d", w[1], w[2], w[3], w[4], w[5], w[6]);
  }
  return out;
}

// Converts a day to cells and back. The output starts as 0x55 bytes, so a slot that cellsToDay
// leaves unwritten shows up as an enabled section with absurd times instead of passing for an
// empty one.
QStringList roundTrip(const QByteArray& in) {
  QByteArray out(kDayBytes, '\x55');
  WeekSchedule::cellsToDay(WeekSchedule::dayToCells(in.constData()), out.data());
  return sections(out);
}

// Both ends round down to a half hour and the end cell is excluded. 08:15 to 09:45 gives cells 16
// to 19 without 19, hence 08:00 to 09:30. 08:00 to 08:20 starts and ends in cell 16, so nothing
// remains. Overlapping sections merge, and the result comes back in time order.
TEST(WeekScheduleTest, SectionsComeBackOnHalfHours) {
  struct Case {
    const char* name;
    QByteArray in;
    QStringList out;
  } cases[] = {
      {"quarter hours", day({{1, 8, 15, 0, 9, 45, 0}}), {"08:00:00-09:30:00"}},
      {"end of day", day({{1, 23, 0, 0, 24, 0, 0}}), {"23:00:00-24:00:00"}},
      {"just before midnight", day({{1, 23, 0, 0, 23, 59, 59}}), {"23:00:00-23:30:00"}},
      {"within one half hour", day({{1, 8, 0, 0, 8, 20, 0}}), {}},
      {"across a half hour", day({{1, 8, 10, 0, 8, 40, 0}}), {"08:00:00-08:30:00"}},
      {"overlapping", day({{1, 8, 0, 0, 12, 0, 0}, {1, 10, 0, 0, 14, 0, 0}}), {"08:00:00-14:00:00"}},
      {"out of order",
       day({{1, 20, 0, 0, 21, 0, 0}, {1, 1, 0, 0, 2, 0, 0}}),
       {"01:00:00-02:00:00", "20:00:00-21:00:00"}},
      {"disabled and reversed", day({{0, 1, 0, 0, 2, 0, 0}, {1, 5, 0, 0, 4, 0, 0}}), {}},
      {"empty", day({}), {}},
      {"six sections",
       day({{1, 0, 0, 0, 1, 0, 0},
            {1, 2, 0, 0, 3, 0, 0},
            {1, 4, 0, 0, 5, 0, 0},
            {1, 6, 0, 0, 7, 0, 0},
            {1, 8, 0, 0, 9, 0, 0},
            {1, 10, 0, 0, 11, 0, 0}}),
       {"00:00:00-01:00:00", "02:00:00-03:00:00", "04:00:00-05:00:00", "06:00:00-07:00:00",
        "08:00:00-09:00:00", "10:00:00-11:00:00"}},
      {"hours past the day", day({{1, -3, 0, 0, 99, 0, 0}}), {"00:00:00-24:00:00"}},
      {"hours past any clock", day({{1, INT32_MIN, 0, 0, INT32_MAX, INT32_MAX, 0}}), {"00:00:00-24:00:00"}},
      {"starting past any clock", day({{1, INT32_MAX, 59, 0, INT32_MAX, 59, 0}}), {}},
  };
  // The last three rows feed hours outside 0 to 24. Those must be clamped before any arithmetic,
  // because doubling or multiplying INT32_MAX as an int would overflow.
  for (const Case& c : cases) EXPECT_EQ(roundTrip(c.in), c.out) << c.name;
}

class AlarmPeriodTest : public ConfigTest {
 protected:
  // Drags on a bar from one cell to another.
  static void drag(CAlarmPeriodWeekDayWidget* bar, int fromCell, int toCell) {
    const int span = bar->width() - 2 * CAlarmPeriodWeekDayWidget::kMargin;
    // Centre of a cell: a day has 48 cells, so 96 half-cells span the bar between its margins.
    // With a span of 480, cell 10 covers 100 to 110 and its centre is 21 * 480 / 96 = 105, plus
    // the margin.
    auto x = [&](int cell) { return CAlarmPeriodWeekDayWidget::kMargin + (2 * cell + 1) * span / 96; };
    const int y = bar->height() / 2;
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x(fromCell), y));
    // The move and release land 30 pixels below the press, so the bar has to follow the horizontal
    // position alone.
    QTest::mouseMove(bar, QPoint(x(toCell), y + 30));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x(toCell), y + 30));
  }
  // Finds a button by its "role" property rather than its object name. The result is nullptr if
  // none matches, and callers click it directly, so the role text must match exactly.
  static QToolButton* button(CAlarmPeriod& dialog, const char* role) {
    for (QToolButton* b : dialog.findChildren<QToolButton*>()) {
      if (b->property("role").toString() == QLatin1String(role)) return b;
    }
    return nullptr;
  }
};

TEST_F(AlarmPeriodTest, FourRunsAreAcceptedAFifthIsRefusedAndJoiningIsAllowed) {
  CAlarmPeriod dialog;
  // A null week stands for an empty schedule, so the first press on each run below selects instead
  // of clearing.
  dialog.setAlarmPeriod(nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  CAlarmPeriodWeekDayWidget* monday = dialog.dayBar(1);
  // Selects cells 0-2, 10-12, 20-22 and 30-32. The gaps keep them four separate runs.
  for (int run = 0; run < 4; ++run) drag(monday, run * 10, run * 10 + 2);
  QVector<WeekSchedule::Run> runs;
  EXPECT_EQ(WeekSchedule::cellsToRuns(monday->cells(), &runs), 4);
  // Cells 45 and 46 touch no existing run, so they would form a fifth. The refusal must show the
  // toast and leave the cells unselected.
  drag(monday, 45, 46);
  EXPECT_EQ(toast(), QStringLiteral("Section Limit"));
  EXPECT_FALSE(monday->cells()[45]);
  // Joining two runs is fine even with four.
  drag(monday, 3, 9);
  // Filling 3 to 9 bridges 0-2 and 10-12 into a single run 0-12, which takes the count from four
  // to three.
  EXPECT_EQ(WeekSchedule::cellsToRuns(monday->cells(), &runs), 3);
  // Pressing on a selected cell clears.
  drag(monday, 5, 6);
  EXPECT_FALSE(monday->cells()[5]);
  widgettest::saveScreenshot(dialog);
}

TEST_F(AlarmPeriodTest, OkWritesTheWeekAndCancelRestoresIt) {
  QByteArray week(WeekSchedule::kWeekBytes, '\0');
  // Only the second day, at offset kDayBytes, gets a section. Its quarter-hour times cannot
  // survive a trip through cells, which tells an untouched week from a rewritten one.
  week.replace(kDayBytes, kDayBytes, day({{1, 8, 15, 0, 9, 45, 0}}));
  CAlarmPeriod dialog;
  dialog.setAlarmPeriod(week.constData());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  int confirmed = 0;
  QObject::connect(&dialog, &CAlarmPeriod::getAlarmPeriod, [&] { ++confirmed; });
  drag(dialog.dayBar(0), 0, 1);
  button(dialog, "toolButtonCancel")->click();
  EXPECT_EQ(confirmed, 0);
  // Cancel must give back the original bytes, 08:15 and 09:45 included, not a version rounded to
  // cells.
  EXPECT_EQ(dialog.alarmPeriod(), week);
  // Loads the week again so that cell 0 starts unselected. If the cancelled drag were still on the
  // bar, the next press would clear it instead of selecting.
  dialog.setAlarmPeriod(week.constData());
  dialog.show();
  drag(dialog.dayBar(0), 0, 1);
  button(dialog, "toolButtonOK")->click();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(sections(dialog.alarmPeriod().mid(0, kDayBytes)), QStringList{"00:00:00-01:00:00"});
  // OK rewrites the whole week from the cells, so this day is rounded to half hours although
  // nobody dragged on it.
  EXPECT_EQ(sections(dialog.alarmPeriod().mid(kDayBytes, kDayBytes)), QStringList{"08:00:00-09:30:00"});
}

}  // namespace
}  // namespace configtest

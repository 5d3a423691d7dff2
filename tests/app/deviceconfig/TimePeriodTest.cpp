// The record-plan editor: sections with type masks to rows of half-hour
// cells and back, rectangle drags across rows, the section limit, the block
// editor seam, and a screenshot.
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "editors/CTimePeriodWeekDayWidget.h"
#include "editors/CTimePeriodWidget.h"
#include "editors/WeekSchedule.h"

namespace configtest {
namespace {

using WeekSchedule::kDayBytes;
using WeekSchedule::kDayMaskBytes;

// One section with its type mask.
struct Section {
  int enable, h0, m0, h1, m1;
  uint32_t mask;
};

struct Day {
  QByteArray sections = QByteArray(kDayBytes, '\0');
  QByteArray masks = QByteArray(kDayMaskBytes, '\0');
};

Day day(std::initializer_list<Section> list) {
  Day d;
  int s = 0;
  for (const Section& section : list) {
    const int words[7] = {section.enable, section.h0, section.m0, 0, section.h1, section.m1, 0};
    for (int i = 0; i < 7; ++i)
      RecordBytes::writeInt(d.sections.data(), kDayBytes, s * 28 + 4 * i, 4, words[i]);
    RecordBytes::writeInt(d.masks.data(), kDayMaskBytes, 4 * s, 4, section.mask);
    ++s;
  }
  return d;
}

// The used sections of a day as "hh:mm-hh:mm/mask"; unused ones must be all zero.
QStringList plan(const Day& d) {
  QStringList out;
  for (int s = 0; s < 6; ++s) {
    int w[7];
    for (int i = 0; i < 7; ++i)
      w[i] = int(RecordBytes::readInt(d.sections.constData(), kDayBytes, s * 28 + 4 * i, 4, true));
    const auto mask = RecordBytes::readInt(d.masks.constData(), kDayMaskBytes, 4 * s, 4, false);
    if (w[0] == 0) {
      EXPECT_EQ(d.sections.mid(s * 28, 28), QByteArray(28, '\0')) << "slot " << s;
      EXPECT_EQ(mask, 0) << "slot " << s;
      continue;
    }
    EXPECT_EQ(w[3], 0);
    EXPECT_EQ(w[6], 0);
    out << QString::asprintf("%02d:%02d-%02d:%02d/%lld", w[1], w[2], w[4], w[5],
                             static_cast<long long>(mask));
  }
  return out;
}

constexpr WeekSchedule::RowBits kBits = CTimePeriodWeekDayWidget::kDefaultBits;

Day roundTrip(const Day& in) {
  Day out;
  out.sections.fill('\x55');
  out.masks.fill('\x55');
  WeekSchedule::planCellsToDay(
      WeekSchedule::planToCells(in.sections.constData(), in.masks.constData(), kBits), kBits,
      out.sections.data(), out.masks.data());
  return out;
}

TEST(RecordPlanTest, SectionsAndMasksComeBackMergedOnHalfHours) {
  struct Case {
    const char* name;
    Day in;
    QStringList out;
  } cases[] = {
      {"normal and detection", day({{1, 8, 0, 12, 0, 1 | 4}}), {"08:00-12:00/5"}},
      {"quarter hours", day({{1, 8, 15, 9, 45, 1}}), {"08:00-09:30/1"}},
      {"same hours in two rows", day({{1, 8, 0, 10, 0, 1}, {1, 8, 0, 10, 0, 2}}), {"08:00-10:00/3"}},
      {"other hours in other rows: row order first",
       day({{1, 12, 0, 14, 0, 2}, {1, 8, 0, 10, 0, 4}, {1, 20, 0, 21, 0, 1}}),
       {"20:00-21:00/1", "08:00-10:00/4", "12:00-14:00/2"}},
      {"overlapping in one row", day({{1, 8, 0, 12, 0, 1}, {1, 10, 0, 14, 0, 1}}), {"08:00-14:00/1"}},
      {"unknown bits dropped", day({{1, 8, 0, 9, 0, 1 | 8 | 0x80000000u}}), {"08:00-09:00/1"}},
      {"enable flag not read", day({{0, 8, 0, 9, 0, 2}}), {"08:00-09:00/2"}},
      {"no mask, no cells", day({{1, 8, 0, 9, 0, 0}}), {}},
      {"end of day", day({{1, 23, 0, 24, 0, 4}}), {"23:00-24:00/4"}},
      {"reversed", day({{1, 9, 0, 8, 0, 1}}), {}},
      {"hours past the day", day({{1, -3, 0, 99, 0, 1}}), {"00:00-24:00/1"}},
      {"hours past any clock", day({{1, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 4}}), {"00:00-24:00/4"}},
      {"empty", day({}), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(plan(roundTrip(c.in)), c.out) << c.name;
}

class TimePeriodTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    m_editor.resize(702, 507);
    m_editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_editor));
  }
  // Drags on a bar from one cell to another, as an operator does.
  static void drag(CTimePeriodWeekDayWidget* bar, QPoint from, QPoint to) {
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QTest::mouseMove(bar, to);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
  }
  static void drag(CTimePeriodWeekDayWidget* bar, int row0, int cell0, int row1, int cell1) {
    drag(bar, bar->cellCentre(row0, cell0), bar->cellCentre(row1, cell1));
  }
  static int runs(CTimePeriodWeekDayWidget* bar) {
    return WeekSchedule::planCellsToRuns(bar->cells(), kBits, nullptr);
  }
  Day dayOf(int d) const {
    QByteArray week(WeekSchedule::kWeekBytes, '\0');
    QByteArray masks(WeekSchedule::kWeekMaskBytes, '\0');
    m_editor.getData(week.data(), masks.data());
    return {week.mid(d * kDayBytes, kDayBytes), masks.mid(d * kDayMaskBytes, kDayMaskBytes)};
  }
  void loadDay(int d, const Day& content) {
    QByteArray week(WeekSchedule::kWeekBytes, '\0');
    QByteArray masks(WeekSchedule::kWeekMaskBytes, '\0');
    week.replace(d * kDayBytes, kDayBytes, content.sections);
    masks.replace(d * kDayMaskBytes, kDayMaskBytes, content.masks);
    m_editor.initData(week.constData(), masks.constData());
  }
  CTimePeriodWidget m_editor;
};

TEST_F(TimePeriodTest, ADragPaintsARectangleOfCellsAcrossRows) {
  m_editor.initData(nullptr, nullptr);
  CTimePeriodWeekDayWidget* monday = m_editor.dayBar(1);
  QSignalSpy released(monday, &CTimePeriodWeekDayWidget::mouseReleaseWeekDayWidget);
  // Leftwards and upwards from Alarm 09:30 to Normal 08:00.
  drag(monday, 2, 19, 0, 16);
  EXPECT_EQ(plan(dayOf(1)), QStringList{"08:00-10:00/7"});
  ASSERT_EQ(released.count(), 1);
  EXPECT_EQ(released.at(0).at(0).toInt(), 1);
  // Pressing a selected cell clears; a release far below ends in the last row.
  drag(monday, monday->cellCentre(1, 16), monday->cellCentre(1, 17) + QPoint(0, 200));
  EXPECT_EQ(plan(dayOf(1)), (QStringList{"08:00-10:00/1", "09:00-10:00/6"}));
  // Painting the Alarm row's hours in the Normal row gives one section of both.
  m_editor.initData(nullptr, nullptr);
  drag(monday, 0, 4, 0, 5);
  drag(monday, 2, 4, 2, 5);
  drag(monday, 2, 20, 2, 21);
  EXPECT_EQ(plan(dayOf(1)), (QStringList{"02:00-03:00/3", "10:00-11:00/2"}));
  // Outside the bars nothing starts.
  QTest::mousePress(monday, Qt::LeftButton, {}, QPoint(2, monday->cellCentre(0, 0).y()));
  QTest::mouseRelease(monday, Qt::LeftButton, {}, monday->cellCentre(0, 40));
  EXPECT_EQ(released.count(), 5);
  EXPECT_FALSE(monday->cells()[0][40]);
}

TEST_F(TimePeriodTest, TheSectionLimitRefusesAFifthRunButNotAJoin) {
  m_editor.initData(nullptr, nullptr);
  CTimePeriodWeekDayWidget* friday = m_editor.dayBar(5);
  QSignalSpy released(friday, &CTimePeriodWeekDayWidget::mouseReleaseWeekDayWidget);
  for (int run = 0; run < 4; ++run) drag(friday, 0, run * 10, 0, run * 10 + 2);
  EXPECT_EQ(runs(friday), 4);
  EXPECT_TRUE(toast().isEmpty());
  // Other hours in another row are a fifth run: refused, signalled all the same.
  drag(friday, 1, 0, 1, 3);
  EXPECT_EQ(toast(), QStringLiteral("Section Limit"));
  EXPECT_FALSE(friday->cells()[1][0]);
  EXPECT_EQ(released.count(), 5);
  clearToast();
  // The same hours in another row share the run; joining two runs is fine.
  drag(friday, 1, 0, 1, 2);
  drag(friday, 0, 3, 0, 9);
  EXPECT_TRUE(toast().isEmpty());
  EXPECT_EQ(plan(dayOf(5)),
            (QStringList{"00:00-06:30/1", "10:00-11:30/1", "15:00-16:30/1", "00:00-01:30/4"}));
}

TEST_F(TimePeriodTest, ADayBeyondSixSectionsSurvivesUntilItIsEdited) {
  // Overlaps that differ between rows need seven runs: more than a day holds.
  const Day crowded = day({{1, 0, 0, 1, 0, 1 | 4},
                           {1, 2, 0, 3, 0, 1 | 4},
                           {1, 4, 0, 5, 0, 1 | 4},
                           {1, 1, 0, 2, 0, 1 | 2},
                           {1, 3, 0, 4, 0, 1 | 2},
                           {1, 5, 0, 6, 0, 1 | 2}});
  loadDay(3, crowded);
  CTimePeriodWeekDayWidget* wednesday = m_editor.dayBar(3);
  EXPECT_EQ(runs(wednesday), 7);
  const Day kept = dayOf(3);
  EXPECT_EQ(kept.sections, crowded.sections);
  EXPECT_EQ(kept.masks, crowded.masks);
  // Adding is refused; an edit that leaves few runs is written normally.
  drag(wednesday, 0, 30, 0, 31);
  EXPECT_EQ(toast(), QStringLiteral("Section Limit"));
  EXPECT_EQ(dayOf(3).sections, crowded.sections);
  drag(wednesday, 1, 0, 2, 11);
  EXPECT_EQ(plan(dayOf(3)), QStringList{"00:00-06:00/1"});
}

TEST_F(TimePeriodTest, RowConfigurationChoosesRowsAndBits) {
  const int bits[3] = {1, 0, 2};
  m_editor.initTimeConfig(1, bits);
  m_editor.initData(nullptr, nullptr);
  CTimePeriodWeekDayWidget* sunday = m_editor.dayBar(0);
  EXPECT_EQ(sunday->rowsShown(), 1);
  drag(sunday, 0, 2, 0, 3);
  // Below the single row nothing starts.
  drag(sunday, sunday->cellCentre(1, 10), sunday->cellCentre(1, 12));
  EXPECT_EQ(plan(dayOf(0)), QStringList{"01:00-02:00/2"});
}

TEST_F(TimePeriodTest, TheBlockEditorSeamReadsScheduleThenMasks) {
  QByteArray block(CTimePeriodWidget::kBlockBytes, '\0');
  const Day tuesday = day({{1, 8, 0, 12, 0, 1 | 4}, {1, 18, 0, 20, 0, 2}});
  block.replace(2 * kDayBytes, kDayBytes, tuesday.sections);
  block.replace(WeekSchedule::kWeekBytes + 2 * kDayMaskBytes, kDayMaskBytes, tuesday.masks);
  m_editor.loadBlock(block.constData(), int(block.size()));
  QByteArray out(CTimePeriodWidget::kBlockBytes, '\x55');
  m_editor.storeBlock(out.data(), int(out.size()));
  EXPECT_EQ(plan({out.mid(2 * kDayBytes, kDayBytes),
                  out.mid(WeekSchedule::kWeekBytes + 2 * kDayMaskBytes, kDayMaskBytes)}),
            (QStringList{"08:00-12:00/5", "18:00-20:00/2"}));
  // A block too short for the week is neither read nor written.
  QByteArray shortBlock(CTimePeriodWidget::kBlockBytes - 1, '\x55');
  m_editor.storeBlock(shortBlock.data(), int(shortBlock.size()));
  EXPECT_EQ(shortBlock, QByteArray(CTimePeriodWidget::kBlockBytes - 1, '\x55'));
  m_editor.loadBlock(shortBlock.constData(), int(shortBlock.size()));
  EXPECT_TRUE(m_editor.dayBar(2)->cells()[0][16]);
  for (const char* legend : {"checkBoxNormal", "checkBoxDetect", "checkBoxAlarm"})
    EXPECT_TRUE(m_editor.findChild<QCheckBox*>(QLatin1String(legend))) << legend;
  widgettest::saveScreenshot(m_editor);
}

TEST_F(TimePeriodTest, UntouchedDaysLeaveTheBlockAsTheyCameEditedOnesOnHalfHours) {
  QByteArray block(CTimePeriodWidget::kBlockBytes, '\0');
  const Day thursday = day({{1, 8, 15, 9, 45, 1}, {0, 20, 0, 21, 0, 4 | 64}});
  for (int d = 0; d < WeekSchedule::kDays; ++d) {
    block.replace(d * kDayBytes, kDayBytes, thursday.sections);
    block.replace(WeekSchedule::kWeekBytes + d * kDayMaskBytes, kDayMaskBytes, thursday.masks);
  }
  m_editor.loadBlock(block.constData(), int(block.size()));
  QByteArray out(CTimePeriodWidget::kBlockBytes, '\x55');
  m_editor.storeBlock(out.data(), int(out.size()));
  EXPECT_EQ(out.toHex(), block.toHex());
  // The editor's own read-back is on half-hour boundaries all the same.
  EXPECT_EQ(plan(dayOf(4)), (QStringList{"08:00-09:30/1", "20:00-21:00/4"}));
  // An edited day is written as its runs; the others stay as they came.
  CTimePeriodWeekDayWidget* thursdayBar = m_editor.dayBar(4);
  drag(thursdayBar, 0, 30, 0, 31);
  m_editor.storeBlock(out.data(), int(out.size()));
  EXPECT_EQ(plan({out.mid(4 * kDayBytes, kDayBytes),
                  out.mid(WeekSchedule::kWeekBytes + 4 * kDayMaskBytes, kDayMaskBytes)}),
            (QStringList{"08:00-09:30/1", "15:00-16:00/1", "20:00-21:00/4"}));
  out.replace(4 * kDayBytes, kDayBytes, thursday.sections);
  out.replace(WeekSchedule::kWeekBytes + 4 * kDayMaskBytes, kDayMaskBytes, thursday.masks);
  EXPECT_EQ(out.toHex(), block.toHex());
}

}  // namespace
}  // namespace configtest

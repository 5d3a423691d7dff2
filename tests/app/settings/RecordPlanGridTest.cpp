// The record plan's week grid: periods to cells and back (ends inclusive,
// runs shared across rows, at most six periods), and the day strip's drags
// (rightwards and downwards only, rows by the type mask, erase from a set
// cell, the six-period refusal).
#include <QTest>
#include <QVBoxLayout>

#include "SettingsPageFixture.h"
#include "settings/recordplan/CRecordPlanPeriodTextWidget.h"
#include "settings/recordplan/CRecordPlanTimWeekDayWidget.h"
#include "settings/recordplan/RecordPlanCells.h"

namespace {

using RecordPlanCells::Grid;
using settingstest::SettingsPageTest;

// The day starts zeroed, so the periods after the listed ones stay zero. The list must not be
// longer than the Periods array, as the index is not checked.
Kelm_RecordPlanDay dayOf(std::initializer_list<Kelm_RecordPlanPeriod> periods) {
  Kelm_RecordPlanDay day{};
  int i = 0;
  for (const auto& p : periods) day.Periods[i++] = p;
  day.PeriodNum = i;
  return day;
}

// Cells as text: one string of 48 '0'/'1' per row.
std::array<std::string, 3> rowsOf(const Grid& cells) {
  std::array<std::string, 3> rows;
  for (int r = 0; r < 3; ++r)
    for (bool c : cells[size_t(r)]) rows[size_t(r)] += c ? '1' : '0';
  return rows;
}

// A row shorter than 48 characters leaves its remaining cells clear, so "" stands for an empty
// row.
Grid gridOf(const std::array<std::string, 3>& rows) {
  Grid cells{};
  for (int r = 0; r < 3; ++r)
    for (size_t c = 0; c < rows[size_t(r)].size() && c < 48; ++c)
      cells[size_t(r)][c] = rows[size_t(r)][c] == '1';
  return cells;
}

// Both ends of a span are set: {16, 17} marks two cells, 08:00 to 09:00. With no spans the result
// is 48 zeros, which is the form rowsOf gives for an empty row; expected rows therefore use
// runs({}) and not "".
std::string runs(std::initializer_list<std::pair<int, int>> spans) {
  std::string row(48, '0');
  for (auto [first, last] : spans)
    for (int c = first; c <= last; ++c) row[size_t(c)] = '1';
  return row;
}

// A cell is 1800 seconds and a period's end belongs to it. 28800 to 30000 lies within cell 16 and
// is saved up to 17 * 1800 - 1 = 30599, while an end of exactly 1800 already touches cell 1 and is
// saved as 3599. The type is a bit per row: 4 for row 0, 2 for row 1 and 1 for row 2.
TEST(RecordPlanCells, StoredPeriodsCoverEveryCellTheyTouchAndSaveBackWhole) {
  const struct {
    Kelm_RecordPlanPeriod stored;
    int firstCell, lastCell;  // of row 0; -1: no cell
    int savedStart, savedEnd;
  } cases[] = {
      {{4, 0, 1800}, 0, 1, 0, 3599},               // 00:00:00-00:30:00 reads back to 00:59:59
      {{4, 28800, 30000}, 16, 16, 28800, 30599},   // 08:00:00-08:20:00 to 08:29:59
      {{4, 28800, 32399}, 16, 17, 28800, 32399},   // 08:00:00-08:59:59
      {{4, 84600, 86399}, 47, 47, 84600, 86399},   // the last cell ends the day
      {{4, 80000, 999999}, 44, 47, 79200, 86399},  // an end past the day stops at the last cell
      {{4, 3600, 3600}, -1, -1, 0, 0},             // not after its start: left out
      {{4, -7200, 3600}, -1, -1, 0, 0},            // before the day: left out
      {{2, 0, 1800}, -1, -1, 0, 0},                // another row's type
  };
  for (const auto& c : cases) {
    const Grid cells = RecordPlanCells::fromDay(dayOf({c.stored}));
    std::string expected(48, '0');
    if (c.firstCell >= 0)
      for (int i = c.firstCell; i <= c.lastCell; ++i) expected[size_t(i)] = '1';
    EXPECT_EQ(rowsOf(cells)[0], expected) << c.stored.StartTime << "-" << c.stored.EndTime;
    Kelm_RecordPlanDay saved;
    const int count = RecordPlanCells::toDay(cells, saved);
    // Cases that leave row 0 empty have no period of type 4 to compare, so only their cells are
    // checked.
    if (c.firstCell < 0 || c.stored.RecordType != 4) continue;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(saved.Periods[0].RecordType, 4);
    EXPECT_EQ(saved.Periods[0].StartTime, c.savedStart);
    EXPECT_EQ(saved.Periods[0].EndTime, c.savedEnd);
  }
}

// Rows share a period only if the run is the same at both ends; its type is then the sum of the
// rows' bits, 4 + 2 + 1 = 7 for three equal rows. Runs of 16-17 and 16-18 overlap but stay two
// periods. Three runs in each of two rows just fit, and four plus three make seven, which gives
// -1.
TEST(RecordPlanCells, RunsBecomePeriodsSharedAcrossRowsAndAtMostSix) {
  const struct {
    std::array<std::string, 3> rows;
    int count;
    std::vector<Kelm_RecordPlanPeriod> periods;  // in minutes
  } cases[] = {
      {{runs({{16, 17}}), runs({{16, 17}}), runs({{16, 17}})}, 1, {{7, 480, 539}}},
      {{runs({{16, 17}}), runs({{16, 18}}), ""}, 2, {{4, 480, 539}, {2, 480, 569}}},
      {{runs({{0, 47}}), "", runs({{0, 0}})}, 2, {{4, 0, 1439}, {1, 0, 29}}},
      {{runs({{0, 0}, {2, 2}, {4, 4}}), runs({{6, 6}, {8, 8}, {10, 10}}), ""}, 6, {}},
      {{runs({{0, 0}, {2, 2}, {4, 4}, {6, 6}}), runs({{8, 8}, {10, 10}, {12, 12}}), ""}, -1, {}},
      {{"", "", ""}, 0, {}},
  };
  for (const auto& c : cases) {
    // In minutes the end is inclusive as well: a run that ends with cell 17 ends at 18 * 30 - 1 =
    // 539.
    Kelm_RecordPlanDay minutes;
    EXPECT_EQ(RecordPlanCells::toMinutes(gridOf(c.rows), minutes), c.count) << c.rows[0];
    for (size_t i = 0; i < c.periods.size(); ++i) {
      EXPECT_EQ(minutes.Periods[i].RecordType, c.periods[i].RecordType) << i;
      EXPECT_EQ(minutes.Periods[i].StartTime, c.periods[i].StartTime) << i;
      EXPECT_EQ(minutes.Periods[i].EndTime, c.periods[i].EndTime) << i;
    }
    Kelm_RecordPlanDay saved;
    // The block is filled with a pattern first, so that the comparison with zero below proves
    // toDay wrote all of it and did not merely find it clear.
    std::memset(&saved, 0x5a, sizeof saved);
    EXPECT_EQ(RecordPlanCells::toDay(gridOf(c.rows), saved), c.count);
    if (c.count <= 0) {  // a day with nothing, or too much, is stored as an all-zero block
      const Kelm_RecordPlanDay zero{};
      EXPECT_EQ(std::memcmp(&saved, &zero, sizeof saved), 0) << c.count;
    }
  }
}

class RecordPlanGridTest : public SettingsPageTest {
 protected:
  void SetUp() override {
    SettingsPageTest::SetUp();
    // 48 cells of 10 pixels between the 6-pixel margins.
    m_strip.resize(6 + 480 + 6, 3 * 14 + 10);
    m_strip.setRecordModeAndTypes(3, 7);
    m_strip.show();
  }
  // The points are (column, row) but cellCentre takes the row first, hence y before x. There is
  // one move straight to the end, so the strip itself has to fill the cells that were passed over.
  void drag(QPoint from, QPoint to) {
    QTest::mousePress(&m_strip, Qt::LeftButton, {}, m_strip.cellCentre(from.y(), from.x()));
    QTest::mouseMove(&m_strip, m_strip.cellCentre(to.y(), to.x()));
    QTest::mouseRelease(&m_strip, Qt::LeftButton, {}, m_strip.cellCentre(to.y(), to.x()));
  }

  CRecordPlanTimWeekDayWidget m_strip{0};
};

TEST_F(RecordPlanGridTest, DragsPaintRightwardsAndDownwardsOnTheAllowedRows) {
  // Points are (column, row).
  const struct {
    const char* what;
    int typeMask;
    std::array<std::string, 3> before;
    QPoint from, to;
    std::array<std::string, 3> after;
  } cases[] = {
      {"paint three rows", 7, {"", "", ""}, {2, 0}, {4, 2}, {runs({{2, 4}}), runs({{2, 4}}), runs({{2, 4}})}},
      {"leftwards changes nothing", 7, {"", "", ""}, {6, 0}, {3, 0}, {runs({}), runs({}), runs({})}},
      {"upwards changes nothing", 7, {"", "", ""}, {3, 2}, {5, 0}, {runs({}), runs({}), runs({})}},
      {"a row outside the mask stays",
       4 | 1,
       {"", "", ""},
       {0, 0},
       {1, 2},
       {runs({{0, 1}}), runs({}), runs({{0, 1}})}},
      {"a set cell erases",
       7,
       {runs({{0, 9}}), "", ""},
       {3, 0},
       {5, 0},
       {runs({{0, 2}, {6, 9}}), runs({}), runs({})}},
      {"a click toggles one cell", 7, {"", "", ""}, {7, 1}, {7, 1}, {runs({}), runs({{7, 7}}), runs({})}},
      {"a click outside the mask", 4, {"", "", ""}, {7, 1}, {7, 1}, {runs({}), runs({}), runs({})}},
      {"to the last cell", 7, {"", "", ""}, {45, 0}, {47, 0}, {runs({{45, 47}}), runs({}), runs({})}},
  };
  // The first cell decides for the whole drag: from a set cell it erases, from a clear one it
  // paints. With cells 0 to 9 set, dragging from 3 to 5 leaves 0-2 and 6-9.
  for (const auto& c : cases) {
    Kelm_RecordPlanDay day;
    RecordPlanCells::toDay(gridOf(c.before), day);
    m_strip.setDayPlan(&day);
    m_strip.setRecordModeAndTypes(3, c.typeMask);
    int clicks = 0;
    // The counter belongs to this round, so the connection is cut after the drag; otherwise later
    // drags would call a lambda that refers to a variable already gone.
    auto counted =
        QObject::connect(&m_strip, &CRecordPlanTimWeekDayWidget::leftClickWeekDayWidget, [&] { ++clicks; });
    drag(c.from, c.to);
    QObject::disconnect(counted);
    EXPECT_EQ(rowsOf(m_strip.cells()), c.after) << c.what;
    // The press is reported once per drag, also for drags that change no cell, such as those going
    // leftwards or starting on a row outside the mask.
    EXPECT_EQ(clicks, 1) << c.what;
  }
}

TEST_F(RecordPlanGridTest, ASeventhPeriodIsRefusedAndTheStripKeepsItsCells) {
  // An empty cell between each two set ones keeps the runs apart, which makes exactly the six
  // periods a day can hold.
  const std::array<std::string, 3> six = {runs({{0, 0}, {2, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}}), "", ""};
  Kelm_RecordPlanDay day;
  ASSERT_EQ(RecordPlanCells::toDay(gridOf(six), day), 6);
  m_strip.setDayPlan(&day);
  drag({20, 0}, {22, 0});
  EXPECT_EQ(toast(), "Section Limit");
  // The refused drag is dropped as a whole; none of the cells 20 to 22 stays painted.
  EXPECT_EQ(rowsOf(m_strip.cells()), (std::array<std::string, 3>{six[0], runs({}), runs({})}));
  // A run shared with an existing period needs none more.
  clearToast();
  // Column 2 is already set in row 0. Setting it in rows 1 and 2 too gives three equal runs, so
  // that period's type grows from 4 to 7 and the count stays at six.
  drag({2, 1}, {2, 2});
  EXPECT_EQ(toast(), QString());
  EXPECT_EQ(rowsOf(m_strip.cells())[2], runs({{2, 2}}));
  EXPECT_EQ(m_strip.getDayPlan(&day), 6);
  EXPECT_EQ(day.Periods[1].RecordType, 7);
}

TEST_F(RecordPlanGridTest, PressesOutsideTheCellsOrWithAnotherButtonAreIgnored) {
  int clicks = 0;
  QObject::connect(&m_strip, &CRecordPlanTimWeekDayWidget::leftClickWeekDayWidget, [&] { ++clicks; });
  // The three clicks are at x 3, inside the 6-pixel left margin, at y 1, above the first row of
  // cells, and with the right button on a valid cell.
  QTest::mouseClick(&m_strip, Qt::LeftButton, {}, QPoint(3, m_strip.cellCentre(0, 0).y()));
  QTest::mouseClick(&m_strip, Qt::LeftButton, {}, QPoint(100, 1));
  QTest::mouseClick(&m_strip, Qt::RightButton, {}, m_strip.cellCentre(0, 5));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(rowsOf(m_strip.cells())[0], runs({}));
}

TEST_F(RecordPlanGridTest, TheRulerAndAStripPaintTheWeekGrid) {
  QWidget week;
  auto* layout = new QVBoxLayout(&week);
  layout->setSpacing(0);
  auto* ruler = new CRecordPlanPeriodTextWidget(&week);
  // The width is 6 + 480 + 6, as for the strip, so that ruler and cells have the same 10 pixels
  // per half hour.
  ruler->setFixedSize(492, 20);
  auto* strip = new CRecordPlanTimWeekDayWidget(1, &week);
  strip->setFixedSize(492, 52);
  Kelm_RecordPlanDay day = dayOf({{4, 0, 28799}, {2, 28800, 43199}, {7, 64800, 86399}});
  strip->setDayPlan(&day);
  layout->addWidget(ruler);
  layout->addWidget(strip);
  week.show();
  const QString shot = widgettest::saveScreenshot(week);
  const QImage image(shot);
  ASSERT_FALSE(image.isNull());
  // A set cell shows its row's colour; an empty one the row background.
  const QPoint painted = strip->mapTo(&week, strip->cellCentre(0, 3));
  const QPoint empty = strip->mapTo(&week, strip->cellCentre(1, 3));
  EXPECT_EQ(image.pixelColor(painted).name(), skinColor(SkinColor::RecordRegular).name());
  EXPECT_EQ(image.pixelColor(empty).name(), skinColor(SkinColor::RecordPanWeekDaytTimeBack).name());
}

}  // namespace

// The grid page's arrangements and the enlarged view, by table: where each
// window of N sits, what is shown, and how a double click toggles one window.
#include <QGridLayout>

#include "CVideoWidget.h"
#include "CVideoWindow.h"
#include "CVideoWnd.h"
#include "GridFixture.h"
#include "GridPlacement.h"

namespace {

using gridtest::GridTest;

struct Placement {
  int count;
  QVector<GridCell> cells;
};

class PlacementTable : public ::testing::TestWithParam<Placement> {};

TEST_P(PlacementTable, EveryWindowSitsInItsCell) {
  EXPECT_EQ(GridPlacement::cells(GetParam().count), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, PlacementTable,
    ::testing::Values(
        Placement{0, {}}, Placement{1, {{0, 0, 1, 1}}},
        // Two windows stand one above the other.
        Placement{2, {{0, 0, 1, 1}, {1, 0, 1, 1}}},
        // Five: the first window is the wide strip at the bottom.
        Placement{5, {{1, 0, 1, 4}, {0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {0, 3, 1, 1}}},
        Placement{6, {{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}}},
        // Seven: two columns, one window alone in the last row.
        Placement{7,
                  {{0, 0, 1, 1},
                   {0, 1, 1, 1},
                   {1, 0, 1, 1},
                   {1, 1, 1, 1},
                   {2, 0, 1, 1},
                   {2, 1, 1, 1},
                   {3, 0, 1, 1}}},
        Placement{8,
                  {{0, 0, 3, 3},
                   {0, 3, 1, 1},
                   {1, 3, 1, 1},
                   {2, 3, 1, 1},
                   {3, 0, 1, 1},
                   {3, 1, 1, 1},
                   {3, 2, 1, 1},
                   {3, 3, 1, 1}}},
        // Thirteen: the large centre window, then row 0, the sides of rows 1 and 2, row 3.
        Placement{13,
                  {{1, 1, 2, 2},
                   {0, 0, 1, 1},
                   {0, 1, 1, 1},
                   {0, 2, 1, 1},
                   {0, 3, 1, 1},
                   {1, 0, 1, 1},
                   {1, 3, 1, 1},
                   {2, 0, 1, 1},
                   {2, 3, 1, 1},
                   {3, 0, 1, 1},
                   {3, 1, 1, 1},
                   {3, 2, 1, 1},
                   {3, 3, 1, 1}}}));

TEST(GridPlacement, TwentyAndTheSquareGrids) {
  const QVector<GridCell> twenty = GridPlacement::cells(20);
  ASSERT_EQ(twenty.size(), 20);
  EXPECT_EQ(twenty.at(0), (GridCell{0, 0, 3, 3}));
  EXPECT_EQ(twenty.at(1), (GridCell{0, 3, 3, 3}));
  EXPECT_EQ(twenty.at(2), (GridCell{3, 0, 1, 1}));
  EXPECT_EQ(twenty.at(19), (GridCell{5, 5, 1, 1}));
  // Columns are floor(sqrt(N)): 64 is 8 x 8, 15 is 3 columns of 5 rows, 24 has 4 columns.
  EXPECT_EQ(GridPlacement::cells(64).at(63), (GridCell{7, 7, 1, 1}));
  EXPECT_EQ(GridPlacement::cells(15).at(14), (GridCell{4, 2, 1, 1}));
  EXPECT_EQ(GridPlacement::cells(24).at(23), (GridCell{5, 3, 1, 1}));
  EXPECT_TRUE(GridPlacement::cells(-3).isEmpty());
}

class GridPageTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    m_grid = std::make_unique<CVideoWnd>(nullptr);
    m_grid->Init(VideoWndLive, CVideoWnd::kMaxWindows, 6);
    m_grid->resize(800, 600);
    m_grid->show();
  }
  void TearDown() override {
    m_grid.reset();
    GridTest::TearDown();
  }
  CVideoWindow* page() const { return m_grid->page(0); }
  GridCell cellOf(int index) const {
    GridCell c;
    const int at = page()->gridLayout()->indexOf(page()->window(index));
    if (at >= 0) page()->gridLayout()->getItemPosition(at, &c.row, &c.column, &c.rowSpan, &c.columnSpan);
    return c;
  }
  std::unique_ptr<CVideoWnd> m_grid;
};

TEST_F(GridPageTest, ThePageLaysOutTheShownWindowsOnly) {
  m_grid->SetShowWndNum(13);
  EXPECT_EQ(cellOf(0), (GridCell{1, 1, 2, 2}));
  EXPECT_EQ(cellOf(6), (GridCell{1, 3, 1, 1}));
  m_grid->SetShowWndNum(5);
  EXPECT_EQ(page()->windowCount(), 13);
  EXPECT_EQ(cellOf(0), (GridCell{1, 0, 1, 4}));
  for (int i = 0; i < 13; ++i) EXPECT_EQ(page()->window(i)->isVisible(), i < 5) << i;
  m_grid->SetShowWndNum(0);
  for (int i = 0; i < 13; ++i) EXPECT_FALSE(page()->window(i)->isVisible()) << i;
}

TEST_F(GridPageTest, EnlargingOneWindowAndRestoringShowsTheGridAgain) {
  m_grid->SetShowWndNum(9);
  void* third = m_grid->GetWndHandle(3);
  page()->changeShowMode(third);
  EXPECT_EQ(page()->showMode(), CVideoWindow::ShowEnlarged);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(page()->window(i)->isVisible(), i == 3) << i;
  page()->changeShowMode(third);
  EXPECT_EQ(page()->showMode(), CVideoWindow::ShowGrid);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(page()->window(i)->isVisible()) << i;

  // The same count again keeps the enlarged mode, but the layout pass shows all.
  page()->changeShowMode(third);
  m_grid->SetShowWndNum(9);
  EXPECT_EQ(page()->showMode(), CVideoWindow::ShowEnlarged);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(page()->window(i)->isVisible()) << i;

  // One shown window cannot be enlarged.
  m_grid->SetShowWndNum(1);
  EXPECT_EQ(page()->showMode(), CVideoWindow::ShowSingle);
  page()->changeShowMode(m_grid->GetWndHandle(0));
  EXPECT_EQ(page()->showMode(), CVideoWindow::ShowSingle);
}

}  // namespace

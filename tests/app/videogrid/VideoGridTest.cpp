// The grid of windows as its hosts drive it: windows only grow, silent and
// notifying activation, wrapping to the next window, handles and indexes,
// channels, the double click with the user's AutoStream setting and the
// proportion choices.
#include <QSignalSpy>
#include <QTest>
#include <set>
#include <utility>

#include "CVideoWidget.h"
#include "CVideoWindow.h"
#include "CVideoWnd.h"
#include "GridFixture.h"
#include "QSubWidget.h"
#include "ScaledBackground.h"
#include "WaitFor.h"

namespace {

class VideoGridTest : public gridtest::GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    m_grid = std::make_unique<CVideoWnd>(nullptr);
    m_grid->Init(VideoWndLive, CVideoWnd::kMaxWindows, 6);
    m_grid->resize(640, 480);
  }
  void TearDown() override {
    m_grid.reset();
    GridTest::TearDown();
  }
  CVideoWidget* window(int index) const { return m_grid->GetVideoWidget(m_grid->GetWndHandle(index)); }

  std::unique_ptr<CVideoWnd> m_grid;
};

TEST_F(VideoGridTest, WindowsOnlyGrowAndBadCountsChangeNothing) {
  EXPECT_EQ(m_grid->GetWndCount(), 1);
  EXPECT_EQ(m_grid->GetActiveWnd(), nullptr);
  EXPECT_EQ(m_grid->GetPageWndCount(0), 1);
  m_grid->SetShowWndNum(9);
  void* fifth = m_grid->GetWndHandle(5);
  m_grid->SetShowWndNum(1);
  EXPECT_EQ(m_grid->GetWndCount(), 9);
  EXPECT_EQ(m_grid->GetPageWndCount(0), 1);
  EXPECT_EQ(m_grid->GetWndHandle(5), fifth);
  m_grid->SetActiveWnd(5);  // still placed, so still accepted
  EXPECT_EQ(m_grid->GetActiveWnd(), fifth);
  for (int bad : {65, -1}) {
    m_grid->SetShowWndNum(bad);
    EXPECT_EQ(m_grid->GetPageWndCount(0), 1) << bad;
    EXPECT_EQ(m_grid->GetWndCount(), 9) << bad;
  }
  EXPECT_EQ(m_grid->GetWndHandle(9), nullptr);
  EXPECT_EQ(m_grid->GetWndHandle(-1), nullptr);
  EXPECT_EQ(m_grid->GetWndIndex(reinterpret_cast<void*>(0x10)), -1);
  EXPECT_EQ(m_grid->GetPageWndCount(1), 0);
  QPoint untouched(7, 7);
  EXPECT_EQ(m_grid->GetVideoRect(nullptr, untouched), QRect(0, 0, 0, 0));
  EXPECT_EQ(untouched, QPoint(7, 7));
}

TEST(ScaledBackgroundTest, KeepsTheRecentSizesAndScalesAnOlderOneAgain) {
  QImage source(8, 6, QImage::Format_RGB32);
  source.fill(Qt::blue);
  ScaledBackground background(source);
  const QImage first = background.at({40, 30});
  EXPECT_EQ(first.size(), QSize(40, 30));
  EXPECT_EQ(first.pixelColor(20, 15), QColor(Qt::blue));
  EXPECT_EQ(background.scalings(), 1);
  // As many newer sizes as are kept push the first one out.
  for (int i = 1; i <= int(ScaledBackground::kSizesKept); ++i) background.at({40 + i, 30});
  const int scaled = background.scalings();
  EXPECT_EQ(scaled, 1 + int(ScaledBackground::kSizesKept));
  background.at({40 + int(ScaledBackground::kSizesKept), 30});
  EXPECT_EQ(background.scalings(), scaled);
  background.at({40, 30});
  EXPECT_EQ(background.scalings(), scaled + 1);
  // Nothing to draw: no picture, or a cell of no size.
  EXPECT_TRUE(ScaledBackground().at({10, 10}).isNull());
  EXPECT_TRUE(background.at({0, 30}).isNull());
  EXPECT_EQ(background.scalings(), scaled + 1);
}

// Over a cell's colour the picture is made opaque: a transparent pixel shows
// the colour, so a cell copies the picture without blending it.
TEST(ScaledBackgroundTest, OverACellsColourThePictureIsOpaque) {
  QImage source(8, 6, QImage::Format_ARGB32);
  source.fill(Qt::transparent);
  source.setPixelColor(0, 0, Qt::red);
  ScaledBackground background(source, QColor(28, 31, 36));
  EXPECT_TRUE(background.opaque());
  const QImage made = background.at({40, 30});
  EXPECT_EQ(made.size(), QSize(40, 30));
  EXPECT_FALSE(made.hasAlphaChannel());
  EXPECT_EQ(made.pixelColor(20, 15), QColor(28, 31, 36));
  EXPECT_EQ(made.pixelColor(1, 1), QColor(Qt::red));
  EXPECT_FALSE(ScaledBackground(source).opaque());
  EXPECT_FALSE(ScaledBackground(source, QColor(0, 0, 0, 100)).opaque());
}

// Idle cells draw the grid's picture scaled once per cell size: repaints
// (a hover, a title change) scale nothing again, and a resize of the grid
// scales once for each new cell size, not once per cell and paint.
TEST_F(VideoGridTest, IdleCellsShareTheirPictureScaledOncePerSize) {
  ASSERT_FALSE(m_grid->idleBackground().isNull());
  constexpr int kShown = 4;
  m_grid->SetShowWndNum(kShown);
  m_grid->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_grid.get()));
  const auto cellSizes = [&] {
    std::set<std::pair<int, int>> sizes;
    for (int i = 0; i < kShown; ++i) sizes.insert({window(i)->cell()->width(), window(i)->cell()->height()});
    return int(sizes.size());
  };
  const auto repaintCells = [&] {
    for (int i = 0; i < kShown; ++i) window(i)->cell()->repaint();
  };
  repaintCells();
  const int settled = m_grid->idleBackground().scalings();
  EXPECT_GE(settled, cellSizes());
  for (int i = 0; i < 3; ++i) repaintCells();
  EXPECT_EQ(m_grid->idleBackground().scalings(), settled);

  const QSize before = window(0)->cell()->size();
  m_grid->resize(800, 600);
  ASSERT_TRUE(kelmtest::waitFor([&] { return window(0)->cell()->size() != before; }));
  for (int i = 0; i < 3; ++i) repaintCells();
  EXPECT_EQ(m_grid->idleBackground().scalings(), settled + cellSizes());
}

// A page growing to 64 windows makes them on the page that shows them: a
// window made elsewhere and moved there has all its styles worked out again,
// which cost a page of 64 windows more memory than the windows themselves.
TEST_F(VideoGridTest, WindowsAreMadeOnThePageThatShowsThem) {
  struct MoveCounter : QObject {
    int moves = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::ParentChange && qobject_cast<CVideoWidget*>(watched)) ++moves;
      return false;
    }
  } counter;
  qApp->installEventFilter(&counter);
  m_grid->SetShowWndNum(16);
  qApp->removeEventFilter(&counter);
  EXPECT_EQ(counter.moves, 0);
  ASSERT_EQ(m_grid->GetPageWndCount(0), 16);
  QWidget* page = window(0)->parentWidget();
  ASSERT_NE(page, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(window(i)->parentWidget(), page) << i;
}

TEST_F(VideoGridTest, AGridOfOneWindowAtMostShowsOne) {
  CVideoWnd small(nullptr);
  small.Init(VideoWndLive, 1, 6);
  small.SetShowWndNum(4);
  EXPECT_EQ(small.GetPageWndCount(0), 1);
  EXPECT_EQ(small.GetWndCount(), 1);
}

TEST_F(VideoGridTest, HostActivationIsSilentAndUserActivationNotifies) {
  m_grid->SetShowWndNum(4);
  QSignalSpy active(m_grid.get(), &CVideoWnd::activeWnd);
  QSignalSpy sound(m_grid.get(), &CVideoWnd::soundWndChanged);
  m_grid->SetActiveWnd(0);
  EXPECT_EQ(active.count(), 0);
  ASSERT_EQ(sound.count(), 1);
  EXPECT_TRUE(window(0)->isActive());

  // The same window again: nothing at all, not even the sound hand-over.
  m_grid->SetActiveWnd(m_grid->GetWndHandle(0), true);
  EXPECT_EQ(sound.count(), 1);

  // A press in window 2 activates it with notification.
  QTest::mouseClick(window(2)->cell(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(active.count(), 1);
  EXPECT_EQ(active.at(0).at(0).toInt(), 2);
  EXPECT_TRUE(window(2)->isActive());
  EXPECT_FALSE(window(0)->isActive());
  ASSERT_EQ(sound.count(), 2);
  EXPECT_EQ(sound.at(1).at(0).value<void*>(), m_grid->GetWndHandle(0));
  EXPECT_EQ(sound.at(1).at(1).value<void*>(), m_grid->GetWndHandle(2));

  m_grid->SetActiveWnd(m_grid->GetWndHandle(1), true);
  ASSERT_EQ(active.count(), 2);
  EXPECT_EQ(active.at(1).at(0).toInt(), 1);
}

TEST_F(VideoGridTest, ActiveNextWrapsAndStopsWhileEnlarged) {
  m_grid->SetShowWndNum(4);
  m_grid->SetActiveWnd(3);
  QSignalSpy active(m_grid.get(), &CVideoWnd::activeWnd);
  m_grid->ActiveNext();
  ASSERT_EQ(active.count(), 1);
  EXPECT_EQ(active.at(0).at(0).toInt(), 0);
  m_grid->page(0)->changeShowMode(m_grid->GetWndHandle(0));
  m_grid->ActiveNext();
  EXPECT_EQ(active.count(), 1);
  EXPECT_EQ(m_grid->GetActiveWndIndex(), 0);
}

TEST_F(VideoGridTest, ChannelsAreFoundOnlyInPlayingShownWindows) {
  m_grid->SetShowWndNum(4);
  const int packed = packChannel(5, 2);
  EXPECT_EQ(packed, (2 << 24) | 5);
  m_grid->SetWndChannel(m_grid->GetWndHandle(3), packed);
  EXPECT_FALSE(m_grid->IsChannelOpen(5, 2));  // not playing yet
  m_grid->SetWndStatus(m_grid->GetWndHandle(3), WndStatusVideo);
  EXPECT_TRUE(m_grid->IsChannelOpen(5, 2));
  EXPECT_FALSE(m_grid->IsChannelOpen(5, 1));
  EXPECT_FALSE(m_grid->IsChannelOpen(6, 2));
  m_grid->SetShowWndNum(1);
  EXPECT_FALSE(m_grid->IsChannelOpen(5, 2));
  EXPECT_EQ(m_grid->GetWndChannel(m_grid->GetWndHandle(3)), packed);
}

TEST_F(VideoGridTest, DoubleClickEnlargesAndAsksForAStreamOnlyWithAutoStream) {
  m_grid->SetShowWndNum(4);
  QSignalSpy stream(m_grid.get(), &CVideoWnd::sig_DoubleClickChangedStreamType);
  void* second = m_grid->GetWndHandle(1);
  m_grid->slot_dbWndClick(second);
  EXPECT_EQ(m_grid->page(0)->showMode(), CVideoWindow::ShowEnlarged);
  EXPECT_EQ(stream.count(), 0);

  setAutoStream(true);
  m_grid->slot_dbWndClick(second);
  EXPECT_EQ(m_grid->page(0)->showMode(), CVideoWindow::ShowGrid);
  ASSERT_EQ(stream.count(), 1);
  EXPECT_EQ(stream.at(0).at(0).value<void*>(), second);
  EXPECT_EQ(stream.at(0).at(1).toInt(), CVideoWindow::ShowGrid);
  m_grid->slot_dbWndClick(second);
  ASSERT_EQ(stream.count(), 2);
  EXPECT_EQ(stream.at(1).at(1).toInt(), CVideoWindow::ShowEnlarged);
}

TEST_F(VideoGridTest, ProportionChoicesSetTheCellsRatio) {
  void* first = m_grid->GetWndHandle(0);
  QSubWidget* cell = window(0)->cell();
  m_grid->slot_OnChangeProtortion(first, CVideoWnd::ProportionVideo);
  EXPECT_DOUBLE_EQ(cell->displayRatio(), 4.0 / 3.0);  // before any report
  m_grid->onRealResolutionChanged(0, 1920, 1080);
  EXPECT_DOUBLE_EQ(cell->displayRatio(), 1920.0 / 1080.0);
  m_grid->onRealResolutionChanged(0, 704, 0);  // no height: ignored
  EXPECT_DOUBLE_EQ(cell->videoRatio(), 1920.0 / 1080.0);

  struct Choice {
    int choice;
    double ratio;
  };
  for (const Choice c : {Choice{CVideoWnd::ProportionFill, 0.0}, Choice{CVideoWnd::Proportion4x3, 4.0 / 3.0},
                         Choice{CVideoWnd::Proportion16x9, 16.0 / 9.0}}) {
    m_grid->slot_OnChangeProtortion(first, c.choice);
    EXPECT_DOUBLE_EQ(cell->displayRatio(), c.ratio) << c.choice;
    EXPECT_FALSE(cell->followVideoRatio()) << c.choice;
  }
  // Later reports no longer change the picture's ratio.
  m_grid->onRealResolutionChanged(0, 704, 576);
  EXPECT_DOUBLE_EQ(cell->displayRatio(), 16.0 / 9.0);
  m_grid->slot_OnChangeProtortion(first, 9);
  EXPECT_DOUBLE_EQ(cell->displayRatio(), 16.0 / 9.0);
}

TEST_F(VideoGridTest, AudioButtonFlipsTheSoundFlagBeforeReporting) {
  m_grid->SetShowWndNum(2);
  void* hWnd = m_grid->GetWndHandle(1);
  QSignalSpy buttons(m_grid.get(), &CVideoWnd::wndBtnClicked);
  m_grid->slot_OnWndBtnClicked(hWnd, Btn_Audio);
  EXPECT_TRUE(m_grid->GetWndSound(hWnd));
  m_grid->slot_OnWndBtnClicked(hWnd, Btn_Record);
  EXPECT_TRUE(m_grid->GetWndSound(hWnd));
  ASSERT_EQ(buttons.count(), 2);
  EXPECT_EQ(buttons.at(1).at(1).value<Btn_Type_EX>(), Btn_Record);
}

}  // namespace

// The frameless dialog, the title bars and the movable frameless rectangle.
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "WidgetTestSupport.h"
#include "widgets/frames/CDialogTitle.h"
#include "widgets/frames/CDialogWidget.h"
#include "widgets/frames/CFramelessWidget.h"

namespace {

using widgettest::sendMouse;
using widgettest::WidgetTest;

// Shows real windows, sends them mouse events and compares the resulting positions, sizes and
// signals with figures worked out by hand. Two fixtures build on WidgetTest: one supplies a
// frameless window for the title bars, the other a shown parent and a limit rectangle for the
// movable widget. Most checks depend on a shown window, so the tests wait for exposure before they
// read geometry. The helper here halves the space left over on the whole screen, panels included:
// a 400 pixel dialog on a 1000 pixel screen starts 300 from its left edge.
QPoint centredOn(const QWidget& widget) {
  const QRect screen = widget.screen()->geometry();
  return {screen.x() + (screen.width() - widget.width()) / 2,
          screen.y() + (screen.height() - widget.height()) / 2};
}

TEST_F(WidgetTest, DialogFrameCentresOnEveryShowAndFloatsItsCloseButtonOverTheTitle) {
  CDialogWidget dialog(nullptr, "Remove Device");
  auto* body = new QLabel("content");
  // The content's minimum is smaller than the 400 by 260 asked for below, so it does not push the
  // dialog to another size.
  body->setMinimumSize(300, 150);
  dialog.addContentWidget(body);
  dialog.resize(400, 260);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // The close button's expected x is worked out from this width, so a different one stops the test
  // here.
  ASSERT_EQ(dialog.width(), 400);

  auto* close = dialog.findChild<QToolButton*>("SysClose");
  ASSERT_NE(close, nullptr);
  // x is 400 - 20 - 5, which leaves 5 pixels to the right of the button; y is (35 - 20) / 2
  // rounded down, the middle of the 35 pixel title.
  EXPECT_EQ(close->geometry(), QRect(375, 7, 20, 20));
  // The parent is the dialog and not the title frame, so the geometry above is in dialog
  // coordinates.
  EXPECT_EQ(close->parentWidget(), &dialog);
  EXPECT_EQ(close->toolTip(), "Close");
  EXPECT_EQ(dialog.findChild<QFrame*>("TitleFrame")->height(), 35);
  EXPECT_NE(dialog.findChild<QFrame*>("CDialogMainFrame"), nullptr);
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(dialog.pos(), centredOn(dialog));
  widgettest::saveScreenshot(dialog);

  // Moving away first gives the second show something to correct. The position is read with no
  // wait after show(), so the centring has to be done by the time show() returns.
  dialog.move(5, 5);
  dialog.hide();
  dialog.show();
  EXPECT_EQ(dialog.pos(), centredOn(dialog));  // centred again after the user moved it

  dialog.setTitle("Edit Device");
  EXPECT_EQ(dialog.title(), "Edit Device");
  // Rejected is also the result of a dialog that was never closed, so the signal count is what
  // proves that the click went through reject.
  QSignalSpy rejected(&dialog, &QDialog::rejected);
  close->click();
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(WidgetTest, DialogFrameMovesOnlyWhenTheDragIsInTheTitleStrip) {
  CDialogWidget dialog(nullptr, "Drag");
  dialog.resize(400, 300);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QPoint start = dialog.pos();
  const QPoint pressGlobal = start + QPoint(100, 10);
  // The press fixes the grip: the cursor is (100, 10) from the dialog's corner, and later moves
  // keep that distance.
  sendMouse(&dialog, QEvent::MouseButtonPress, {100, 10}, pressGlobal, Qt::LeftButton, Qt::LeftButton);

  // This move comes first, while the dialog is still at its start, so the local and global points
  // agree. It is ignored but does not end the drag, as the next move still works from the same
  // press.
  sendMouse(&dialog, QEvent::MouseMove, {120, 36}, pressGlobal + QPoint(20, 26), Qt::NoButton,
            Qt::LeftButton);
  EXPECT_EQ(dialog.pos(), start);  // y = 36 lies below the strip

  // y = 35 is the last row that counts as the strip. The new corner is the cursor less the grip:
  // start + (120, 35) - (100, 10) = start + (20, 25).
  sendMouse(&dialog, QEvent::MouseMove, {120, 35}, pressGlobal + QPoint(20, 25), Qt::NoButton,
            Qt::LeftButton);
  EXPECT_EQ(dialog.pos(), start + QPoint(20, 25));  // the offset taken at the press is kept
}

// A dialog frame used as a page's child keeps the place its parent's layout
// gives it: centring on the screen or a drag in its top strip would move it
// inside the page and leave part of the page blank.
TEST_F(WidgetTest, AnEmbeddedDialogFrameStaysWhereItsParentPutsIt) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(10, 20, 10, 10);
  auto* inner = new CDialogWidget(&page, "Inner");
  // A QDialog is a window even when it has a parent. Plain widget flags turn it into a child that
  // the layout can place, and they are set before the page is shown.
  inner->setWindowFlags(Qt::Widget);
  layout->addWidget(inner);
  page.resize(600, 400);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  QApplication::processEvents();
  // The margins leave 600 - 10 - 10 = 580 across and 400 - 20 - 10 = 370 down.
  const QRect placed(10, 20, 580, 370);
  EXPECT_EQ(inner->geometry(), placed);

  inner->hide();
  inner->show();
  EXPECT_EQ(inner->geometry(), placed);
  // The drag stays between y 10 and y 20, where a top-level dialog would follow it, so it is the
  // embedding that holds the frame still.
  const QPoint pressGlobal = inner->mapToGlobal(QPoint(100, 10));
  sendMouse(inner, QEvent::MouseButtonPress, {100, 10}, pressGlobal, Qt::LeftButton, Qt::LeftButton);
  sendMouse(inner, QEvent::MouseMove, {130, 20}, pressGlobal + QPoint(30, 10), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(inner->geometry(), placed);
  widgettest::saveScreenshot(page);
}

// Gives each test its own window. A title made with new belongs to that window; one on the stack
// is destroyed at the end of the test body, before the window.
class TitleBarTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // With no system frame around it, the window's pos() and the corner of its geometry() are the
    // same point, which the drag checks rely on.
    m_window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_window.setGeometry(100, 100, 300, 200);
  }
  QWidget m_window;
};

TEST_F(TitleBarTest, DialogTitleTakesThePopUpLookUnderBothNames) {
  m_window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
  // The window is already visible, so this child stays hidden until its own show() below.
  CDialogTitle title(&m_window);
  title.setFixedHeight(40);
  title.setDialogLook("/skins/x");
  EXPECT_EQ(title.objectName(), "DlgTitleBar");
  EXPECT_EQ(title.skinFolder(), "/skins/x");
  title.setDialogTitle("/skins/y");
  EXPECT_EQ(title.skinFolder(), "/skins/y");
  title.setTextColor(Qt::red);
  title.setTitle("Alarm Preview");
  EXPECT_EQ(m_window.windowTitle(), "Alarm Preview");
  title.resize(300, 40);
  title.show();  // the buttons are placed by the (pending) resize event

  auto* close = title.findChild<QToolButton*>("SysClose");
  auto* max = title.findChild<QToolButton*>("SysMax");
  auto* min = title.findChild<QToolButton*>("SysMin");
  ASSERT_TRUE(close && max && min);
  EXPECT_TRUE(min->isHidden());
  EXPECT_TRUE(max->isCheckable());
  // For a 300 by 40 title, x is 300 - 20 - 5 and y is (40 - 20) / 2. Each further button sits 22
  // pixels to the left, its 20 pixels and a gap of 2: 275, 253, 231. The hidden minimise button is
  // still given its place.
  EXPECT_EQ(close->geometry(), QRect(275, 10, 20, 20));
  EXPECT_EQ(max->pos(), QPoint(253, 10));
  EXPECT_EQ(min->pos(), QPoint(231, 10));
  EXPECT_EQ(max->toolTip(), "Max");
}

TEST_F(TitleBarTest, DoubleClickMaximisesToTheWorkAreaAndADragRestoresFirst) {
  auto* title = new CDialogTitle(&m_window);
  title->setDialogTitle(skinPath());
  title->setGeometry(0, 0, 300, 40);
  m_window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
  const QRect normal = m_window.geometry();
  QSignalSpy maximum(title, &CDialogTitle::maximumSignal);

  QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(50, 20));
  // The work area leaves out panels and docks, unlike the full screen that the dialog is centred
  // on.
  EXPECT_EQ(m_window.geometry(), m_window.screen()->availableGeometry());
  EXPECT_TRUE(title->isMaximised());
  EXPECT_TRUE(title->findChild<QToolButton*>("SysMax")->isChecked());
  EXPECT_EQ(title->findChild<QToolButton*>("SysMax")->toolTip(), "Normal");
  ASSERT_EQ(maximum.count(), 1);
  EXPECT_TRUE(maximum.at(0).at(0).toBool());

  // Dragging the maximised window restores its normal size, then follows the cursor.
  const QPoint pressWindow = m_window.pos();
  // This point is not the global place of (50, 20). The window's travel comes from the difference
  // between global points, so just the step of (10, 10) matters.
  const QPoint pressGlobal(400, 20);
  sendMouse(title, QEvent::MouseButtonPress, {50, 20}, pressGlobal, Qt::LeftButton, Qt::LeftButton);
  sendMouse(title, QEvent::MouseMove, {60, 30}, pressGlobal + QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
  EXPECT_FALSE(title->isMaximised());
  EXPECT_EQ(m_window.size(), normal.size());
  // The size goes back to the one before maximising but the position does not: the window
  // continues from its maximised corner, moved by the drag.
  EXPECT_EQ(m_window.pos(), pressWindow + QPoint(10, 10));
  sendMouse(title, QEvent::MouseButtonRelease, {60, 30}, pressGlobal + QPoint(10, 10), Qt::LeftButton,
            Qt::NoButton);
}

TEST_F(TitleBarTest, CloseOnlyHidesTheWindowAndAWindowFrameHidesTheButtons) {
  auto* title = new CDialogTitle(&m_window);
  m_window.show();
  QSignalSpy closed(title, &CDialogTitle::closed);
  title->findChild<QToolButton*>("SysClose")->click();
  // The window is a member of the fixture and is hidden, not deleted, so the title and its spy can
  // still be used here.
  EXPECT_FALSE(m_window.isVisible());
  EXPECT_EQ(closed.count(), 1);

  // The flag is set before the second title is built. Its window is never shown, so isVisible()
  // would be false in any case; isHidden() tells that the buttons were hidden explicitly.
  m_environment.frame = true;
  QWidget framed;
  CDialogTitle plain(&framed);
  for (const char* name : {"SysMin", "SysMax", "SysClose"})
    EXPECT_TRUE(plain.findChild<QToolButton*>(name)->isHidden()) << name;
}

class FramelessTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    m_parent.resize(400, 300);
    m_parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_parent));
  }

  static void drag(CFramelessWidget& widget, QPoint local, QPoint delta) {
    widgettest::dragBy(widget, local, delta);
  }

  QWidget m_parent;
  // In the parent's coordinates. QRect counts the last pixel as inside, so right() is 309 and
  // bottom() is 209.
  const QRect m_limit{10, 10, 300, 200};
};

TEST_F(FramelessTest, HitTestNamesTheRegionsAndTheirCursors) {
  CFramelessWidget widget(m_limit, &m_parent, false);
  EXPECT_EQ(widget.geometry(), QRect(10, 10, 100, 100));
  struct Case {
    QPoint point;
    CFramelessWidget::Region region;
    Qt::CursorShape cursor;
  };
  // Points on a 100 by 100 widget. The top-left corner has no resize region of its own and counts
  // as body, while the other three corners resize.
  const Case cases[] = {
      {{50, 50}, CFramelessWidget::Body, Qt::SizeAllCursor},
      {{1, 1}, CFramelessWidget::Body, Qt::SizeAllCursor},
      {{2, 50}, CFramelessWidget::Left, Qt::SizeHorCursor},
      {{98, 50}, CFramelessWidget::Right, Qt::SizeHorCursor},
      {{50, 1}, CFramelessWidget::Top, Qt::SizeVerCursor},
      {{50, 99}, CFramelessWidget::Bottom, Qt::SizeVerCursor},
      {{99, 99}, CFramelessWidget::BottomRight, Qt::SizeFDiagCursor},
      {{1, 99}, CFramelessWidget::BottomLeft, Qt::SizeBDiagCursor},
      {{99, 1}, CFramelessWidget::TopRight, Qt::SizeBDiagCursor},
  };
  for (const Case& c : cases) {
    // None of the cases expects an arrow, so a hit test that left the cursor unset would fail.
    Qt::CursorShape cursor = Qt::ArrowCursor;
    EXPECT_EQ(widget.hitTest(c.point, &cursor), c.region) << c.point.x() << "," << c.point.y();
    EXPECT_EQ(cursor, c.cursor) << c.point.x() << "," << c.point.y();
  }
}

TEST_F(FramelessTest, DraggingStopsAtTheLimitAndResizingKeepsTwentyFivePixels) {
  CFramelessWidget widget(m_limit, &m_parent, true);
  widget.show();
  drag(widget, {50, 50}, {500, 500});
  // Position plus size may reach right() and bottom() at most: 309 - 100 = 209 across and 209 -
  // 100 = 109 down.
  EXPECT_EQ(widget.pos(), QPoint(m_limit.right() - 100, m_limit.bottom() - 100));
  drag(widget, {50, 50}, {-900, -900});
  EXPECT_EQ(widget.pos(), m_limit.topLeft());

  drag(widget, {98, 50}, {-300, 0});  // the right edge, far to the left
  EXPECT_EQ(widget.width(), CFramelessWidget::kMinimumSide);
  // x = 12 is the middle of the 25 pixels left, clear of both bottom corners; y = 98 is on the
  // bottom edge of a height of 100.
  drag(widget, {12, 98}, {0, 40});  // the bottom edge, down
  EXPECT_EQ(widget.height(), 140);
  // The grip has moved down with the edge, to 138 of 140. The height then stops at 209 - 10 = 199.
  drag(widget, {12, 138}, {0, 900});
  EXPECT_EQ(widget.geometry().top() + widget.height(), m_limit.bottom());

  drag(widget, {1, 1}, {5, 5});                               // the top-left corner moves the widget
  EXPECT_EQ(widget.pos(), m_limit.topLeft() + QPoint(5, 0));  // full height: it can only go across
  EXPECT_EQ(widget.width(), CFramelessWidget::kMinimumSide);
  widgettest::saveScreenshot(m_parent);
}

}  // namespace

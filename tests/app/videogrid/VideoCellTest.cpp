// The video cell as an operator meets it: PTZ by pointer, the digital-zoom
// rubber band, fisheye gestures, the surface's layout by status and ratio,
// floating, and the cell's own signals.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "CMonitorWidget.h"
#include "CVRToolWidget.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CWndTitleBar.h"
#include "QSubWidget.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "widgets/Skin.h"
#include "widgets/layouts/CPageStack.h"

namespace {

using kelmtest::waitFor;
using widgettest::sendMouse;
using widgettest::WidgetTest;

using Command = std::pair<int, int>;  // (direction, 0 start / 1 stop)

class VideoCellTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    m_cell.resize(400, 300);
    m_cell.show();
    ASSERT_TRUE(waitFor([&] { return m_cell.width() == 400 && m_cell.height() == 300; }));
  }

  void press(QPoint p) {
    sendMouse(&m_cell, QEvent::MouseButtonPress, p, m_cell.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton);
  }
  void move(QPoint p, bool held = true) {
    sendMouse(&m_cell, QEvent::MouseMove, p, m_cell.mapToGlobal(p), Qt::NoButton,
              held ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton));
  }
  void release(QPoint p) {
    sendMouse(&m_cell, QEvent::MouseButtonRelease, p, m_cell.mapToGlobal(p), Qt::LeftButton, Qt::NoButton);
  }

  std::vector<Command> ptzCommands(const QSignalSpy& spy) const {
    std::vector<Command> out;
    for (const QList<QVariant>& args : spy) out.emplace_back(args[0].toInt(), args[1].toInt());
    return out;
  }

  QSubWidget m_cell{nullptr, 0, false};
};

TEST(PtzDirectionTest, SectorsOfAnEighthOfPiAroundEachAxis) {
  struct Case {
    int dx, dy, direction;
  };
  const Case cases[] = {
      {100, 20, 4},
      {100, 100, 8},
      {10, 140, 2},
      {-100, 20, 3},
      {-100, 100, 6},
      {-100, -100, 5},
      {100, -100, 7},
      {10, -140, 1},
      {0, 5, 2},
      {0, -5, 1},
      {5, 0, 4},
      {-5, 0, 3},
      // On the sector bounds: tan(pi/8) = 0.414, tan(3 pi/8) = 2.414.
      {100, 41, 4},
      {100, 42, 8},
      {100, 241, 8},
      {100, 242, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QSubWidget::ptzDirectionOf(c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
}

// A page of 64 cells: the picture overlay, which few cells ever show, is made
// when first asked for, a third of the cell under the bar, and follows resizes.
TEST_F(VideoCellTest, PictureOverlayIsMadeWhenFirstAskedFor) {
  EXPECT_EQ(m_cell.findChild<QWidget*>(QStringLiteral("PictureOverlay")), nullptr);
  CVideoFrame* overlay = m_cell.overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(m_cell.overlay(), overlay);
  EXPECT_EQ(m_cell.findChildren<QWidget*>(QStringLiteral("PictureOverlay")).size(), 1);
  EXPECT_EQ(overlay->mode(), int(CVideoFrame::PictureMode));
  EXPECT_TRUE(overlay->isHidden());
  EXPECT_EQ(overlay->geometry(), QRect(0, QSubWidget::kBarHeight, 400 / 3, 300 / 3));
  m_cell.resize(600, 450);
  ASSERT_TRUE(waitFor([&] { return m_cell.width() == 600; }));
  EXPECT_EQ(overlay->size(), QSize(200, 150));
}

TEST_F(VideoCellTest, PtzPointerInA400By300Cell) {
  m_cell.SetMouseMode(MousePtz);
  QSignalSpy ptz(&m_cell, &QSubWidget::sig_sendPtzCommand);
  // The centre zone is |dx| <= 40, |dy| <= 30 around (200, 150).
  const struct {
    QPoint at;
    int direction;
  } cases[] = {{{300, 170}, 4}, {{300, 250}, 8}, {{210, 290}, 2},
               {{240, 180}, 0}, {{100, 50}, 5},  {{60, 160}, 3}};
  for (const auto& c : cases) {
    ptz.clear();
    move(c.at, false);
    press(c.at);
    release(c.at);
    EXPECT_EQ(ptzCommands(ptz), (std::vector<Command>{{c.direction, 0}, {c.direction, 1}}))
        << c.at.x() << "," << c.at.y();
  }
}

TEST_F(VideoCellTest, PtzPressedPointerStopsOneDirectionBeforeStartingTheNext) {
  m_cell.SetMouseMode(MousePtz);
  QSignalSpy ptz(&m_cell, &QSubWidget::sig_sendPtzCommand);
  move({200, 20}, false);  // up
  press({200, 20});
  move({350, 150});  // right
  move({205, 150});  // centre zone: stop, start nothing
  move({-5, 150});   // outside: a stop on every move
  move({-6, 150});
  EXPECT_EQ(ptzCommands(ptz), (std::vector<Command>{{1, 0}, {1, 1}, {4, 0}, {4, 1}, {0, 1}, {0, 1}}));
  release({-6, 150});
}

TEST_F(VideoCellTest, RubberBandIsReportedWhileHeldAndEndsInOneSelection) {
  m_cell.SetMouseMode(MouseRegion);
  QSignalSpy band(&m_cell, &QSubWidget::sig_RectanglePoint);
  QSignalSpy region(&m_cell, &QSubWidget::sig_selectRegion);
  const QPoint surfaceTop = m_cell.surface()->pos();
  ASSERT_EQ(surfaceTop, QPoint(0, QSubWidget::kBarHeight));
  press({50, 60});
  move({150, 160});
  ASSERT_TRUE(waitFor([&] { return band.size() >= 2; }));
  EXPECT_EQ(band[0][0].value<void*>(), m_cell.handle());
  EXPECT_EQ(band[0][1].toPoint(), QPoint(50, 40));
  EXPECT_EQ(band[0][2].toPoint(), QPoint(150, 140));
  // Dragged past the edge, the end stops at the cell's edge.
  move({900, 160});
  release({900, 160});
  ASSERT_EQ(region.size(), 1);
  EXPECT_EQ(region[0][0].value<void*>(), m_cell.handle());
  EXPECT_EQ(region[0][1].toPoint(), QPoint(50, 40));
  EXPECT_EQ(region[0][2].toPoint(), QPoint(400, 140));
  EXPECT_EQ(region[0][3].toInt(), 400);
  EXPECT_EQ(region[0][4].toInt(), 280);
  // Last, a rectangle of no size.
  const QList<QVariant> last = band.last();
  EXPECT_EQ(last[1].toPoint(), last[2].toPoint());
  // The band stops with the release.
  const qsizetype reported = band.size();
  QCoreApplication::processEvents();
  EXPECT_EQ(band.size(), reported);
}

TEST_F(VideoCellTest, SelectionsThatAreNoSelectionReportNothing) {
  m_cell.SetMouseMode(MouseRegion);
  QSignalSpy band(&m_cell, &QSubWidget::sig_RectanglePoint);
  QSignalSpy region(&m_cell, &QSubWidget::sig_selectRegion);
  const struct {
    const char* name;
    QPoint from, to;
    bool moved;
  } cases[] = {
      {"released where pressed", {50, 60}, {50, 60}, false},
      {"four by four", {50, 60}, {54, 64}, true},
      {"started on the title bar", {50, 10}, {150, 160}, true},
  };
  for (const auto& c : cases) {
    band.clear();
    press(c.from);
    if (c.moved) move(c.to);
    release(c.to);
    EXPECT_EQ(region.size(), 0) << c.name;
    for (const QList<QVariant>& args : band) EXPECT_NE(args[1].toPoint(), args[2].toPoint()) << c.name;
  }
}

// A surface of no height (the cell is no taller than its title bar) has no
// picture to select in: its receivers would divide by zero.
TEST_F(VideoCellTest, SelectionOnASurfaceOfNoHeightIsIgnored) {
  m_cell.resize(400, QSubWidget::kBarHeight);
  ASSERT_TRUE(waitFor([&] { return m_cell.surface()->height() == 0; }));
  m_cell.SetMouseMode(MouseRegion);
  QSignalSpy region(&m_cell, &QSubWidget::sig_selectRegion);
  press({10, QSubWidget::kBarHeight});
  move({200, QSubWidget::kBarHeight});
  release({200, QSubWidget::kBarHeight});
  EXPECT_EQ(region.size(), 0);
}

TEST_F(VideoCellTest, NormalModeStartsAWindowDragOnEveryFarEnoughMove) {
  QSignalSpy drag(&m_cell, &QSubWidget::sig_startDrag);
  QSignalSpy activated(&m_cell, &QSubWidget::action);
  QSignalSpy right(&m_cell, &QSubWidget::sig_rightBtnClick);
  press({100, 100});
  EXPECT_EQ(activated.size(), 1);
  move({101, 100});
  EXPECT_EQ(drag.size(), 0);
  move({140, 100});
  move({150, 100});
  EXPECT_EQ(drag.size(), 2);
  release({150, 100});
  // A right press only reports itself.
  sendMouse(&m_cell, QEvent::MouseButtonPress, {10, 50}, m_cell.mapToGlobal(QPoint(10, 50)), Qt::RightButton,
            Qt::RightButton);
  EXPECT_EQ(right.size(), 1);
  EXPECT_EQ(activated.size(), 1);
  move({150, 100}, false);
  EXPECT_EQ(drag.size(), 2);
}

TEST_F(VideoCellTest, FisheyeGesturesAreRelativeToTheSurface) {
  QSignalSpy gestures(m_cell.surface(), &CVideoFrame::sig_vrMouseEventType);
  // Without a fisheye stream the wheel does nothing (and goes no further).
  QWheelEvent wheel(QPointF(100, 100), m_cell.mapToGlobal(QPointF(100, 100)), {}, {0, 120}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&m_cell, &wheel);
  EXPECT_TRUE(wheel.isAccepted());
  EXPECT_EQ(gestures.size(), 0);

  emit m_cell.surface()->sig_setVRFishType(1, 0, 0);
  ASSERT_EQ(m_cell.fishType(), 1);
  press({100, 120});
  move({130, 140});
  release({130, 140});
  QCoreApplication::sendEvent(&m_cell, &wheel);
  ASSERT_EQ(gestures.size(), 5);
  const auto gesture = [&](int i) {
    return std::vector<int>{gestures[i][0].toInt(), gestures[i][1].toInt(), gestures[i][2].toInt(),
                            gestures[i][3].toInt()};
  };
  EXPECT_EQ(gesture(0), (std::vector<int>{0, 100, 100, 0}));
  EXPECT_EQ(gesture(1), (std::vector<int>{2, 130, 120, 0}));
  EXPECT_EQ(gesture(2)[0], 3);
  EXPECT_EQ(gesture(2)[1], 30);
  EXPECT_EQ(gesture(2)[2], 20);
  EXPECT_GE(gesture(2)[3], 0);
  EXPECT_EQ(gesture(3), (std::vector<int>{1, 130, 120, 0}));
  EXPECT_EQ(gesture(4), (std::vector<int>{4, 100, 80, 120}));
}

TEST_F(VideoCellTest, FisheyeReportBuildsTheButtonAndPanelAndTypeZeroRemovesThem) {
  QSignalSpy chosen(m_cell.surface(), &CVideoFrame::sig_setVRMountAndShapeType);
  emit m_cell.surface()->sig_setVRFishType(3, 4, 7);
  ASSERT_NE(m_cell.vrButton(), nullptr);
  ASSERT_NE(m_cell.vrPanel(), nullptr);
  EXPECT_EQ(m_cell.vrButton()->objectName(), QStringLiteral("VRTool"));
  EXPECT_FALSE(m_cell.vrPanel()->isVisible());
  // The button sits at the picture's bottom-left corner.
  const QRect picture = m_cell.surface()->geometry();
  EXPECT_EQ(m_cell.vrButton()->geometry().bottomLeft(), picture.bottomLeft());
  m_cell.vrButton()->click();
  EXPECT_TRUE(m_cell.vrPanel()->isVisible());
  m_cell.vrPanel()->shapeButton(4 * 11 + 10)->click();
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0][0].toInt(), 4);
  EXPECT_EQ(chosen[0][1].toInt(), 10);
  // A later report of the same type only moves the checks.
  emit m_cell.surface()->sig_setVRFishType(3, 4, 3);
  EXPECT_TRUE(m_cell.vrPanel()->shapeButton(4 * 11 + 3)->isChecked());
  emit m_cell.surface()->sig_setVRFishType(0, 0, 0);
  EXPECT_EQ(m_cell.vrButton(), nullptr);
  EXPECT_EQ(m_cell.vrPanel(), nullptr);
  EXPECT_EQ(m_cell.fishType(), 0);
}

TEST_F(VideoCellTest, SurfaceLayoutFollowsStatusAndRatio) {
  const struct {
    const char* name;
    int status;
    bool keep;
    double ratio;
    QRect expected;
  } cases[] = {
      {"fill below the bar", WndStatusVideo, false, 0.0, {0, 20, 400, 280}},
      {"keep without a ratio", WndStatusVideo, true, 0.0, {0, 20, 400, 280}},
      {"4:3 pillar-boxed", WndStatusVideo, true, 4.0 / 3.0, {13, 20, 373, 280}},
      {"16:9 letter-boxed, the bar cuts its top", WndStatusVideo, true, 16.0 / 9.0, {0, 57, 400, 205}},
      {"functions hidden: the whole cell", WndStatusHidden, false, 0.0, {0, 0, 400, 300}},
      {"functions hidden, 16:9", WndStatusHidden, true, 16.0 / 9.0, {0, 37, 400, 225}},
      {"idle", WndStatusIdle, false, 0.0, {0, 20, 400, 280}},
  };
  for (const auto& c : cases) {
    m_cell.SetWndStatus(c.status);
    m_cell.SetKeepProportion(c.keep);
    m_cell.SetDisplayRatio(c.ratio);
    EXPECT_EQ(m_cell.surface()->geometry(), c.expected) << c.name;
    EXPECT_EQ(m_cell.IsPlaying(), c.status != WndStatusIdle) << c.name;
  }
  // Picture playback after video: the surface keeps its place until the next resize.
  m_cell.SetKeepProportion(false);
  m_cell.SetWndStatus(WndStatusVideo);
  const QRect before = m_cell.surface()->geometry();
  m_cell.SetWndStatus(WndStatusPicture);
  EXPECT_EQ(m_cell.surface()->geometry(), before);
  EXPECT_EQ(m_cell.surface()->mode(), int(CVideoFrame::PictureMode));
  EXPECT_FALSE(m_cell.bar()->isVisible());
}

TEST_F(VideoCellTest, FollowingTheVideoRatio) {
  m_cell.SetKeepProportion(true);
  m_cell.SetFollowVideoRatio(true);
  EXPECT_DOUBLE_EQ(m_cell.displayRatio(), 4.0 / 3.0);
  m_cell.SetVideoRatio(16.0 / 9.0);
  EXPECT_DOUBLE_EQ(m_cell.displayRatio(), 16.0 / 9.0);
  m_cell.SetFollowVideoRatio(false);
  m_cell.SetVideoRatio(1.0);
  EXPECT_DOUBLE_EQ(m_cell.displayRatio(), 16.0 / 9.0);
  EXPECT_DOUBLE_EQ(m_cell.videoRatio(), 1.0);
  EXPECT_EQ(m_cell.heightForWidth(400), 300);
}

TEST_F(VideoCellTest, TitleBarAndPictureShowOnlyWhileOccupied) {
  // Idle, the cell's own picture and message show through the surface; while
  // it plays, the surface covers the cell (black: no stream has come yet).
  CVideoFrame* surface = m_cell.surface();
  const auto surfaceMiddle = [&] { return m_cell.grab().toImage().pixelColor(surface->geometry().center()); };
  const QColor black(Qt::black);
  EXPECT_FALSE(m_cell.bar()->isVisible());
  EXPECT_FALSE(surface->showsVideo());
  EXPECT_FALSE(surface->testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_NE(surfaceMiddle(), black);
  m_cell.SetWndStatus(WndStatusVideo);
  EXPECT_TRUE(m_cell.bar()->isVisible());
  EXPECT_TRUE(surface->showsVideo());
  EXPECT_EQ(surfaceMiddle(), black);
  m_cell.setActive(true, false);
  EXPECT_EQ(m_cell.children().last(), m_cell.bar());
  m_cell.SetWndStatus(WndStatusIdle);
  EXPECT_FALSE(m_cell.bar()->isVisible());
  EXPECT_FALSE(surface->showsVideo());
  EXPECT_NE(surfaceMiddle(), black);
}

// A message shows on the idle cell itself; over a playing picture, which
// covers the cell, it shows on a strip along the cell's foot, and only then.
TEST_F(VideoCellTest, AMessageOverAPlayingPictureShowsOnAStrip) {
  auto stripShown = [&] { return m_cell.messageStrip() && m_cell.messageStrip()->isVisible(); };
  m_cell.SetMessageText(QStringLiteral("Offline"));
  EXPECT_FALSE(stripShown()) << "idle: the cell paints it";
  m_cell.SetWndStatus(WndStatusVideo);
  ASSERT_TRUE(stripShown());
  EXPECT_EQ(m_cell.messageStrip()->text(), QStringLiteral("Offline"));
  m_cell.SetMessageText(QStringLiteral("Open Talk Failed: no microphone"));
  EXPECT_EQ(m_cell.messageStrip()->text(), QStringLiteral("Open Talk Failed: no microphone"));
  const QRect strip = m_cell.messageStrip()->geometry();
  EXPECT_EQ(strip.bottom(), m_cell.height() - 1);
  EXPECT_EQ(strip.width(), m_cell.width());
  EXPECT_LT(strip.height(), m_cell.height() / 2) << "the picture stays in view";
  EXPECT_TRUE(m_cell.messageStrip()->testAttribute(Qt::WA_TransparentForMouseEvents));
  widgettest::saveScreenshot(m_cell);
  m_cell.resize(200, 150);
  ASSERT_TRUE(waitFor([&] { return m_cell.width() == 200; }));
  EXPECT_EQ(m_cell.messageStrip()->geometry().bottom(), 149) << "it follows the cell's size";
  EXPECT_EQ(m_cell.messageStrip()->width(), 200);
  m_cell.SetMessageText(QString());
  EXPECT_FALSE(stripShown());
  m_cell.SetMessageText(QStringLiteral("Offline"));
  m_cell.SetWndStatus(WndStatusIdle);
  EXPECT_FALSE(stripShown());
}

// The cell paints its dark itself instead of filling its background: nothing
// of what lies behind it shows, idle or through the see-through title bar.
TEST_F(VideoCellTest, NothingBehindTheCellShowsIdleOrThroughTheTitleBar) {
  const QColor dark(28, 31, 36);
  const auto cellPixel = [](const QColor& behind, int status, QPoint at) {
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, behind);
    window.setPalette(palette);
    window.resize(400, 300);
    auto* cell = new QSubWidget(&window, 1, false);
    cell->resize(400, 300);
    // As a window sizes it: the width of the cell.
    cell->bar()->setFixedSize(400, cell->bar()->height());
    cell->bar()->setBackground(QColor(0, 0, 0, 128));
    cell->SetWndStatus(status);
    window.show();
    return window.grab().toImage().pixelColor(at);
  };
  const QPoint middle(200, 150), underTheBar(200, 10);
  EXPECT_EQ(cellPixel(Qt::red, WndStatusIdle, middle), dark);
  EXPECT_EQ(cellPixel(Qt::blue, WndStatusIdle, middle), dark);
  const QColor barRed = cellPixel(Qt::red, WndStatusVideo, underTheBar);
  EXPECT_EQ(barRed, cellPixel(Qt::blue, WndStatusVideo, underTheBar));
  // Half of the cell's dark through the half see-through bar.
  EXPECT_NEAR(barRed.red(), dark.red() / 2, 1);
  EXPECT_NEAR(barRed.green(), dark.green() / 2, 1);
  EXPECT_NEAR(barRed.blue(), dark.blue() / 2, 1);
}

// The bar knows what lies beneath it exactly while the cell plays without
// words: only then is the strip above the picture the cell's plain fill.
TEST_F(VideoCellTest, TheTitleBarLiesOverThePlainFillOnlyWhilePlayingWithoutWords) {
  struct Case {
    int status;
    const char* message;
    bool plain;
  };
  for (const Case c : {Case{WndStatusIdle, "", false}, Case{WndStatusVideo, "", true},
                       Case{WndStatusVideo, "Disconnected", false}, Case{WndStatusVideo, "", true},
                       Case{WndStatusHidden, "", false}, Case{WndStatusPicture, "", false},
                       Case{WndStatusIdle, "Unbinding Channel", false}}) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " message '" << c.message << "'");
    m_cell.SetWndStatus(c.status);
    m_cell.SetMessageText(QString::fromLatin1(c.message));
    EXPECT_EQ(m_cell.bar()->underlay(), c.plain ? QSubWidget::idleBack() : QColor());
    EXPECT_EQ(m_cell.bar()->testAttribute(Qt::WA_OpaquePaintEvent), c.plain);
  }
}

// A playing live window's bar over the cell's plain fill shows a kept picture
// of itself: the screen holds, pixel for pixel, what the bar drawn over the
// cell's fill at every paint holds, whatever the bar shows, and the cell
// paints nothing under the bar.
TEST_F(VideoCellTest, AKeptTitleBarShowsThePixelsOfOneDrawnOverTheCell) {
  struct Window {
    QWidget top;
    CMonitorWidget* live = nullptr;
    Window() {
      top.resize(320, 120);
      auto* layout = new QVBoxLayout(&top);
      layout->setContentsMargins(0, 0, 0, 0);
      live = new CMonitorWidget(&top, 0, 6);
      layout->addWidget(live);
      live->SetTitle(QStringLiteral("Simulated recorder 5_CH05"), 5);
      live->cell()->SetWndStatus(WndStatusVideo);
    }
    QImage barOnScreen() {
      CWndTitleBar* bar = live->bar();
      const QRect place(bar->mapTo(&top, QPoint(0, 0)), bar->size());
      return top.screen()->grabWindow(top.winId()).toImage().copy(place);
    }
  };
  Window kept, drawn;
  drawn.live->bar()->setUnderlay(QColor());  // drawn over the cell at every paint
  ASSERT_TRUE(widgettest::showActive(kept.top));
  ASSERT_TRUE(widgettest::showActive(drawn.top));
  ASSERT_TRUE(kept.live->bar()->isVisible());
  ASSERT_TRUE(kept.live->bar()->testAttribute(Qt::WA_OpaquePaintEvent));
  ASSERT_FALSE(drawn.live->bar()->testAttribute(Qt::WA_OpaquePaintEvent));

  const auto hover = [](Window& w, const char* button) {
    CWndTitleBar* bar = w.live->bar();
    QAction* action = nullptr;
    for (QAction* a : bar->buttons())
      if (a->objectName() == QLatin1String(button)) action = a;
    ASSERT_NE(action, nullptr);
    const QPoint at = bar->buttonRect(action).center();
    sendMouse(bar, QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton);
  };
  struct Case {
    const char* what;
    std::function<void(Window&)> act;
  };
  const std::vector<Case> cases = {
      {"title", [](Window&) {}},
      {"info text", [](Window& w) { w.live->bar()->setInfo(QStringLiteral("2.05Mb/s")); }},
      {"recording", [](Window& w) { w.live->slot_setBtnCheck(Btn_Record, true); }},
      {"pointer over snapshot", [&](Window& w) { hover(w, "Snapshot_Btn"); }},
      {"narrower", [](Window& w) { w.top.resize(190, 120); }},
      {"another title", [](Window& w) { w.live->SetTitle(QStringLiteral("Gate_CH12"), 5); }},
      {"opaque background", [](Window& w) { w.live->bar()->setBackground(QColor(40, 44, 52)); }},
  };
  QImage before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act(kept);
    c.act(drawn);
    QImage shown;
    EXPECT_TRUE(waitFor([&] {
      shown = kept.barOnScreen();
      return !shown.isNull() && shown != before && shown == drawn.barOnScreen();
    })) << widgettest::differingPixels(shown, drawn.barOnScreen())
        << " pixels differ";
    before = shown;
  }
  widgettest::saveScreenshot(kept.top);

  // The cell repainted paints nothing under a kept bar, and under a drawn one.
  struct Painted : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
  };
  for (Window* w : {&kept, &drawn}) {
    Painted painted;
    w->live->cell()->installEventFilter(&painted);
    w->live->cell()->update();
    EXPECT_TRUE(waitFor([&] { return !painted.region.isEmpty(); }));
    EXPECT_EQ(painted.region.intersects(w->live->bar()->geometry()), w == &drawn);
  }
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A window whose page stack holds a page of cells in a grid over gaps of
// one colour, and (once the cells are in) another page of another colour.
struct TwoPages {
  static QColor gaps() { return QColor(0, 0, 200); }
  static QColor other() { return QColor(255, 0, 0); }
  static QWidget* filled(const QColor& colour) {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, colour);
    page->setPalette(palette);
    return page;
  }
  TwoPages() {
    window.resize(420, 320);
    auto* windowLayout = new QVBoxLayout(&window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    stack = new CPageStack(&window);
    windowLayout->addWidget(stack);
    cells = filled(gaps());
    grid = new QGridLayout(cells);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
  }
  // Adds the cells' page and then the other one: the other page.
  QWidget* addOther() {
    QWidget* elsewhere = filled(other());
    stack->addPage(cells);
    stack->addPage(elsewhere);
    return elsewhere;
  }

  QWidget window;
  CPageStack* stack = nullptr;
  QWidget* cells = nullptr;
  QGridLayout* grid = nullptr;
};

// The cells paint every pixel of themselves, so Qt paints nothing beneath
// them: a page of cells shown again by the page stack paints each cell once,
// and the screen shows the cells and the page's own gaps, nothing of the page
// shown before.
TEST_F(VideoCellTest, APageShownAgainPaintsEachCellOnceAndKeepsNothingOfTheOtherPage) {
  TwoPages pages;
  QWidget& window = pages.window;
  CPageStack* stack = pages.stack;
  QWidget* cells = pages.cells;
  QGridLayout* grid = pages.grid;
  const QColor gaps = TwoPages::gaps(), other = TwoPages::other();
  std::vector<QSubWidget*> subs;
  std::vector<std::unique_ptr<PaintCounter>> counters;
  for (int i = 0; i < 4; ++i) {
    subs.push_back(new QSubWidget(cells, i, false));
    grid->addWidget(subs.back(), i / 2, i % 2);
    counters.push_back(std::make_unique<PaintCounter>(subs.back()));
  }
  QWidget* elsewhere = pages.addOther();
  ASSERT_TRUE(widgettest::showActive(window));
  stack->setCurrentPage(elsewhere);
  ASSERT_TRUE(waitFor(
      [&] { return window.screen()->grabWindow(window.winId()).toImage().pixelColor(100, 100) == other; }));
  for (auto& counter : counters) counter->paints = 0;

  stack->setCurrentPage(cells);
  ASSERT_TRUE(waitFor([&] {
    return std::all_of(counters.begin(), counters.end(), [](const auto& c) { return c->paints > 0; });
  }));
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  for (size_t i = 0; i < counters.size(); ++i) EXPECT_EQ(counters[i]->paints, 1) << "cell " << i;
  // What the screen holds, not a fresh rendering of the widgets.
  const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
  widgettest::saveScreenshot(window);
  int dark = 0, gap = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      const QColor pixel = screen.pixelColor(x, y);
      ASSERT_NE(pixel, other) << x << "," << y << ": the other page shows through";
      dark += pixel == QSubWidget::idleBack() ? 1 : 0;
      gap += pixel == gaps ? 1 : 0;
    }
  EXPECT_GT(dark, screen.width() * screen.height() / 2);
  EXPECT_GT(gap, 0);
}

// A grid's window paints its border and its docked cell the rest of it, so
// the page under a page of windows shown again is painted only in its gaps;
// a window whose cell floats shows the page through its middle, until the
// cell docks again.
TEST_F(VideoCellTest, APageOfWindowsShownAgainPaintsThePageOnlyWhereNoDockedCellLies) {
  TwoPages pages;
  QWidget& window = pages.window;
  CPageStack* stack = pages.stack;
  QWidget* cells = pages.cells;
  QGridLayout* grid = pages.grid;
  const QColor gaps = TwoPages::gaps(), other = TwoPages::other();
  std::vector<CVideoWidget*> windows;
  for (int i = 0; i < 4; ++i) {
    windows.push_back(new CVideoWidget(cells, i, 6, VideoWndLive));
    grid->addWidget(windows.back(), i / 2, i % 2);
  }
  // What Qt paints of the page itself each time the page is shown again.
  struct PageRegion : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
  } page;
  cells->installEventFilter(&page);
  QWidget* elsewhere = pages.addOther();
  ASSERT_TRUE(widgettest::showActive(window));
  const auto screenAt = [&](QPoint at) {
    return window.screen()->grabWindow(window.winId()).toImage().pixelColor(at);
  };
  const auto showAgain = [&] {
    stack->setCurrentPage(elsewhere);
    EXPECT_TRUE(waitFor([&] { return screenAt(QPoint(100, 100)) == other; }));
    page.painted = QRegion();
    stack->setCurrentPage(cells);
    EXPECT_TRUE(waitFor([&] { return !page.painted.isEmpty(); }));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  };
  const auto middle = [&](const CVideoWidget* w) { return cells->mapTo(&window, w->geometry().center()); };
  const QColor border = skinColor(SkinColor::VideoWidgetUnSelected);

  showAgain();
  for (const CVideoWidget* w : windows) {
    EXPECT_FALSE(page.painted.intersects(w->geometry())) << "window " << w->index();
    EXPECT_EQ(screenAt(cells->mapTo(&window, w->geometry().topLeft())), border) << "window " << w->index();
    EXPECT_EQ(screenAt(middle(w)), QSubWidget::idleBack()) << "window " << w->index();
  }
  EXPECT_EQ(screenAt(QPoint(0, 0)), gaps);

  windows[0]->cell()->setFloating(true);
  showAgain();
  EXPECT_TRUE(page.painted.intersects(windows[0]->geometry()));
  EXPECT_EQ(screenAt(middle(windows[0])), gaps);
  EXPECT_EQ(screenAt(cells->mapTo(&window, windows[0]->geometry().topLeft())), border);
  widgettest::saveScreenshot(window);

  EXPECT_FALSE(windows[0]->cell()->close());  // docks it
  ASSERT_TRUE(
      waitFor([&] { return windows[0]->cell()->geometry() == windows[0]->rect().adjusted(1, 1, -1, -1); }));
  showAgain();
  EXPECT_FALSE(page.painted.intersects(windows[0]->geometry()));
  EXPECT_EQ(screenAt(middle(windows[0])), QSubWidget::idleBack());
}

TEST_F(VideoCellTest, FloatingCellDocksWhenItsWindowIsClosed) {
  QWidget window;
  window.resize(420, 320);
  QSubWidget* cell = new QSubWidget(&window, 1, false);
  window.show();
  QSignalSpy floating(cell, &QSubWidget::floatingChanged);
  cell->setFloating(true);
  EXPECT_TRUE(cell->isWindow());
  EXPECT_TRUE(cell->isFloating());
  EXPECT_FALSE(cell->close());
  EXPECT_FALSE(cell->isWindow());
  EXPECT_FALSE(cell->isFloating());
  ASSERT_EQ(floating.size(), 2);
  EXPECT_TRUE(floating[0][0].toBool());
  EXPECT_FALSE(floating[1][0].toBool());
}

TEST_F(VideoCellTest, DoubleClickCarriesTheIndexAndMessagesPaintInNarrowCells) {
  QSubWidget cell(nullptr, 9, false);
  QSignalSpy doubled(&cell, &QSubWidget::DoubleClickVideoWidget);
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 30), cell.mapToGlobal(QPointF(5, 30)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&cell, &click);
  ASSERT_EQ(doubled.size(), 1);
  EXPECT_EQ(doubled[0][0].toInt(), 9);
  cell.SetMessageText(QStringLiteral("No Video"));
  cell.resize(20, 40);
  EXPECT_FALSE(cell.grab().isNull());
}

}  // namespace

namespace {
// A live window's title that does not fit cuts the device name and keeps
// the channel; one that fits, or one without a kept end, shows whole.
TEST_F(VideoCellTest, ANarrowTitleBarElidesTheDeviceNameNeverTheChannel) {
  CWndTitleBar bar(nullptr, 20);
  const QString title = QStringLiteral("Simulated recorder 5_CH05");
  bar.setTitle(title, 5);
  const int whole = bar.fontMetrics().horizontalAdvance(title) + CWndTitleBar::kTitleIndent;
  struct Case {
    int width;
    bool elided;
  };
  for (const Case c : {Case{whole + 40, false}, Case{whole / 2, true}, Case{whole / 3, true}}) {
    bar.resize(c.width, 20);
    bar.show();
    ASSERT_TRUE(waitFor([&] { return bar.titleRect().width() == c.width; })) << c.width;
    const QString shown = bar.shownTitle();
    SCOPED_TRACE(shown.toStdString());
    EXPECT_TRUE(shown.endsWith(QStringLiteral("_CH05")));
    EXPECT_EQ(shown != title, c.elided);
    if (c.elided) {
      EXPECT_TRUE(shown.contains(QChar(0x2026))) << "the cut shows";
      EXPECT_LE(bar.fontMetrics().horizontalAdvance(shown), c.width - CWndTitleBar::kTitleIndent);
    }
  }
  bar.setTitle(title, 0);
  EXPECT_EQ(bar.shownTitle(), title) << "nothing kept: the bar clips as before";
  widgettest::saveScreenshot(bar);
}

// A bar whose font changes fits its title and its buttons again with the new
// font: a title that fitted whole in the small font is cut to fit the large
// one, and a button gives way to keep the title's least room.
TEST_F(VideoCellTest, ATitleBarFitsItsTitleAndButtonsAgainWhenItsFontChanges) {
  CWndTitleBar bar(nullptr, 20);
  QAction* button = bar.addButton(QStringLiteral("Record"), QString(), QPixmap(), QPixmap(), false);
  const QString title = QStringLiteral("Simulated recorder 5_CH05");
  bar.setTitle(title, 5);
  QFont small = bar.font();
  small.setPixelSize(8);
  QFont large = small;
  large.setPixelSize(24);
  // Wide enough for the large font's least title ("Sim", the cut, "r 5" and
  // the channel) without the button, not with it.
  const QMargins margins = bar.boxLayout()->contentsMargins();
  const int frame = margins.left() + margins.right();
  const int buttonRoom = CWndTitleBar::kButtonSize + bar.boxLayout()->spacing();
  const int least = QFontMetrics(large).horizontalAdvance(QStringLiteral("Sim") + QChar(0x2026) +
                                                          QStringLiteral("r 5_CH05")) +
                    CWndTitleBar::kTitleIndent;
  const int width = least + frame + buttonRoom / 2;
  ASSERT_LE(QFontMetrics(small).horizontalAdvance(title) + CWndTitleBar::kTitleIndent,
            width - frame - buttonRoom)
      << "the small font fits the whole title beside the button";
  bar.setFont(small);
  bar.resize(width, 20);
  bar.show();
  ASSERT_TRUE(waitFor([&] { return bar.isVisible() && bar.width() == width; }));
  ASSERT_EQ(bar.shownTitle(), title);
  ASSERT_FALSE(bar.isDropped(button));

  bar.setFont(large);
  const QString shown = bar.shownTitle();
  SCOPED_TRACE(shown.toStdString());
  EXPECT_TRUE(bar.isDropped(button)) << "the button gives the title its least room";
  EXPECT_TRUE(shown.endsWith(QStringLiteral("_CH05")));
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << "the large font cuts the name";
  EXPECT_LE(bar.fontMetrics().horizontalAdvance(shown), bar.titleRect().width() - CWndTitleBar::kTitleIndent)
      << "the title fits its place in the new font";

  bar.setFont(small);
  EXPECT_EQ(bar.shownTitle(), title) << "back to the small font, the title shows whole";
  EXPECT_FALSE(bar.isDropped(button)) << "and the button comes back";
}

// A title too wide for its place, with nothing kept at its end, stops at the
// place: the button place beside it (a button without pictures) shows only
// the bar's background.
TEST_F(VideoCellTest, ATitleWiderThanItsPlaceStaysOutOfThePlaceBesideIt) {
  CWndTitleBar bar(nullptr, 20);
  const QColor back(10, 20, 30);
  bar.setBackground(back);
  QAction* blank = bar.addButton(QStringLiteral("Blank"), QString(), QPixmap(), QPixmap(), false);
  const QString title = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  bar.setTitle(title, 0);
  bar.resize(bar.fontMetrics().horizontalAdvance(title) / 2, 20);
  bar.show();
  ASSERT_TRUE(waitFor([&] {
    return !bar.buttonRect(blank).isEmpty() && bar.titleRect().right() < bar.buttonRect(blank).left();
  }));
  const QImage image = bar.grab().toImage();
  const QRect place = bar.buttonRect(blank);
  int titlePixels = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = place.left(); x <= place.right() && x < image.width(); ++x)
      ASSERT_EQ(image.pixelColor(x, y), back) << x << "," << y;
    for (int x = 0; x <= bar.titleRect().right(); ++x) titlePixels += image.pixelColor(x, y) != back ? 1 : 0;
  }
  EXPECT_GT(titlePixels, 0) << "the title shows in its own place";
}
}  // namespace

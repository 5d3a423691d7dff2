// The time axis to the pixel and the time panel's rows: widths of 1200 and
// 1210 pixels, zooms and offsets, time-only moments, clicks against drags
// on strips and the ruler, wheel zooms, row labels and clearing.
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "CTimeAxle.h"
#include "CTimePanel.h"
#include "PaintCounter.h"
#include "PlaybackFixture.h"
#include "WaitFor.h"

namespace {

using namespace playbacktest;

// Checks the playback time axis on its own and inside the four-row panel that shares it. The
// helpers give widgets a known size and send mouse and wheel events straight to them, so results
// can be worked out in pixels and seconds. Axis tests compare the two mappings, pixel to time and
// time to pixel. Panel tests drive a strip or the ruler, then read the ruler's offset and span,
// the signals sent, the regions repainted or the pixels drawn.
class TimeAxisTest : public PlaybackTest {
 protected:
  // The margin is added on both sides, so the usable width alone sets the scale: 1200 pixels for a
  // day is 72 seconds each.
  static void widen(CTimeAxle& axis, int usable) {
    axis.resize(usable + 2 * int(axis.margin()), 40);
    axis.show();
  }
  // Here x is in the widget's own coordinates. As in Qt's own events, button is what changed (none
  // for a move) and buttons is what is held afterwards, so a release passes none.
  static void mouse(QWidget* w, QEvent::Type type, double x, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(x, 5), w->mapToGlobal(QPointF(x, 5)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
  }
  // Shows the panel 1400 pixels wide on a day, its strips on screen.
  static void showDay(CTimePanel& panel, const QDate& day) {
    panel.resize(1400, 200);
    panel.show();
    panel.setDate(day);
    // Showing and laying out take turns of the event loop. Until a strip is really on screen it
    // gets no paint events, and tests that count or wait for paints would mislead.
    EXPECT_TRUE(kelmtest::waitFor([&] { return !panel.strip(0)->visibleRegion().isEmpty(); }));
  }
  // Only the angle delta is filled in; 120 is one notch of an ordinary wheel.
  static void wheel(QWidget* w, int delta) {
    QWheelEvent event(QPointF(10, 5), w->mapToGlobal(QPointF(10, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &event);
  }
};

TEST_F(TimeAxisTest, TicksMapToExactTickTimes) {
  CTimeAxle axis(nullptr);
  widen(axis, 1200);
  // A tick stands for two hours, so a day has twelve steps: 1200 / 12 = 100 pixels.
  EXPECT_EQ(axis.tickSpacing(), 100);
  EXPECT_DOUBLE_EQ(axis.secondsPerPixel(), 72);
  const QDateTime origin = axis.originTime();
  EXPECT_EQ(origin.time(), QTime(12, 0));
  EXPECT_EQ(origin.date(), QDate::currentDate());
  const int m = int(axis.margin());
  // The two mappings are not exact inverses: the centre moment is read at 600 + m - 1 but placed
  // at 600 + m - 3. Code that goes from pixel to time and back must allow for these two pixels.
  const int originX = 600 + m - 1;  // d = 0
  for (int k = -6; k <= 6; ++k) EXPECT_EQ(origin.secsTo(axis.xToTime(originX + k * 100)), k * 7200) << k;
  EXPECT_EQ(axis.timeToX(origin), 600 + m - 3);
  EXPECT_EQ(axis.timeToX(origin.addSecs(7200)), 700 + m - 3);
  EXPECT_EQ(axis.timeToX(origin.addSecs(-43200)), m - 3);

  widen(axis, 1210);
  // 1210 / 12 is 100.83, and the spacing is the whole number 101, so ticks no longer agree with
  // the plain scale.
  EXPECT_EQ(axis.tickSpacing(), 101);
  EXPECT_NEAR(axis.secondsPerPixel(), 71.405, 0.001);
  // Two ticks are 202 pixels, which at 71.405 seconds each would be about 14424 seconds. The axis
  // must still answer exactly four hours, 14400, on the tick.
  EXPECT_EQ(origin.secsTo(axis.xToTime(605 + m - 1 + 2 * 101)), 14400);

  // A time of day alone lands on the centre's date.
  EXPECT_EQ(axis.timeToX(QDateTime(QDate(), QTime(14, 0))),
            axis.timeToX(QDateTime(origin.date(), QTime(14, 0))));
  // With nothing dragged, the origin (noon of the day shown) and the centre are the same moment.
  axis.setDate(QDate(2026, 3, 1));
  EXPECT_EQ(axis.originTime(), QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
  EXPECT_EQ(axis.centreTime(), QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
}

TEST_F(TimeAxisTest, ZoomsAndOffsets) {
  CTimeAxle axis(nullptr);
  widen(axis, 1200);
  // Each zoom halves the span, from 86400 down to 5400 seconds; the fifth finds it at the limit
  // and changes nothing.
  const double spans[] = {43200, 21600, 10800, 5400, 5400};
  for (double span : spans) {
    axis.zoomIn();
    EXPECT_EQ(axis.span(), span);
  }
  // Four steps lead back to the whole day, and the fifth must not go past it.
  for (int i = 0; i < 5; ++i) axis.zoomOut();
  EXPECT_EQ(axis.span(), 86400);

  // The offset is in pixels, so it scales with the zoom to keep the same moment in the centre: 5
  // becomes 10, then 20 after two zooms in, and 10 after one out.
  const struct {
    int offset;
    int zoomIns;  // before the zoom-out
    int afterIn;
    int afterOut;
  } cases[] = {{37, 1, 74, 37}, {-37, 1, -74, -37}, {5, 2, 20, 10}};
  for (const auto& c : cases) {
    CTimeAxle a(nullptr);
    widen(a, 1200);
    a.moveBy(c.offset);
    for (int i = 0; i < c.zoomIns; ++i) a.zoomIn();
    EXPECT_EQ(a.offset(), c.afterIn) << c.offset;
    a.zoomOut();
    EXPECT_EQ(a.offset(), c.afterOut) << c.offset;
  }
  CTimeAxle half(nullptr);
  widen(half, 1200);
  half.zoomIn();
  half.moveBy(-37);
  half.zoomOut();
  // Half of -37 is -18.5, cut towards zero; rounding down would give -19.
  EXPECT_EQ(half.offset(), -18);
  half.zoomOut();  // already the whole day
  // A zoom-out that cannot widen the span must leave the offset alone too, or the view would creep
  // towards noon with each extra wheel notch.
  EXPECT_EQ(half.offset(), -18);

  // Dragging moves the centre time by the pixels' worth, ticks exact.
  CTimeAxle drag(nullptr);
  widen(drag, 1200);
  drag.moveBy(-100);
  // Moving the content 100 pixels left brings later time to the centre: 100 * 72 = 7200 seconds.
  // The origin stays at noon.
  EXPECT_EQ(drag.originTime().secsTo(drag.centreTime()), 7200);
  drag.moveBy(50.7);
  // The fraction counts in the sum: -100 + 50.7 = -49.3, giving -49. Cutting the step to 50 first
  // would give -50.
  EXPECT_EQ(drag.offset(), -49);
}

TEST_F(TimeAxisTest, ClicksAndDragsOnThePanel) {
  CTimePanel panel;
  panel.resize(1400, 200);
  panel.show();
  EXPECT_EQ(panel.rowCount(), 4);
  EXPECT_EQ(panel.rowText(3), QStringLiteral("(4)"));
  QSignalSpy clicks(&panel, &CTimePanel::currentTimeChanged);
  CTimePanelItem* strip = panel.strip(1);
  // Whether a press is a click depends on how far the last move is from the press, not on the
  // path: 320 and back to 300 is a click, 303 is one, 305 is a drag.
  const struct {
    const char* name;
    QList<double> moves;
    Qt::MouseButton button;
    bool click;
  } cases[] = {
      {"still", {}, Qt::LeftButton, true},
      {"small", {303}, Qt::LeftButton, true},
      {"there and back", {320, 300}, Qt::LeftButton, true},
      {"five pixels", {305}, Qt::LeftButton, false},
      {"right button", {302}, Qt::RightButton, true},
  };
  for (const auto& c : cases) {
    clicks.clear();
    // The panel is shared by all cases and keeps earlier shifts, so each case is measured from its
    // own starting offset.
    const int offset = panel.ruler()->offset();
    mouse(strip, QEvent::MouseMove, 300, Qt::NoButton, Qt::NoButton);
    mouse(strip, QEvent::MouseButtonPress, 300, c.button, c.button);
    for (double x : c.moves) mouse(strip, QEvent::MouseMove, x, Qt::NoButton, c.button);
    // The release is sent at 400 on purpose: its position must neither turn a click into a drag
    // nor change the time reported.
    mouse(strip, QEvent::MouseButtonRelease, 400, c.button, Qt::NoButton);
    ASSERT_EQ(clicks.size(), c.click ? 1 : 0) << c.name;
    if (c.click) {
      EXPECT_EQ(clicks[0][0].toInt(), 1) << c.name;
      const double last = c.moves.isEmpty() ? 300 : c.moves.last();
      // The ruler is read after the release, so any shift made by the small move is already in the
      // expected time.
      EXPECT_EQ(clicks[0][1].toDateTime(), panel.ruler()->xToTime(int(last))) << c.name;
    }
    // Even a move small enough to count as a click shifts the ruler, 303 by 3 pixels.
    if (c.button == Qt::LeftButton && !c.moves.isEmpty()) {
      EXPECT_EQ(panel.ruler()->offset(), offset + int(c.moves.last() - 300)) << c.name;
    }
  }
  clicks.clear();
  mouse(panel.ruler(), QEvent::MouseButtonPress, 100, Qt::LeftButton, Qt::LeftButton);
  mouse(panel.ruler(), QEvent::MouseButtonRelease, 100, Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(clicks.isEmpty());

  // The sign alone does not choose the direction: -120 and the small positive 4 both zoom in,
  // while a full notch of 120 zooms out.
  const std::pair<int, double> wheels[] = {{-120, 43200}, {4, 21600}, {120, 43200}, {120, 86400}};
  for (const auto& [delta, span] : wheels) {
    wheel(strip, delta);
    EXPECT_EQ(panel.ruler()->span(), span) << delta;
  }
  widgettest::saveScreenshot(panel);
}

// The strips are widgets of their own that draw through the ruler: whatever
// changes where the ruler places moments must redraw every strip, or its
// segments stay where the old mapping put them (a new day shown, say).
TEST_F(TimeAxisTest, RulerChangesRedrawEveryStrip) {
  CTimePanel panel;
  const QDate day(2026, 3, 1);
  showDay(panel, day);
  for (int row = 0; row < panel.rowCount(); ++row)
    panel.addTime(row, QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(11, 0)), Qt::red);
  // Lets the paints caused by adding the segments happen before counting starts, so they are not
  // credited to the first step.
  QCoreApplication::processEvents();
  kelmtest::PaintCounter paints;
  for (int row = 0; row < panel.rowCount(); ++row) paints.watch(panel.strip(row));
  CTimePanelItem* strip = panel.strip(2);
  const struct {
    const char* step;
    std::function<void()> act;
  } steps[] = {
      {"drag on a strip",
       [&] {
         mouse(strip, QEvent::MouseButtonPress, 300, Qt::LeftButton, Qt::LeftButton);
         mouse(strip, QEvent::MouseMove, 340, Qt::NoButton, Qt::LeftButton);
         mouse(strip, QEvent::MouseButtonRelease, 340, Qt::LeftButton, Qt::NoButton);
       }},
      {"drag on the ruler",
       [&] {
         mouse(panel.ruler(), QEvent::MouseButtonPress, 300, Qt::LeftButton, Qt::LeftButton);
         mouse(panel.ruler(), QEvent::MouseMove, 250, Qt::NoButton, Qt::LeftButton);
         mouse(panel.ruler(), QEvent::MouseButtonRelease, 250, Qt::LeftButton, Qt::NoButton);
       }},
      {"zoom in", [&] { wheel(strip, -120); }},
      {"zoom out", [&] { wheel(strip, 120); }},
      {"another day", [&] { panel.setDate(day.addDays(1)); }},
  };
  for (const auto& s : steps) {
    paints.reset();
    // Taken before the step, so the last check proves that the step really moved the mapping and
    // the repaint was due.
    const int x = panel.ruler()->timeToX(QDateTime(day, QTime(9, 0)));
    s.act();
    EXPECT_TRUE(kelmtest::waitFor([&] { return paints.paintedTargets() == panel.rowCount(); }))
        << s.step << ": " << paints.paintedTargets() << " strips redrawn";
    EXPECT_NE(panel.ruler()->timeToX(QDateTime(day, QTime(9, 0))), x) << s.step;
  }
}

// The hover line and its time follow the pointer over the strips: a move
// repaints where they were and where they are now, not the whole panel and
// every strip under it.
TEST_F(TimeAxisTest, AHoverMoveRepaintsOnlyTheLineAndItsTime) {
  CTimePanel panel;
  showDay(panel, QDate(2026, 3, 1));
  const QPointF inside(400, 100);
  QEnterEvent enter(inside, inside, panel.mapToGlobal(inside));
  // The test moves no real pointer, so the panel is told of the enter by hand.
  QCoreApplication::sendEvent(&panel, &enter);
  kelmtest::PaintCounter paints;
  paints.watch(&panel);
  for (int row = 0; row < panel.rowCount(); ++row) paints.watch(panel.strip(row));
  CTimePanelItem* strip = panel.strip(1);
  // Puts a first line at 300. The counter is then reset, so only the move from 300 to 340 is
  // measured.
  mouse(strip, QEvent::MouseMove, 300, Qt::NoButton, Qt::NoButton);
  ASSERT_TRUE(kelmtest::waitFor([&] { return paints.painted(&panel); }));
  paints.reset();

  mouse(strip, QEvent::MouseMove, 340, Qt::NoButton, Qt::NoButton);
  ASSERT_TRUE(kelmtest::waitFor([&] { return paints.painted(&panel); }));
  EXPECT_EQ(panel.hoverText(), panel.ruler()->xToTime(340).toString("hh:mm:ss"));
  const QRect painted = paints.region(&panel).boundingRect();
  // Strips begin right of the label column, so a strip's x becomes a panel x by adding that
  // column's width.
  const int labels = panel.tree()->columnWidth(0);
  const int below = panel.height() - 5;
  EXPECT_TRUE(painted.contains(labels + 300, below)) << "where the line was";
  EXPECT_TRUE(painted.contains(labels + 340, below)) << "where the line is";
  EXPECT_TRUE(painted.contains(340 + CTimePanel::kHoverTextOffset, CTimePanel::kRulerHeight - 2))
      << "its time";
  // An eighth of 1400 is 175 pixels: room for both lines, 40 apart, and the time text, but far
  // less than a full repaint.
  EXPECT_LT(painted.width(), panel.width() / 8);
  for (int row = 0; row < panel.rowCount(); ++row)
    EXPECT_LT(paints.region(panel.strip(row)).boundingRect().width(), panel.strip(row)->width() / 8) << row;
  widgettest::saveScreenshot(panel);
}

// The hover line is drawn over the rows, not under them where the strips
// would hide all but its time; a strip full of recordings shows it too.
TEST_F(TimeAxisTest, TheHoverLineShowsOverTheRows) {
  CTimePanel panel;
  const QDate day(2026, 3, 1);
  showDay(panel, day);
  // Fills nearly the whole day, so a line drawn beneath the strip would be hidden at any x.
  panel.addTime(1, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59)), QColor(40, 160, 60));
  const QPointF inside(400, 100);
  QEnterEvent enter(inside, inside, panel.mapToGlobal(inside));
  QCoreApplication::sendEvent(&panel, &enter);
  CTimePanelItem* strip = panel.strip(1);
  const int at = 300;
  mouse(strip, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  ASSERT_EQ(panel.hoverText(), panel.ruler()->xToTime(at).toString("hh:mm:ss"));

  const int lineX = panel.tree()->columnWidth(0) + at;
  // The strips' rows in the panel, and how many of their pixels on a column
  // have the line's colour.
  CTimePanelItem* last = panel.strip(panel.rowCount() - 1);
  const int top = strip->mapTo(&panel, QPoint(0, 0)).y();
  // The last row may reach below the panel, and the picture has no pixels there to read.
  const int bottom = std::min(last->mapTo(&panel, QPoint(0, last->height())).y(), panel.height());
  // With no rows to scan every count would be 0, and the checks for a missing line would pass for
  // nothing.
  ASSERT_LT(top, bottom);
  const auto lineColoured = [&](const QImage& picture, int x) {
    int n = 0;
    for (int y = top; y < bottom; ++y) n += picture.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
    return n;
  };
  // A dash-dot line: more than half of each stretch is drawn, nothing beside it.
  const QImage hovered = panel.grab().toImage();
  EXPECT_GT(lineColoured(hovered, lineX), (bottom - top) / 3);
  EXPECT_EQ(lineColoured(hovered, lineX + 3), 0);
  widgettest::saveScreenshot(panel);

  // Leaving takes the line away again.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&panel, &leave);
  EXPECT_EQ(lineColoured(panel.grab().toImage(), lineX), 0);
}

// A strip draws each segment from the ruler's place of its start to that of
// its end (a midnight end drawn to the end of its day), however the ruler was
// dragged or zoomed since the segment came.
TEST_F(TimeAxisTest, StripsDrawSegmentsWhereTheRulerPlacesThem) {
  CTimePanel panel;
  const QDate day(2026, 3, 1);
  showDay(panel, day);
  const QDateTime morning(day, QTime(6, 0));
  const QDateTime noon(day, QTime(12, 0));
  const QDateTime evening(day, QTime(21, 0));
  panel.addTime(0, morning, noon, Qt::red);
  // The end, 00:00 of the same day, lies before the start; it stands for the end of that day,
  // hence the 23:59:59 expected below.
  panel.addTime(1, evening, QDateTime(day, QTime(0, 0)), Qt::red);
  CTimePanelItem* strip = panel.strip(0);
  // The steps build on each other, in pixels of the zoom at that time: -180, doubled to -360,
  // moved to -100, halved to -50.
  const struct {
    const char* step;
    std::function<void()> act;
  } steps[] = {
      {"as shown", [] {}},
      {"dragged", [&] { panel.ruler()->moveBy(-180); }},
      {"zoomed in", [&] { wheel(strip, -120); }},
      {"dragged back", [&] { panel.ruler()->moveBy(260); }},
      {"zoomed out", [&] { wheel(strip, 120); }},
  };
  // Compares red with green, so grey, white or black background never counts as segment.
  auto red = [](const QImage& image, int x) {
    const QColor c = image.pixelColor(x, CTimePanelItem::kHeight - 3);
    return c.red() - c.green() > 40;
  };
  for (const auto& s : steps) {
    s.act();
    const struct {
      int row;
      QDateTime from;
      QDateTime to;
    } spans[] = {{0, morning, noon}, {1, evening, QDateTime(day, QTime(23, 59, 59))}};
    for (const auto& span : spans) {
      // Grabbing renders the strip at once, so no paint event has to be awaited after a step.
      const QImage image = panel.strip(span.row)->grab().toImage();
      const int left = panel.ruler()->timeToX(span.from);
      const int right = panel.ruler()->timeToX(span.to);
      // Samples just outside, just inside and in the middle, leaving the edge pixels themselves
      // open to rounding.
      for (int x : {left - 3, left + 2, (left + right) / 2, right - 2, right + 3}) {
        // Dragging and zooming can push an end out of the strip, where there is no pixel to test.
        if (x < 0 || x >= image.width()) continue;
        EXPECT_EQ(red(image, x), x > left && x < right) << s.step << " row " << span.row << " x " << x;
      }
    }
  }
}

TEST_F(TimeAxisTest, RowsLabelsAndSegments) {
  CTimePanel panel;
  QSignalSpy rows(&panel, &CTimePanel::currentRowChanged);
  const QDateTime start(QDate(2026, 3, 1), QTime(22, 0));
  panel.addTime(4, start, start.addSecs(60), Qt::red);  // no such row
  // Ends exactly at the next midnight and must stay one segment.
  panel.addTime(0, start, start.addSecs(7200), Qt::red);
  EXPECT_EQ(panel.strip(0)->segments().size(), 1);
  panel.setRowText(-1, QStringLiteral("x"));
  panel.setRowText(0, QStringLiteral("NVR-3"));
  // Rows count from 0 in calls but from 1 in labels, and the number is kept in front of the name.
  EXPECT_EQ(panel.rowText(0), QStringLiteral("(1) NVR-3"));
  panel.addRow(QString());
  EXPECT_EQ(panel.rowText(4), QStringLiteral("(5)"));
  panel.setCurrentTime(0, start);
  panel.setCurrentRow(2);
  // The first signal recorded must be for row 2, so setting row 0's current time just before may
  // not announce a row change.
  EXPECT_EQ(rows.value(0).value(0).toInt(), 2);
  // Clearing one row drops its segments and current time but keeps its name; clearing without a
  // row, below, removes the names as well and leaves the numbers.
  panel.clear(0);
  EXPECT_EQ(panel.rowText(0), QStringLiteral("(1) NVR-3"));
  EXPECT_TRUE(panel.strip(0)->segments().isEmpty());
  EXPECT_TRUE(panel.strip(0)->currentTime().isNull());
  panel.setRowText(1, QStringLiteral("Gate-1"));
  panel.clear();
  EXPECT_EQ(panel.rowText(0), QStringLiteral("(1)"));
  EXPECT_EQ(panel.rowText(1), QStringLiteral("(2)"));
  panel.addHighlight(1, start, start.addSecs(10));
  EXPECT_EQ(panel.strip(1)->highlights().size(), 1);
  panel.clearHighlight();  // no row given: nothing
  EXPECT_EQ(panel.strip(1)->highlights().size(), 1);
  panel.clearHighlight(1);
  EXPECT_TRUE(panel.strip(1)->highlights().isEmpty());
}

}  // namespace

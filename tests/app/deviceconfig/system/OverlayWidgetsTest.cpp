// The widgets that stand over a channel picture: the privacy-mask rectangle
// (its look, placement, bounded drags and its close button), and the title
// and OSD text boxes (drags kept inside the picture, the OSD block's label
// line).
#include <QTest>
#include <QToolButton>

#include "WidgetTestSupport.h"
#include "editors/COsdInfoWidget.h"
#include "editors/COverplayOSDWidget.h"
#include "editors/CRegionalCoverageWidget.h"

namespace {

using widgettest::saveScreenshot;
using widgettest::sendMouse;

class OverlayTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    m_parent.resize(420, 300);
    m_parent.setStyleSheet(QStringLiteral("background:#303840"));
    m_parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_parent));
  }
  static void drag(QWidget& widget, QPoint local, QPoint delta) { widgettest::dragBy(widget, local, delta); }

  QWidget m_parent;
  const QRect m_picture{10, 20, 352, 240};
};

TEST_F(OverlayTest, CoverageMaskIsAWhiteRectangleInsideThePictureThatItsCloseButtonHides) {
  CRegionalCoverageWidget mask(m_picture, &m_parent);
  EXPECT_EQ(mask.objectName(), "CoverageWidget");
  EXPECT_EQ(mask.geometry(), QRect(m_picture.topLeft(), QSize(100, 100)));
  EXPECT_EQ(mask.limitRect(), m_picture);
  mask.setCoverageRect({40, 60, 120, 50});
  EXPECT_EQ(mask.geometry(), QRect(40, 60, 120, 50));
  mask.show();
  QTest::qWait(0);
  const QImage look = mask.grab().toImage();
  EXPECT_EQ(look.pixelColor(60, 30), QColor(255, 255, 255));  // beside the close button
  saveScreenshot(m_parent);

  struct Drag {
    QPoint from, by;
    QRect expected;
  } drags[] = {
      {{60, 25}, {1000, 1000}, {361 - 120, 259 - 50, 120, 50}},  // stops at the right and bottom edges
      {{60, 25}, {-1000, -1000}, {10, 20, 120, 50}},             // and on the left and top ones
      {{118, 25}, {-500, 0}, {10, 20, 25, 50}},                  // the right edge never below 25 pixels
      {{12, 48}, {0, 1000}, {10, 20, 25, 239}},                  // the bottom edge stops at the picture's
  };
  for (const Drag& d : drags) {
    drag(mask, d.from, d.by);
    EXPECT_EQ(mask.geometry(), d.expected) << d.from.x() << "," << d.from.y();
  }

  auto* close = mask.findChild<QToolButton*>();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->geometry(), QRect(0, 0, 20, 20));
  close->click();
  EXPECT_TRUE(mask.isHidden());
  QTest::qWait(0);
  EXPECT_TRUE(mask.isHidden());  // closing hides; nothing shows it again but its owner
  mask.show();
  EXPECT_EQ(mask.geometry(), QRect(10, 20, 25, 239));  // as it was closed
}

// Drags by delta with any button: global positions only, as the text boxes read them.
void dragText(QWidget& widget, QPoint delta, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint local(5, 5);
  const QPoint global = widget.mapToGlobal(local);
  sendMouse(&widget, QEvent::MouseButtonPress, local, global, button, button);
  sendMouse(&widget, QEvent::MouseMove, local + delta, global + delta, Qt::NoButton, button);
  sendMouse(&widget, QEvent::MouseButtonRelease, local + delta, global + delta, button, Qt::NoButton);
}

TEST_F(OverlayTest, TextBoxesStayInsideThePictureWhileDragged) {
  COverplayOSDWidget title(&m_parent, 0);
  EXPECT_EQ(title.objectName(), "OverPlayOSDLabel");
  title.move(50, 60);
  title.setText("CAM1 Gate");
  // As the page sizes it: 1 to 8 pixels wider than its text.
  const int width = title.labelTextWidth() / 8 * 8 + 8;
  title.resize(width, COverplayOSDWidget::kHeight);
  title.setArea(m_picture.x(), m_picture.y(), m_picture.width(), m_picture.height(), "CAM1 Gate");
  EXPECT_EQ(title.text(), "CAM1 Gate");
  EXPECT_EQ(title.labelText(), "CAM1 Gate");
  EXPECT_GT(title.labelTextWidth(), 0);
  title.show();
  const int maxX = m_picture.x() + m_picture.width() - width;
  const int maxY = m_picture.y() + m_picture.height() - COverplayOSDWidget::kHeight;
  struct Drag {
    QPoint by;
    Qt::MouseButton button;
    QPoint at;
  } drags[] = {
      {{0, 0}, Qt::LeftButton, {50, 60}},  // a press and release without movement
      {{1000, 1000}, Qt::LeftButton, {maxX, maxY}},
      {{-1000, -1000}, Qt::RightButton, m_picture.topLeft()},  // any button drags
      {{30, 40}, Qt::LeftButton, m_picture.topLeft() + QPoint(30, 40)},
  };
  for (const Drag& d : drags) {
    dragText(title, d.by, d.button);
    EXPECT_EQ(title.pos(), d.at) << d.by.x() << "," << d.by.y();
    EXPECT_EQ(title.position(), d.at);  // the position the page stores
    EXPECT_FALSE(title.dragging());
  }
  // A move without a press changes nothing.
  const QPoint global = title.mapToGlobal(QPoint(5, 5));
  sendMouse(&title, QEvent::MouseMove, {200, 5}, global + QPoint(195, 0), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(title.pos(), m_picture.topLeft() + QPoint(30, 40));

  // Wider than the picture: at the maximum, left of the picture, whatever the drag.
  COverplayOSDWidget wide(&m_parent, 1);
  wide.resize(m_picture.width() + 40, COverplayOSDWidget::kHeight);
  wide.move(m_picture.topLeft());
  wide.setArea(m_picture.x(), m_picture.y(), m_picture.width(), m_picture.height(), "2026.3.7 9:5:0");
  wide.show();
  for (QPoint by : {QPoint(-50, 0), QPoint(50, 0), QPoint(0, 10)}) {
    dragText(wide, by);
    EXPECT_EQ(wide.x(), m_picture.x() - 40) << by.x();
  }
  saveScreenshot(m_parent);
}

TEST_F(OverlayTest, OsdBlockShowsItsLinesAndKeepsTheLongestAsItsLabel) {
  QByteArray block(COsdInfoWidget::kBlockBytes, '\0');
  auto putLine = [&block](int i, const QByteArray& text) {
    block.replace(COsdInfoWidget::kFirstLine + i * COsdInfoWidget::kLineBytes, COsdInfoWidget::kLineBytes,
                  QByteArray(COsdInfoWidget::kLineBytes, '\0'));
    block.replace(COsdInfoWidget::kFirstLine + i * COsdInfoWidget::kLineBytes, int(text.size()), text);
  };
  putLine(0, "Gate");
  putLine(1, "Loading bay");
  putLine(2, "Parking lot");  // as long as line 1: the first wins
  putLine(3, "North");
  putLine(4, "A line beyond the four shown, longest of all");
  COsdInfoWidget osd(&m_parent);
  osd.move(40, 40);
  osd.resize(150, COsdInfoWidget::kHeight);
  osd.setArea(m_picture.x(), m_picture.y(), m_picture.width(), m_picture.height(), 4, block.constData());
  EXPECT_EQ(osd.labelText(), "Loading bay");
  EXPECT_EQ(osd.line(3), "North");
  osd.show();
  QTest::qWait(0);
  EXPECT_EQ(osd.grab().toImage().pixelColor(145, 90), QColor(255, 255, 255));
  dragText(osd, {1000, 1000});
  EXPECT_EQ(osd.pos(), QPoint(m_picture.x() + m_picture.width() - 150,
                              m_picture.y() + m_picture.height() - COsdInfoWidget::kHeight));
  saveScreenshot(m_parent);

  // Every line emptied: the label keeps the earlier longest line.
  osd.setArea(m_picture.x(), m_picture.y(), m_picture.width(), m_picture.height(), 4,
              QByteArray(COsdInfoWidget::kBlockBytes, '\0').constData());
  EXPECT_EQ(osd.labelText(), "Loading bay");
  EXPECT_TRUE(osd.line(0).isEmpty());
  // A line count past the block's twelve lines is held to them.
  osd.setArea(0, 0, 100, 100, 500, block.constData());
  EXPECT_EQ(osd.lineCount(), COsdInfoWidget::kLines);
  EXPECT_EQ(osd.labelText(), "A line beyond the four shown, longest of all");
}

}  // namespace

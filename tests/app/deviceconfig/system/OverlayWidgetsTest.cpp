// The widgets that stand over a channel picture: the privacy-mask rectangle
// (its look, placement, bounded drags and its close button).
#include <QTest>
#include <QToolButton>

#include "WidgetTestSupport.h"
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
  // Hovers over local, presses there and drags by delta (global coordinates
  // follow the widget as it moves).
  static void drag(QWidget& widget, QPoint local, QPoint delta) {
    const QPoint global = widget.mapToGlobal(local);
    sendMouse(&widget, QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton);
    sendMouse(&widget, QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&widget, QEvent::MouseMove, local + delta, global + delta, Qt::NoButton, Qt::LeftButton);
    sendMouse(&widget, QEvent::MouseButtonRelease, local + delta, global + delta, Qt::LeftButton,
              Qt::NoButton);
  }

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

}  // namespace

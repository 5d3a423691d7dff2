// The drawing label: conversions between label pixels and the block's
// 0..8192 units, the plate boxes, the handles under the pointer and the drag
// rules, and what it does without a picture.
#include <QFile>
#include <QImage>
#include <QTest>
#include <limits>

#include "PlateFixture.h"
#include "area/CLabelPlateArea.h"

namespace platetest {
namespace {

// The label is tested alone, without the dialog. Its geometry follows from three things: the 640
// by 360 space given here, the size of the picture and the block in units of 0 to 8192.
class PlateLabelTest : public PlateTest {
 protected:
  void SetUp() override {
    PlateTest::SetUp();
    m_label.setMinimumSize(640, 360);
    m_label.setMaximumSize(640, 360);
    m_label.resize(640, 360);
    m_label.show();
  }
  // The line fits the area here: level, from its left side 1000 to its right side 1000 + 6000 =
  // 7000. Conversions can then be checked without any correction mixed in.
  static plate::PLATE_AREA_INFO block() {
    plate::PLATE_AREA_INFO b{};
    b.areaX = 1000;
    b.areaY = 1000;
    b.areaWidth = 6000;
    b.areaHeight = 6000;
    b.refLineLeft = 1000;
    b.refLineRight = 7000;
    b.refLineTop = b.refLineBottom = 5000;
    b.maxPlateWidth = 160;
    b.minPlateWidth = 100;
    return b;
  }
  // A move has no button that caused it, so that argument is NoButton and the held ones go in the
  // separate set. sendEvent() delivers at once, so the label's state can be checked right after
  // the call.
  void move(QPoint p, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(m_label.mapToGlobal(p)), Qt::NoButton, buttons, {});
    QApplication::sendEvent(&m_label, &e);
  }
  void drag(QPoint from, std::initializer_list<QPoint> path) {
    // The first move has no button down and lets the label find the handle under the pointer; the
    // press then takes hold of that handle.
    move(from);
    QTest::mousePress(&m_label, Qt::LeftButton, {}, from);
    for (QPoint p : path) move(p, Qt::LeftButton);
    QTest::mouseRelease(&m_label, Qt::LeftButton, {}, path.size() ? *(path.end() - 1) : from);
  }

  CLabelPlateArea m_label;
};

TEST_F(PlateLabelTest, ConvertsTruncatingBothWaysAndSizesThePlateBoxes) {
  const plate::PLATE_AREA_INFO b = block();
  m_label.setPlateArea(&b, picture());
  ASSERT_EQ(m_label.size(), QSize(640, 360));
  EXPECT_EQ(m_label.areaTopLeft(), QPoint(78, 43));
  // Size and corner are converted separately and then added. For the bottom this gives 43 + 263 =
  // 306, while converting 7000 in one step would give 307.
  EXPECT_EQ(m_label.areaBottomRight(), QPoint(78 + 468, 43 + 263));
  // The width 160 of a 1280-pixel picture is 80 on the label. The height is a third of that, cut
  // to 26; likewise 50 gives 16.
  EXPECT_EQ(m_label.largestPlateBox().size(), QSize(80, 26));
  EXPECT_EQ(m_label.smallestPlateBox().size(), QSize(50, 16));
  // Centred on the line, standing on the height of its left end.
  const int cx = 78 + (546 - 78) / 2;
  EXPECT_EQ(m_label.largestPlateBox().topLeft(), QPoint(cx - 40, 219 - 26));

  plate::PLATE_AREA_INFO out{};
  // The filler makes a field that getPlateArea() does not write recognisable afterwards.
  std::memset(&out, 0x5a, sizeof out);
  m_label.getPlateArea(&out);
  // Truncating twice loses a little: 1000 became pixel 78 and comes back as 998, and in height 43
  // * 8192 / 360 gives 978.
  EXPECT_EQ(out.areaX, 998);
  EXPECT_EQ(out.areaY, 978);
  EXPECT_EQ(out.areaWidth, 5990);
  EXPECT_EQ(out.refLineLeft, 998);
  EXPECT_EQ(out.refLineTop, 4983);
  // Nothing else of the caller's block changes.
  EXPECT_EQ(out.provinceIndex, 0x5a5a5a5a);
  EXPECT_EQ(out.maxPlateWidth, 0x5a5a5a5a);

  m_label.onSetMaxOrMinPlateSize(250, 50);
  EXPECT_EQ(m_label.largestPlateBox().size(), QSize(125, 41));
  EXPECT_EQ(m_label.smallestPlateBox().size(), QSize(25, 8));
  widgettest::saveScreenshot(m_label);
}

TEST_F(PlateLabelTest, APictureKeepsItsAspectRatioInsideTheLabelsSpace) {
  const plate::PLATE_AREA_INFO b = block();
  const struct {
    QSize picture;
    QSize label;
  } cases[] = {{{1280, 720}, {640, 360}}, {{352, 288}, {440, 360}}, {{1600, 400}, {640, 160}}};
  // The same label takes all three pictures in turn. The last must be 640 wide again after the 440
  // before it, so the fit is made to the original space and not to the current size.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
    m_label.setPlateArea(&b, picture(c.picture));
    EXPECT_EQ(m_label.size(), c.label);
    EXPECT_EQ(m_label.areaTopLeft().x(), c.label.width() * 1000 / 8192);
  }
}

TEST_F(PlateLabelTest, ABlockOffTheScaleIsDrawnInsideThePicture) {
  // The values are below zero, above 8192 or at the ends of the integer range, where a plain sum
  // of corner and size would overflow. Everything is limited to the picture, 0 to 640 and 0 to
  // 360.
  plate::PLATE_AREA_INFO b{};
  b.areaX = -5;
  b.areaY = std::numeric_limits<int32_t>::min();
  b.areaWidth = std::numeric_limits<int32_t>::max();
  b.areaHeight = 9000;
  b.refLineRight = std::numeric_limits<int32_t>::max();
  b.maxPlateWidth = std::numeric_limits<int32_t>::max();
  m_label.setPlateArea(&b, picture());
  EXPECT_EQ(m_label.areaTopLeft(), QPoint(0, 0));
  EXPECT_EQ(m_label.areaBottomRight(), QPoint(640, 360));
  EXPECT_EQ(m_label.lineRight().x(), 640);
  EXPECT_EQ(m_label.largestPlateBox().width(), 640);
  // Nothing is compared after this; the pointer search and the painting only have to get through
  // with such a block.
  move({320, 180});
  m_label.repaint();
}

TEST_F(PlateLabelTest, WithoutALoadablePictureItKeepsItsSizeDrawsNothingAndHandsTheBlockBack) {
  plate::PLATE_AREA_INFO out{};
  std::memset(&out, 0x5a, sizeof out);
  // Before any block was set, the label hands out zeros and overwrites the filler.
  m_label.getPlateArea(&out);
  EXPECT_EQ(out.areaX, 0);
  EXPECT_EQ(out.refLineBottom, 0);

  const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  for (const QString& path : {broken, m_dir.filePath(QStringLiteral("missing.png")), QString()}) {
    SCOPED_TRACE(path.toStdString());
    const plate::PLATE_AREA_INFO b = block();
    m_label.setPlateArea(&b, path);
    EXPECT_FALSE(m_label.hasPicture());
    EXPECT_EQ(m_label.size(), QSize(640, 360));
    m_label.getPlateArea(&out);
    // Without a picture there are no pixels to convert through, so the block comes back exactly:
    // 1000 and not 998.
    EXPECT_EQ(out.areaX, 1000);
    EXPECT_EQ(out.refLineRight, 7000);
    m_label.repaint();
  }
  // A good picture is not enough: without a block the label counts as having no picture.
  m_label.setPlateArea(nullptr, picture());
  EXPECT_FALSE(m_label.hasPicture());
}

TEST_F(PlateLabelTest, TheHandleUnderThePointer) {
  const plate::PLATE_AREA_INFO b = block();
  m_label.setPlateArea(&b, picture());
  // Area (78,43)-(546,306); line y 219 from x 78 to 546.
  const struct {
    QPoint at;
    PlateMoveDirection handle;
  } cases[] = {
      {{300, 219}, PlateMoveDirection_InLine},    {{300, 218}, PlateMoveDirection_InLine},
      {{300, 221}, PlateMoveDirection_InLine},    {{300, 222}, PlateMoveDirection_None},
      {{79, 44}, PlateMoveDirection_LeftTop},     {{545, 305}, PlateMoveDirection_RightBottom},
      {{78, 306}, PlateMoveDirection_LeftBottom}, {{546, 43}, PlateMoveDirection_RightTop},
      {{77, 150}, PlateMoveDirection_Left},       {{80, 150}, PlateMoveDirection_Left},
      {{81, 150}, PlateMoveDirection_None},       {{76, 150}, PlateMoveDirection_None},
      {{548, 150}, PlateMoveDirection_Right},     {{300, 42}, PlateMoveDirection_Top},
      {{300, 308}, PlateMoveDirection_Bottom},    {{300, 100}, PlateMoveDirection_None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
    move(c.at);
    EXPECT_EQ(m_label.handle(), c.handle);
  }
}

// The steps build on each other: the left side stays at 400 and the right side at 600 for the
// drags that follow.
TEST_F(PlateLabelTest, DragsKeepTheAreaWiderThanTheLargestPlateAndCarryRefusedDistanceOn) {
  const plate::PLATE_AREA_INFO b = block();
  m_label.setPlateArea(&b, picture());
  // Left edge towards the right edge: stops while wider than the 80-pixel box.
  drag({78, 150}, {{200, 150}, {400, 150}, {500, 150}});
  // At 400 the area is still 546 - 400 = 146 wide, more than 80. At 500 it would be 46, so that
  // move is refused and 400 stays.
  EXPECT_EQ(m_label.areaTopLeft().x(), 400);
  EXPECT_EQ(m_label.lineLeft().x(), 400);
  EXPECT_GT(m_label.areaBottomRight().x() - m_label.areaTopLeft().x(), 80);

  // A refused move keeps the press point: coming back applies the whole
  // distance since the last accepted one.
  drag({546, 150}, {{420, 150}, {600, 150}});
  // At 420 the area would be only 20 wide, so the move is refused. The next is measured from the
  // press at 546, and 54 pixels more give 600.
  EXPECT_EQ(m_label.areaBottomRight().x(), 600);

  // The line stays below the area's top by more than the box height.
  const int top = m_label.areaTopLeft().y();
  // Ten pixels below the top is less than the box height of 26, so the line stays where it was.
  drag({500, 219}, {{500, top + 10}});
  EXPECT_EQ(m_label.lineLeft().y(), 219);
  drag({500, 219}, {{500, 250}});
  EXPECT_EQ(m_label.lineLeft().y(), 250);
  EXPECT_EQ(m_label.lineRight().y(), 250);

  // A press beside the handles, or with the right button, drags nothing.
  drag({300, 100}, {{300, 10}});
  move({400, 150});
  // The pointer must really be on the left handle, or the right-button press below would prove
  // nothing.
  ASSERT_EQ(m_label.handle(), PlateMoveDirection_Left);
  QTest::mousePress(&m_label, Qt::RightButton, {}, {400, 150});
  move({300, 150}, Qt::RightButton);
  EXPECT_EQ(m_label.areaTopLeft(), QPoint(400, 43));

  // A move outside the inner rectangle pauses the drag.
  drag({600, 150}, {{639, 150}});
  EXPECT_EQ(m_label.areaBottomRight().x(), 600);
}

}  // namespace
}  // namespace platetest

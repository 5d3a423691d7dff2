// The rule drawing labels: picture coordinates, arrows, the line hit test,
// the drag area and pointer clamping as plain functions, then the three
// labels loading records, clamping device vertex counts, dragging vertices
// and shapes with the mouse, and which captures they delete.
#include <QFile>
#include <QImage>
#include <QTest>

#include "EditorFixture.h"
#include "binding/RecordBytes.h"
#include "editors/CPeaInHumanPedLabel.h"
#include "editors/CRegulationPaintMyLabel.h"
#include "editors/CRuleGoodsMyLabel.h"
#include "editors/RuleGeometry.h"
#include "editors/RuleRecords.h"

namespace configtest {
namespace {

using widgettest::saveScreenshot;

// The expected arrow points are written to two decimals, so the tolerance must cover that
// rounding: a tip computed as 43.2918 has to match 43.29.
constexpr double kNear = 0.01;

// Compares x and y one by one with the tolerance. A failure in either is reported under the given
// text, and the test carries on with its next case.
void expectNear(QPointF actual, QPointF expected, const char* what) {
  EXPECT_NEAR(actual.x(), expected.x(), kNear) << what;
  EXPECT_NEAR(actual.y(), expected.y(), kNear) << what;
}

// Writes a 4-byte field through the same bounds-checked codec as the labels' records. The ASSERT
// leaves this helper alone, not the calling test, and it is the reason the helper returns void.
void put32(QByteArray& b, int offset, int value) {
  ASSERT_TRUE(RecordBytes::writeInt(b.data(), int(b.size()), offset, 4, value));
}
// A stored point is two 2-byte values, x and then y two bytes later, so consecutive vertices lie 4
// bytes apart. The block builders below rely on that stride.
void putPoint(QByteArray& b, int offset, int x, int y) {
  ASSERT_TRUE(RecordBytes::writeInt(b.data(), int(b.size()), offset, 2, x));
  ASSERT_TRUE(RecordBytes::writeInt(b.data(), int(b.size()), offset + 2, 2, y));
}
int get32(const QByteArray& b, int offset) {
  return int(RecordBytes::readInt(b.constData(), int(b.size()), offset, 4, true));
}
// Both halves must be read as signed: a shape dragged above its label stores y as -691, which
// would read back as 64845 if the two bytes were taken as unsigned.
QPoint getPoint(const QByteArray& b, int offset) {
  return {int(RecordBytes::readInt(b.constData(), int(b.size()), offset, 2, true)),
          int(RecordBytes::readInt(b.constData(), int(b.size()), offset + 2, 2, true))};
}

TEST(RuleGeometryTest, PictureCoordinates) {
  using namespace RuleGeometry;
  // Stored coordinates run from 0 to 8192 across the extent, whatever its size in pixels. The
  // result is cut toward zero, so -38 of 450 is -691.8 and gives -691. An extent of zero yields 0
  // instead of a division, and a huge pixel stops at 32767, the most a 2-byte field holds.
  struct Case {
    double pixel;
    int extent, value;
  } toCases[] = {{100, 800, 1024}, {800, 800, 8192}, {796, 800, 8151}, {0, 800, 0},
                 {-38, 450, -691}, {450, 450, 8192}, {100, 0, 0},      {1e6, 800, 32767}};
  for (const Case& c : toCases)
    EXPECT_EQ(toPicture(c.pixel, c.extent), c.value) << c.pixel << "/" << c.extent;
  // A line keeps the fraction and comes back; a polygon loses up to a pixel.
  EXPECT_DOUBLE_EQ(lineFromPicture(1034, 800), 100.9765625);
  // The kept fraction is what makes a line stable: 1034 becomes 100.9765625 pixels and converts
  // back to 1034, so loading and reading back a line that nobody dragged leaves the stored value
  // alone.
  EXPECT_EQ(toPicture(lineFromPicture(1034, 800), 800), 1034);
  EXPECT_DOUBLE_EQ(polygonFromPicture(1034, 800), 100.0);
  EXPECT_EQ(toPicture(polygonFromPicture(1034, 800), 800), 1024);
  // 1036 * 450 / 8192 is 56.9, cut to pixel 56, and 56 * 8192 / 450 is 1019.4, cut to 1019. Both
  // cuts go downward, so a polygon loses 17 units here without being dragged.
  EXPECT_EQ(toPicture(polygonFromPicture(1036, 450), 450), 1019);  // 18.2 units a pixel down

  // The counts are 64-bit so that values just beyond the range of an int are tested too. Were 2^31
  // narrowed before clamping, it would turn negative and come out as 0 instead of 8.
  struct Count {
    int64_t in;
    int out;
  } counts[] = {{-1, 0}, {0, 0}, {3, 3}, {8, 8}, {9, 8}, {int64_t(1) << 31, 8}, {-(int64_t(1) << 31), 0}};
  for (const Count& c : counts) EXPECT_EQ(clampVertexCount(c.in), c.out) << c.in;
}

TEST(RuleGeometryTest, ArrowsStandOnTheRightOfTravel) {
  using RuleGeometry::computeArrow;
  // The arrow crosses the middle of the line at a right angle, 15 pixels to each side. Its barbs
  // start 10 pixels back from the tip and 10 to either side. With y growing downward, travel from
  // (0, 0) to (100, 0) has its right hand below, so the tip is (50, 15) and the barbs are (60, 5)
  // and (40, 5).
  struct Case {
    QPointF from, to, tip, tail, barbA, barbB;
  } cases[] = {
      {{0, 0}, {100, 0}, {50, 15}, {50, -15}, {60, 5}, {40, 5}},
      {{0, 0}, {0, 100}, {-15, 50}, {15, 50}, {-5, 60}, {-5, 40}},
      {{0, 100}, {0, 0}, {15, 50}, {-15, 50}, {5, 60}, {5, 40}},
      {{0, 0}, {100, 50}, {43.29, 38.42}, {56.71, 11.58}, {56.71, 33.94}, {38.82, 25.0}},
      {{5, 5}, {5, 5}, {-10, 5}, {20, 5}, {0, 15}, {0, -5}},  // a point: as a downward vertical
  };
  for (const Case& c : cases) {
    const RuleGeometry::Arrow a = computeArrow(c.from, c.to);
    expectNear(a.tip, c.tip, "tip");
    expectNear(a.tail, c.tail, "tail");
    expectNear(a.barbA, c.barbA, "barb");
    expectNear(a.barbB, c.barbB, "other barb");
  }
  // Nearly vertical points the same way as vertical.
  EXPECT_LT(computeArrow({10, 10}, {11, 300}).tip.x(), 10.0);
  // The line that leans by one pixel over 290 and the exactly vertical one must agree, so a
  // vertical special case cannot flip the arrow to the other side.
  EXPECT_LT(computeArrow({10, 10}, {10, 300}).tip.x(), 10.0);
  // Both ways: the two tips 30 pixels apart across the midpoint.
  const QPointF d = computeArrow({0, 0}, {100, 50}).tip - computeArrow({100, 50}, {0, 0}).tip;
  // Swapping the ends mirrors the tip across the midpoint, 15 pixels each way. Two-way rules
  // depend on this, since otherwise both arrows would lie on top of each other.
  EXPECT_NEAR(std::hypot(d.x(), d.y()), 30.0, kNear);
}

TEST(RuleGeometryTest, HitTestsDragAreaAndPointer) {
  using namespace RuleGeometry;
  // Distances come back as whole numbers: (60, 40) lies 14.14 from the diagonal and gives 14. For
  // (104, 3) the foot of the perpendicular falls outside the segment, so the distance to the end
  // (100, 0) counts, which is 5 and not 3.
  struct Distance {
    QPointF p, a, b;
    int out;
  } distances[] = {
      {{50, 4}, {0, 0}, {100, 0}, 4},    {{50, 5}, {0, 0}, {100, 0}, 5},
      {{104, 3}, {0, 0}, {100, 0}, 5},  // beyond the end: the nearer end counts
      {{-6, 8}, {0, 0}, {100, 0}, 10},   {{4, 50}, {0, 0}, {0, 100}, 4},
      {{50, 50}, {0, 0}, {100, 100}, 0}, {{60, 40}, {0, 0}, {100, 100}, 14},
  };
  for (const Distance& c : distances)
    EXPECT_EQ(distanceToSegment(c.p, c.a, c.b), c.out) << c.p.x() << "," << c.p.y();

  const QRect g(10, 10, 800, 450);
  // The point is in label coordinates and is shifted by 12 across and 48 down before it is
  // compared with the label's geometry, both edges included. So y 412 gives 460, which is 10 + 450
  // and still inside, and x -2 gives 10, the left edge.
  struct Drag {
    QPointF p;
    bool in;
  } drags[] = {{{0, 412}, true}, {{0, 413}, false}, {{0, -38}, true}, {{0, -39}, false},
               {{-2, 0}, true},  {{-3, 0}, false},  {{798, 0}, true}, {{799, 0}, false}};
  for (const Drag& c : drags) EXPECT_EQ(isInDragArea(c.p, g), c.in) << c.p.x() << "," << c.p.y();

  // A pointer beyond an edge is put 4 pixels inside it, not on it: 801 becomes 796 and -1 becomes
  // 4. A pointer exactly on an edge, 0 or 800, stays where it is, and so do fractions.
  struct Clamp {
    QPointF in, out;
  } clamps[] = {{{-1, -1}, {4, 4}},       {{0, 0}, {0, 0}},      {{800, 450}, {800, 450}},
                {{801, 451}, {796, 446}}, {{900, -5}, {796, 4}}, {{10.5, 20.25}, {10.5, 20.25}}};
  for (const Clamp& c : clamps) EXPECT_EQ(clampPointer(c.in), c.out);

  const QPointF square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(insidePolygon({5, 5}, square, 4));
  EXPECT_FALSE(insidePolygon({15, 5}, square, 4));
  // With a count of zero the array must not be consulted at all; an empty shape contains no point,
  // so a press cannot start dragging it.
  EXPECT_FALSE(insidePolygon({5, 5}, square, 0));
}

TEST(RuleGeometryTest, DefaultPolygonsAsStored) {
  const QSize label(800, 450);
  // Starting at 180 instead of 270 turns the figure by a quarter. For 4 and 8 corners this gives
  // the same points from another start, one or two places earlier in the list. For 5, 6 and 7 a
  // quarter turn is no multiple of the corner angle, so the points themselves differ. Counts
  // outside 3 to 8 give no vertices.
  struct Case {
    int n, startBase;
    QVector<QPoint> vertices;
  } cases[] = {
      {3, 270, {{3240, 1425}, {5490, 3360}, {3250, 5325}}},
      {4, 270, {{2930, 1785}, {5050, 1770}, {5060, 4950}, {2940, 4965}}},
      {5, 270, {{2780, 2055}, {4450, 1230}, {5490, 3360}, {4460, 5505}, {2790, 4695}}},
      {6, 270, {{2690, 2250}, {3990, 1125}, {5290, 2235}, {5300, 4485}, {4000, 5610}, {2700, 4500}}},
      {7,
       270,
       {{2650, 2385}, {3650, 1170}, {4920, 1590}, {5490, 3315}, {4960, 5085}, {3710, 5580}, {2670, 4440}}},
      {8,
       270,
       {{2610, 2490},
        {3430, 1290},
        {4580, 1290},
        {5380, 2520},
        {5380, 4245},
        {4560, 5445},
        {3410, 5445},
        {2610, 4215}}},
      {4, 180, {{2940, 4965}, {2930, 1785}, {5050, 1770}, {5060, 4950}}},
      {5, 180, {{3110, 5190}, {2570, 2670}, {3990, 1125}, {5420, 2670}, {4880, 5190}}},
      {6, 180, {{3250, 5310}, {2500, 3375}, {3240, 1425}, {4740, 1410}, {5490, 3360}, {4750, 5310}}},
      {7,
       180,
       {{3340, 5385}, {2530, 3870}, {2810, 1980}, {3970, 1125}, {5140, 1920}, {5470, 3795}, {4700, 5355}}},
      {8,
       180,
       {{3410, 5445},
        {2610, 4215},
        {2610, 2490},
        {3430, 1290},
        {4580, 1290},
        {5380, 2520},
        {5380, 4245},
        {4560, 5445}}},
      {2, 270, {}},
      {9, 180, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RuleGeometry::regularPolygon(c.n, c.startBase, label), c.vertices)
        << c.n << " from " << c.startBase;
}

// The labels sit at (10, 10) in a host, 800 x 450, as in their dialogs.
class RuleLabelTest : public EditorTest {
 protected:
  // The host owns the label, so tests keep the plain pointer and never delete it. The offset of 10
  // matters: the drag area is worked out from the label's geometry, so the limits such as y 412
  // hold only for this placement.
  template <typename Label>
  Label* place() {
    auto* label = new Label(&m_host);
    label->setGeometry(10, 10, 800, 450);
    m_host.resize(820, 470);
    m_host.show();
    return label;
  }

  // A humanoid block (from the rule's byte 20).
  static QByteArray humanLine(QPoint a, QPoint b, int direction) {
    QByteArray block(HumanRuleLayout::kBlockBytes, '\0');
    put32(block, HumanRuleLayout::kBlockType, 0);
    putPoint(block, HumanRuleLayout::kBlockLine, a.x(), a.y());
    putPoint(block, HumanRuleLayout::kBlockLine + 4, b.x(), b.y());
    put32(block, HumanRuleLayout::kBlockLine + HumanRuleLayout::kLineDirectionInLine, direction);
    return block;
  }
  // The count is written apart from the number of points, so a test can store a count that
  // disagrees with the vertices, as a device might. Callers must pass no more points than the
  // block has room for, which is eight.
  static QByteArray humanArea(const QVector<QPoint>& points, int count, int direction) {
    QByteArray block(HumanRuleLayout::kBlockBytes, '\0');
    put32(block, HumanRuleLayout::kBlockType, 1);
    put32(block, HumanRuleLayout::kBlockArea, count);
    for (int i = 0; i < points.size(); ++i)
      putPoint(block, HumanRuleLayout::kBlockArea + HumanRuleLayout::kVerticesInArea + 4 * i, points[i].x(),
               points[i].y());
    put32(block, HumanRuleLayout::kBlockArea + HumanRuleLayout::kDirectionInArea, direction);
    return block;
  }
  // The filler is not zero, so a field that the label should take from the record but skips does
  // not pass for a cleared one. The cordon flag at 0 selects the area part; peaLine sets it to 1
  // for the line.
  static QByteArray peaArea(const QVector<QPoint>& points, int count, int direction) {
    QByteArray rule(PeaRuleLayout::kBytes, '\x5a');
    put32(rule, PeaRuleLayout::kCordonFlag, 0);
    put32(rule, PeaRuleLayout::kArea + PeaRuleLayout::kCountInArea, count);
    put32(rule, PeaRuleLayout::kArea + PeaRuleLayout::kDirectionInArea, direction);
    for (int i = 0; i < points.size(); ++i)
      putPoint(rule, PeaRuleLayout::kArea + PeaRuleLayout::kVerticesInArea + 4 * i, points[i].x(),
               points[i].y());
    return rule;
  }
  // Every entry gets the same word, so the rule has either all its entries free (0) or none. The
  // hit test of the perimeter line depends on that.
  static QByteArray peaLine(QPoint a, QPoint b, int bothWays, int entryWord) {
    QByteArray rule(PeaRuleLayout::kBytes, '\0');
    put32(rule, PeaRuleLayout::kCordonFlag, 1);
    for (int i = 0; i < PeaRuleLayout::kEntries; ++i)
      put32(rule, PeaRuleLayout::kLine + PeaRuleLayout::kEntryWordsInLine + PeaRuleLayout::kEntryStride * i,
            entryWord);
    put32(rule, PeaRuleLayout::kLine + PeaRuleLayout::kBothWaysInLine, bothWays);
    putPoint(rule, PeaRuleLayout::kLine + PeaRuleLayout::kCoordsInLine, a.x(), a.y());
    putPoint(rule, PeaRuleLayout::kLine + PeaRuleLayout::kCoordsInLine + 4, b.x(), b.y());
    return rule;
  }
  // The 0x33 filler marks the bytes that this builder does not set; the capture test looks for it
  // at the start of the returned area to see that the label carries them through.
  static QByteArray oscArea(const QVector<QPoint>& points, int count) {
    QByteArray area(OscRuleLayout::kAreaBytes, '\x33');
    put32(area, OscRuleLayout::kLabelPart + OscRuleLayout::kCountInPart, count);
    for (int i = 0; i < points.size(); ++i)
      putPoint(area, OscRuleLayout::kLabelPart + OscRuleLayout::kVerticesInPart + 4 * i, points[i].x(),
               points[i].y());
    return area;
  }
  // Pixels: x 1024 units = 100 px on 800; y 8192 / 450 units a pixel.
  static QPoint px(int x, int y) { return {x * 8192 / 800, int(std::ceil(y * 8192.0 / 450))}; }

  QWidget m_host;
};

TEST_F(RuleLabelTest, LinesKeepFractionsPolygonsTruncate) {
  auto* label = place<CPeaInHumanPedLabel>();
  const QString picture = capture(QStringLiteral("human.jpg"));
  QByteArray line = humanLine({1034, 0}, {1034, 8192}, -1);
  // The label gets a writable block because it normalises the direction in place, which is why the
  // test reads the caller's own bytes afterwards.
  label->setPictureAndRule(picture, label->geometry(), line.data(), int(line.size()));
  EXPECT_EQ(label->mode(), RuleLabel::kLine);
  EXPECT_EQ(label->vertex(0), QPointF(100.9765625, 0));
  EXPECT_EQ(label->vertex(1), QPointF(100.9765625, 450));
  // The negative direction came back as both ways, in the owner's block too.
  EXPECT_EQ(get32(line, HumanRuleLayout::kBlockLine + HumanRuleLayout::kLineDirectionInLine), 2);
  EXPECT_EQ(label->arrows(), RuleLabel::Arrows::kBoth);
  const QByteArray lineBack = label->getLineRule();
  EXPECT_EQ(getPoint(lineBack, 0), QPoint(1034, 0));
  EXPECT_EQ(getPoint(lineBack, 4), QPoint(1034, 8192));
  EXPECT_EQ(label->getAreaRule(), QByteArray(HumanRuleLayout::kAreaBytes, '\0'));  // wrong mode: untouched
  saveScreenshot(m_host, QStringLiteral(".line"));

  QByteArray area = humanArea({{1034, 1036}, {4096, 1036}, {4096, 4096}}, 3, 0);
  label->setPictureAndRule(picture, label->geometry(), area.data(), int(area.size()));
  EXPECT_EQ(label->mode(), RuleLabel::kPolygon);
  EXPECT_EQ(label->vertex(0), QPointF(100, 56));
  // A handle is a 30-pixel square centred on its vertex, so (100, 56) starts at (85, 41). Presses
  // within 15 pixels of a vertex therefore belong to the handle.
  EXPECT_EQ(label->handle(0), QRectF(85, 41, 30, 30));
  const QByteArray areaBack = label->getAreaRule();
  // Reading back shows the polygon's loss on both axes: 1034 is now 1024 and 1036 is now 1019. The
  // third vertex survives because 4096 falls on whole pixels, 400 and 225.
  EXPECT_EQ(getPoint(areaBack, HumanRuleLayout::kVerticesInArea), QPoint(1024, 1019));
  EXPECT_EQ(getPoint(areaBack, HumanRuleLayout::kVerticesInArea + 8), QPoint(4096, 4096));
  saveScreenshot(m_host, QStringLiteral(".area"));

  // An empty path blanks the humanoid label.
  label->setPictureAndRule(QString(), label->geometry(), area.data(), int(area.size()));
  EXPECT_TRUE(label->picturePath().isEmpty());
  EXPECT_TRUE(QFile::exists(picture));  // never deleted by this label
}

TEST_F(RuleLabelTest, ArrowsFollowEachLabelsDirections) {
  // The same number means different things to different labels: direction 0 is forward for the
  // humanoid rules but both ways for a perimeter area. A perimeter line holds a flag instead,
  // where exactly 1 is both ways and the other values tested are forward.
  struct Case {
    const char* name;
    int kind;  // 0 humanoid line, 1 humanoid area, 2 perimeter line, 3 perimeter area
    int direction;
    RuleLabel::Arrows arrows;
  } cases[] = {
      {"humanoid line 0", 0, 0, RuleLabel::Arrows::kForward},
      {"humanoid line 1", 0, 1, RuleLabel::Arrows::kReverse},
      {"humanoid line 2", 0, 2, RuleLabel::Arrows::kBoth},
      {"humanoid line 3", 0, 3, RuleLabel::Arrows::kNone},
      {"humanoid area 1", 1, 1, RuleLabel::Arrows::kReverse},
      {"humanoid area 7", 1, 7, RuleLabel::Arrows::kNone},
      {"perimeter line flag 1", 2, 1, RuleLabel::Arrows::kBoth},
      {"perimeter line flag 0", 2, 0, RuleLabel::Arrows::kForward},
      {"perimeter line flag 5", 2, 5, RuleLabel::Arrows::kForward},
      {"perimeter area 0", 3, 0, RuleLabel::Arrows::kBoth},
      {"perimeter area 1", 3, 1, RuleLabel::Arrows::kForward},
      {"perimeter area 2", 3, 2, RuleLabel::Arrows::kReverse},
      {"perimeter area 3", 3, 3, RuleLabel::Arrows::kNone},
      {"perimeter area -1 as 0", 3, -1, RuleLabel::Arrows::kBoth},
  };
  auto* human = place<CPeaInHumanPedLabel>();
  auto* pea = place<CRegulationPaintMyLabel>();
  // The picture lies outside the capture folder because the perimeter label deletes the previous
  // capture on each load, and this one file has to last through all the cases.
  const QString picture = capture(QStringLiteral("arrows.jpg"), {800, 450}, false);
  // The first edge of the triangle is the same segment as the line used in the other cases, so one
  // expected tip serves both shapes: midpoint (200, 225), then 15 pixels down for forward or up
  // for reverse.
  const QVector<QPoint> triangle = {px(100, 225), px(300, 225), px(200, 400)};
  for (const Case& c : cases) {
    QByteArray block;
    RuleLabel* label = c.kind < 2 ? static_cast<RuleLabel*>(human) : pea;
    switch (c.kind) {
      case 0: block = humanLine(px(100, 225), px(300, 225), c.direction); break;
      case 1: block = humanArea(triangle, 3, c.direction); break;
      case 2: block = peaLine(px(100, 225), px(300, 225), c.direction, 0); break;
      default: block = peaArea(triangle, 3, c.direction); break;
    }
    if (c.kind < 2)
      human->setPictureAndRule(picture, human->geometry(), block.data(), int(block.size()));
    else
      pea->setPictureAndRule(picture, pea->geometry(), block.data(), int(block.size()));
    EXPECT_EQ(label->arrows(), c.arrows) << c.name;
    if (c.arrows == RuleLabel::Arrows::kForward) expectNear(label->arrow(0).tip, {200, 240}, c.name);
    if (c.arrows == RuleLabel::Arrows::kReverse) expectNear(label->arrow(0).tip, {200, 210}, c.name);
  }
  // The perimeter label wrote the replaced area direction into the rule.
  QByteArray rule = peaArea(triangle, 3, -1);
  pea->setPictureAndRule(picture, pea->geometry(), rule.data(), int(rule.size()));
  EXPECT_EQ(get32(rule, PeaRuleLayout::kArea + PeaRuleLayout::kDirectionInArea), 0);
}

// A device may report any vertex count; the labels hold it to 0..8 and give
// the clamped count back.
TEST_F(RuleLabelTest, DeviceVertexCountsAreHeldToEight) {
  const QVector<QPoint> eight = {px(100, 100), px(200, 80),  px(300, 100), px(350, 200),
                                 px(300, 300), px(200, 320), px(100, 300), px(50, 200)};
  struct Case {
    int count, held;
  } cases[] = {{12, 8}, {8, 8}, {3, 3}, {0, 0}, {-4, 0}, {0x7fffffff, 8}};
  auto* human = place<CPeaInHumanPedLabel>();
  auto* pea = place<CRegulationPaintMyLabel>();
  auto* goods = place<CRuleGoodsMyLabel>();
  const QString picture = capture(QStringLiteral("counts.jpg"), {800, 450}, false);
  for (const Case& c : cases) {
    QByteArray h = humanArea(eight, c.count, 0);
    human->setPictureAndRule(picture, human->geometry(), h.data(), int(h.size()));
    QByteArray p = peaArea(eight, c.count, 0);
    pea->setPictureAndRule(picture, pea->geometry(), p.data(), int(p.size()));
    // The object label takes its record as constant data, so unlike the other two it cannot
    // correct the caller's block; the clamped count shows only in what getAreaRule returns.
    const QByteArray o = oscArea(eight, c.count);
    goods->setPictureAndRule(picture, goods->geometry(), o.constData(), int(o.size()));
    EXPECT_EQ(human->count(), c.held) << c.count;
    EXPECT_EQ(pea->count(), c.held) << c.count;
    EXPECT_EQ(goods->count(), c.held) << c.count;
    EXPECT_EQ(get32(human->getAreaRule(), HumanRuleLayout::kCountInArea), c.held);
    EXPECT_EQ(get32(pea->getAreaRule(), PeaRuleLayout::kCountInArea), c.held);
    EXPECT_EQ(get32(goods->getAreaRule(), OscRuleLayout::kCountInPart), c.held);
    // Pressing anywhere walks only the held handles.
    press(human, {200, 200});
    release(human, {200, 200});
  }
  // A block shorter than the record is no rule at all.
  QByteArray shortBlock = humanArea(eight, 8, 0).left(100);
  human->setPictureAndRule(picture, human->geometry(), shortBlock.data(), int(shortBlock.size()));
  // The last pass of the loop left eight vertices in the label, so an empty first vertex shows
  // that the short block cleared the old shape instead of leaving it on the new picture.
  EXPECT_EQ(human->vertex(0), QPointF());
}

TEST_F(RuleLabelTest, LineDragsByHandleOrByShape) {
  auto* label = place<CPeaInHumanPedLabel>();
  const QString picture = capture(QStringLiteral("drag.jpg"), {800, 450}, false);
  // Each part starts from a fresh line, since the drags change the label. The block is gone when
  // this returns, so getLineRule later has to work from what the label holds.
  auto load = [&] {
    QByteArray line = humanLine(px(100, 225), px(500, 225), 0);
    label->setPictureAndRule(picture, label->geometry(), line.data(), int(line.size()));
  };
  // 4 pixels from the line starts a whole-shape drag; 5 does not.
  load();
  press(label, {300, 229});
  move(label, {310, 239});
  release(label, {310, 239});
  EXPECT_EQ(label->vertex(0), QPointF(110, 235));
  load();
  press(label, {300, 230});
  move(label, {310, 240});
  release(label, {310, 240});
  EXPECT_EQ(label->vertex(0), QPointF(100, 225));
  // A handle that is also on the line drags the vertex alone.
  load();
  // (500, 225) is at distance 0 from the line as well as inside the second handle. Handles must be
  // tried first, or the ends of a line could never be moved separately.
  press(label, {500, 225});
  move(label, {520, 250});
  release(label, {520, 250});
  EXPECT_EQ(label->vertex(1), QPointF(520, 250));
  EXPECT_EQ(label->vertex(0), QPointF(100, 225));
  // 520 * 8192 / 800 is 5324.8 and 250 * 8192 / 450 is 4551.1; both are cut, giving 5324 and 4551.
  EXPECT_EQ(getPoint(label->getLineRule(), 4), QPoint(5324, 4551));
  // A vertex stops at y 412 (412 + 48 = 10 + 450); past the right edge the
  // pointer is clamped to 796.
  press(label, {100, 225});
  move(label, {100, 412});
  move(label, {100, 413});
  EXPECT_EQ(label->vertex(0), QPointF(100, 412));
  release(label, {100, 413});
  press(label, {520, 250});
  move(label, {900, 250});
  release(label, {900, 250});
  EXPECT_EQ(label->vertex(1), QPointF(796, 250));
  EXPECT_EQ(getPoint(label->getLineRule(), 4).x(), 8151);
  saveScreenshot(m_host);
  // Beyond the end of the segment the nearer end counts, not the line.
  load();
  // The point is 30 pixels past the end, outside the handle that reaches to 515, yet exactly on
  // the line prolonged. Measuring to the infinite line would start a drag here.
  press(label, {530, 225});
  move(label, {540, 235});
  release(label, {540, 235});
  EXPECT_EQ(label->vertex(0), QPointF(100, 225));
}

TEST_F(RuleLabelTest, PolygonDragsStopAtTheDragArea) {
  auto* label = place<CRegulationPaintMyLabel>();
  const QString picture = capture(QStringLiteral("polygon.jpg"), {800, 450}, false);
  QByteArray rule = peaArea({px(100, 100), px(300, 100), px(200, 300)}, 3, 1);
  label->setPictureAndRule(picture, label->geometry(), rule.data(), int(rule.size()));
  // Lifted: the shape may go above the label down to y -38.
  press(label, {200, 150});
  move(label, {200, 12});
  EXPECT_EQ(label->vertex(0), QPointF(100, -38));
  EXPECT_EQ(getPoint(label->getAreaRule(), PeaRuleLayout::kVerticesInArea).y(), -691);
  release(label, {200, 12});
  // Down: the third vertex would leave the drag area; the first two moved.
  label->setPictureAndRule(picture, label->geometry(), rule.data(), int(rule.size()));
  press(label, {200, 150});
  // Vertices move one after another, each checked by itself. Down by 150 puts the first two at
  // 250, but the third would reach 450, beyond 412, so it stays at 300 and the drag stops there.
  move(label, {200, 300});
  EXPECT_EQ(label->vertex(0), QPointF(100, 250));
  EXPECT_EQ(label->vertex(1), QPointF(300, 250));
  EXPECT_EQ(label->vertex(2), QPointF(200, 300));
  move(label, {200, 250});  // the drag ended
  // Had the drag still been running, this move up by 50 would have taken the first vertex to 200.
  EXPECT_EQ(label->vertex(0), QPointF(100, 250));
  release(label, {200, 250});
  // A right-button press inside follows the pointer until the left button is released.
  label->setPictureAndRule(picture, label->geometry(), rule.data(), int(rule.size()));
  press(label, {200, 150}, Qt::RightButton);
  release(label, {200, 150}, Qt::RightButton);
  move(label, {210, 160});
  EXPECT_EQ(label->vertex(0), QPointF(110, 110));
  release(label, {210, 160});
  move(label, {220, 170});
  EXPECT_EQ(label->vertex(0), QPointF(110, 110));
  saveScreenshot(m_host);
}

TEST_F(RuleLabelTest, PerimeterLineHitNeedsAFreeEntry) {
  auto* label = place<CRegulationPaintMyLabel>();
  const QString picture = capture(QStringLiteral("entries.jpg"), {800, 450}, false);
  for (int entryWord : {0, 1}) {
    QByteArray rule = peaLine(px(100, 225), px(500, 225), 0, entryWord);
    label->setPictureAndRule(picture, label->geometry(), rule.data(), int(rule.size()));
    // Two pixels from the line is well within reach of the hit test, so the entry words alone
    // decide whether the shape moves.
    press(label, {300, 227});
    move(label, {310, 237});
    release(label, {310, 237});
    EXPECT_EQ(label->vertex(0), entryWord == 0 ? QPointF(110, 235) : QPointF(100, 225)) << entryWord;
  }
}

TEST_F(RuleLabelTest, OpenPolygonWhenTheLastVertexIsTheOrigin) {
  auto* label = place<CPeaInHumanPedLabel>();
  // On a plain white background with no picture, a pure blue pixel can come only from the drawn
  // shape, which lets the test read the edge from the image.
  label->setStyleSheet(QStringLiteral("background-color:rgb(255, 255, 255)"));
  const QString missing = m_dir.filePath(QStringLiteral("no-picture.jpg"));  // a path that loads nothing
  // Whether the edge back to the first vertex crosses the column x = 100 near y.
  auto closingEdgeAt = [&](QPoint last, int y) {
    // With the last vertex at (0, 0) the closing edge would run along the diagonal to (200, 200)
    // and cross column 100 at y 100. The edge from (400, 200) to the origin crosses that column at
    // y 50, too far off to be mistaken for it.
    QByteArray area = humanArea({px(200, 200), px(400, 200), last}, 3, 9);
    label->setPictureAndRule(missing, label->geometry(), area.data(), int(area.size()));
    const QImage image = label->grab().toImage();
    // One row to either side is accepted, since a line may be rasterised a pixel away from its
    // exact height.
    for (int row = y - 1; row <= y + 1; ++row)
      if (image.pixelColor(100, row) == QColor(Qt::blue)) return true;
    return false;
  };
  EXPECT_FALSE(closingEdgeAt({0, 0}, 100));
  EXPECT_TRUE(closingEdgeAt(px(0, 200), 200));
}

// The perimeter and object labels own their captures: the previous one goes
// on every load, the same path after it is loaded, the current one when the
// label goes; only inside the capture folder.
TEST_F(RuleLabelTest, CapturesAreDeletedOnlyInTheCaptureFolder) {
  const QString first = capture(QStringLiteral("pea-1.jpg"));
  const QString users = capture(QStringLiteral("pea-users.jpg"), {800, 450}, false);
  QByteArray rule = peaArea({px(100, 100), px(300, 100), px(200, 300)}, 3, 1);
  {
    CRegulationPaintMyLabel label;
    label.resize(800, 450);
    label.setPictureAndRule(first, label.geometry(), rule.data(), int(rule.size()));
    EXPECT_TRUE(QFile::exists(first));
    // The label must read the file before deleting it when the new path equals the old one. The
    // other order would leave it without a picture, which the next two checks would show.
    label.setPictureAndRule(first, label.geometry(), rule.data(), int(rule.size()));
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(label.hasPicture());
    label.setPictureAndRule(first, label.geometry(), rule.data(), int(rule.size()));  // fails, keeps it
    EXPECT_TRUE(label.hasPicture());
    label.setPictureAndRule(users, label.geometry(), rule.data(), int(rule.size()));
    label.setPictureAndRule(capture(QStringLiteral("pea-2.jpg")), label.geometry(), rule.data(),
                            int(rule.size()));
    // This picture was replaced by pea-2 just as a capture would be, but it lies outside the
    // capture folder, so the label must leave the user's file alone.
    EXPECT_TRUE(QFile::exists(users));
    // An empty path resets the points and keeps the picture.
    label.setPictureAndRule(QString(), label.geometry(), rule.data(), int(rule.size()));
    EXPECT_EQ(label.vertex(0), QPointF());
    EXPECT_EQ(label.picturePath(), captureFolder() + QStringLiteral("/pea-2.jpg"));
  }
  // The inner block ends the label's life before this check: the destructor deletes the capture
  // still on show, even though the last load had an empty path.
  EXPECT_FALSE(QFile::exists(captureFolder() + QStringLiteral("/pea-2.jpg")));

  const QString goodsPicture = capture(QStringLiteral("goods.jpg"));
  const QByteArray area = oscArea({px(100, 100), px(300, 100), px(200, 300)}, 3);
  {
    CRuleGoodsMyLabel goods;
    goods.resize(800, 450);
    goods.setPictureAndRule(goodsPicture, goods.geometry(), area.constData(), int(area.size()));
    // Unlike the perimeter label, which clears its points on an empty path, this one returns
    // without touching anything, so the null record is never read and the third vertex stays at
    // (200, 300).
    goods.setPictureAndRule(QString(), goods.geometry(), nullptr, 0);  // ignored altogether
    EXPECT_EQ(goods.picturePath(), goodsPicture);
    EXPECT_EQ(goods.vertex(2), QPointF(200, 300));
    EXPECT_EQ(goods.handle(2), QRectF(185, 285, 30, 30));
    EXPECT_EQ(goods.arrows(), RuleLabel::Arrows::kNone);
    EXPECT_EQ(goods.getAreaRule().left(4), QByteArray(4, '\x33'));  // the carried word
  }
  EXPECT_FALSE(QFile::exists(goodsPicture));
}

}  // namespace
}  // namespace configtest

// The three rule dialogs driven by their buttons: the humanoid rule's
// capability-gated choices, default lines and polygons, OK, Clear and
// Cancel; the perimeter rule's L/R/D line handlers and area modes; the
// object rule's three kinds; and the records each leaves for its page.
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "EditorFixture.h"
#include "binding/RecordBytes.h"
#include "editors/CPeaInHumanPed.h"
#include "editors/CPeaInHumanPedLabel.h"
#include "editors/CRegulationGoods.h"
#include "editors/CRegulationPaintMyLabel.h"
#include "editors/CRegulationPainting.h"
#include "editors/CRuleGoodsMyLabel.h"
#include "editors/EditorForm.h"
#include "editors/RuleRecords.h"

namespace configtest {
namespace {

using widgettest::saveScreenshot;
using Points = QVector<QPoint>;

// Bounds the read by the array's own size, since the rule and capability records in these tests
// differ in length.
int get32(const QByteArray& b, int offset) {
  return int(RecordBytes::readInt(b.constData(), int(b.size()), offset, 4, true));
}
void put32(QByteArray& b, int offset, int value) {
  RecordBytes::writeInt(b.data(), int(b.size()), offset, 4, value);
}
// A point takes four bytes: x in the first two and y in the next two. The count comes from the
// caller and not from the record, so slots beyond the stored count can be checked as well.
Points getPoints(const QByteArray& b, int offset, int n) {
  Points out;
  for (int i = 0; i < n; ++i)
    out << QPoint(int(RecordBytes::readInt(b.constData(), int(b.size()), offset + 4 * i, 2, true)),
                  int(RecordBytes::readInt(b.constData(), int(b.size()), offset + 4 * i + 2, 2, true)));
  return out;
}
// Writes just the points given. Vertex slots after them keep the record's fill bytes, and an empty
// list writes nothing.
void putPoints(QByteArray& b, int offset, const Points& points) {
  for (int i = 0; i < points.size(); ++i) {
    RecordBytes::writeInt(b.data(), int(b.size()), offset + 4 * i, 2, points[i].x());
    RecordBytes::writeInt(b.data(), int(b.size()), offset + 4 * i + 2, 2, points[i].y());
  }
}

// Shared helpers for the three dialogs. They look at isHidden(), which reports a widget's own
// hidden state, and so also work on a dialog that was never shown.
class RuleDialogTest : public EditorTest {
 protected:
  // A missing button, or one of another type, fails the test by name and then returns null. The
  // click helper checks for null, while direct uses of the result depend on the name being right.
  template <typename T = QAbstractButton>
  static T* find(QWidget* dialog, const QString& name) {
    auto* b = qobject_cast<T*>(EditorForm::button(dialog, name));
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
  }
  static void click(QWidget* dialog, const QString& name) {
    if (QAbstractButton* b = find(dialog, name)) QTest::mouseClick(b, Qt::LeftButton);
  }
  // The tool buttons an operator sees, by number.
  static QList<int> visibleTools(QWidget* dialog) {
    // The humanoid and perimeter dialogs number their tools alike: 1 to 3 are line directions, 4
    // to 9 are polygons of 3 to 8 sides, and 10 to 12 are area directions.
    QList<int> out;
    for (int i = 1; i <= 12; ++i)
      if (!find(dialog, QStringLiteral("toolButton_%1").arg(i))->isHidden()) out << i;
    return out;
  }
};

// ---- the humanoid rule ---------------------------------------------------

namespace H = HumanRuleLayout;

// Builds what a device claims to support. The three ints are bit masks: bit n of sides offers a
// polygon with n corners, and bit n of a direction mask offers direction n. The one checks
// argument sets both the trace and the rule display byte.
QByteArray humanCapability(bool lines, bool areas, int sides, int lineDirections, int areaDirections,
                           bool checks) {
  QByteArray c(H::Capability::kBytes, '\0');
  c[H::Capability::kLines] = lines ? 1 : 0;
  c[H::Capability::kAreas] = areas ? 1 : 0;
  c[H::Capability::kShowTraces] = checks ? 1 : 0;
  c[H::Capability::kDisplayRule] = checks ? 1 : 0;
  put32(c, H::Capability::kSides, sides);
  put32(c, H::Capability::kLineDirections, lineDirections);
  put32(c, H::Capability::kAreaDirections, areaDirections);
  return c;
}
// 0x1f8 sets bits 3 to 8, one for each polygon size, and 7 sets the three directions.
const QByteArray kEverything = humanCapability(true, true, 0x1f8, 7, 7, true);

// The count is passed apart from the vertices so that a test can store a count that doesn't fit
// them, such as 1000 with eight points. An empty line is written as two points at 0,0, the form in
// which a rule holds no line.
QByteArray humanRule(int type, int lineDirection, const Points& line, int count, const Points& area) {
  // Bytes that the dialog has no business with keep this fill, so a later check can tell whether
  // they were touched.
  QByteArray r(H::kBytes, '\x11');  // carried bytes
  put32(r, H::kType, type);
  put32(r, H::kLineDirection, lineDirection);
  putPoints(r, H::kLine, line.isEmpty() ? Points{{0, 0}, {0, 0}} : line);
  put32(r, H::kAreaCount, count);
  putPoints(r, H::kAreaVertices, area);
  put32(r, H::kAreaDirection, 1);
  put32(r, H::kShowTraces, 1);
  put32(r, H::kDisplayRule, 0);
  return r;
}

class HumanRuleTest : public RuleDialogTest {};

// The person rule dialog in both skins, built once its skin is loaded, with
// an area of five corners over a camera picture.
TEST_F(HumanRuleTest, TheDialogInBothSkins) {
  const Points pentagon = {{1000, 1000}, {4000, 800}, {6000, 3000}, {4000, 6000}, {1200, 5000}};
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    CPeaInHumanPed dialog;
    dialog.onUpdateCapturePic(capture(QStringLiteral("human-skins.jpg")));
    dialog.initRule(humanRule(1, 0, {}, 5, pentagon), kEverything);
    dialog.show();
    saveScreenshot(dialog, QStringLiteral("_%1").arg(QLatin1String(skin)));
  }
}

// A rule with no line gets a vertical one in the middle of the picture. Its ends depend on the
// direction: direction 0 runs from top to bottom and direction 1 from bottom to top.
TEST_F(HumanRuleTest, EmptyLinesGetTheDefaultLine) {
  CPeaInHumanPed dialog;
  dialog.onUpdateCapturePic(capture(QStringLiteral("human-line.jpg")));
  dialog.initRule(humanRule(0, 0, {}, 0, {}), kEverything);
  EXPECT_EQ(getPoints(dialog.rule(), H::kLine, 2), (Points{{4000, 0}, {4000, 8000}}));
  CPeaInHumanPedLabel* label = dialog.label();
  // Rule coordinates run over 8192 in both axes and the label is 800 by 450 pixels: 4000 * 800 /
  // 8192 = 390.625 and 8000 * 450 / 8192 = 439.453125. Line ends keep their fraction.
  EXPECT_EQ(label->vertex(0), QPointF(390.625, 0));
  EXPECT_EQ(label->vertex(1), QPointF(390.625, 439.453125));
  EXPECT_LT(label->arrow(0).tip.x(), 390.0);  // pointing left
  EXPECT_EQ(visibleTools(&dialog), (QList<int>{1, 2, 3}));
  dialog.show();
  saveScreenshot(dialog);

  CPeaInHumanPed right;
  right.onUpdateCapturePic(capture(QStringLiteral("human-right.jpg")));
  right.initRule(humanRule(0, 0, {}, 0, {}), kEverything);
  QByteArray empty = humanRule(0, 1, {}, 0, {});
  // This is the second rule given to the same dialog. The default line of the first, which runs
  // the other way, must not be carried over.
  right.initRule(empty, kEverything);
  EXPECT_EQ(getPoints(right.rule(), H::kLine, 2), (Points{{4000, 8000}, {4000, 0}}));
  EXPECT_EQ(get32(right.rule(), H::kLineDirection), 1);
  // A direction outside 0..2 is shown and kept as right.
  right.initRule(humanRule(0, 9, {{100, 100}, {900, 900}}, 0, {}), kEverything);
  EXPECT_EQ(get32(right.rule(), H::kLineDirection), 1);
}

// Picking a number of sides replaces the polygon by the default of that size, except for the size
// that was loaded, which brings the loaded vertices back.
TEST_F(HumanRuleTest, SidesAndTheLoadedPolygon) {
  CPeaInHumanPed dialog;
  dialog.onUpdateCapturePic(capture(QStringLiteral("human-area.jpg")));
  const Points pentagon = {{1000, 1000}, {3000, 900}, {4000, 3000}, {2500, 5000}, {900, 3500}};
  dialog.initRule(humanRule(1, 0, {}, 5, pentagon), kEverything);
  EXPECT_EQ(visibleTools(&dialog), (QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
  for (int i = 1; i <= 12; ++i)  // every tool has its picture from the skin
    EXPECT_FALSE(
        find<QToolButton>(&dialog, QStringLiteral("toolButton_%1").arg(i))->icon().pixmap(48, 48).isNull())
        << i;
  click(&dialog, QStringLiteral("toolButton_5"));  // 4 sides
  EXPECT_EQ(get32(dialog.rule(), H::kAreaCount), 4);
  // The fifth slot held a corner of the pentagon and must read 0,0 after the change to four sides,
  // so unused slots are cleared and not left with old corners.
  EXPECT_EQ(getPoints(dialog.rule(), H::kAreaVertices, 5),
            (Points{{2930, 1785}, {5050, 1770}, {5060, 4950}, {2940, 4965}, {0, 0}}));
  // Polygon corners are cut to whole pixels, unlike line ends: 2930 * 800 / 8192 = 286.1 becomes
  // 286. The cut is not a rounding, as the last corner shows, where 4965 * 450 / 8192 = 272.7
  // becomes 272.
  EXPECT_EQ(dialog.label()->vertex(0), QPointF(286, 98));
  EXPECT_EQ(dialog.label()->vertex(3), QPointF(287, 272));
  click(&dialog, QStringLiteral("toolButton_4"));  // 3 sides
  EXPECT_EQ(getPoints(dialog.rule(), H::kAreaVertices, 3),
            (Points{{3240, 1425}, {5490, 3360}, {3250, 5325}}));
  click(&dialog, QStringLiteral("toolButton_6"));  // 5 sides: the loaded pentagon again
  EXPECT_EQ(getPoints(dialog.rule(), H::kAreaVertices, 5), pentagon);
  dialog.show();
  saveScreenshot(dialog);

  // Cancel after 6 sides: the page still takes the hexagon.
  click(&dialog, QStringLiteral("toolButton_7"));
  // Cancel does not put the loaded rule back. What the buttons changed before it stays in rule().
  click(&dialog, QStringLiteral("pushButtonCancel"));
  EXPECT_EQ(get32(dialog.rule(), H::kAreaCount), 6);
}

TEST_F(HumanRuleTest, ModesKeepTheRightShapes) {
  CPeaInHumanPed dialog;
  dialog.onUpdateCapturePic(capture(QStringLiteral("human-modes.jpg")));
  // These values fall on or just above whole pixels, so cutting the fraction gives a square from
  // (200, 100) to (400, 200). For example, 1821 * 450 / 8192 = 100.03.
  const Points square = {{2048, 1821}, {4096, 1821}, {4096, 3641}, {2048, 3641}};
  dialog.initRule(humanRule(0, 0, {{1024, 4096}, {5120, 4096}}, 4, square), kEverything);
  dialog.show();
  CPeaInHumanPedLabel* label = dialog.label();
  // Drag the line's second end, switch to area, drag the polygon, back to cordon.
  press(label, label->vertex(1).toPoint());
  // The stored height will be 300 * 8192 / 450 = 5461.3, cut to 5461. On the way back that is a
  // little under 300 pixels, hence the division in the expected value further down.
  move(label, {600, 300});
  release(label, {600, 300});
  click(&dialog, QStringLiteral("radioButtonalertArea"));
  EXPECT_EQ(get32(dialog.rule(), H::kType), 1);
  press(label, {300, 150});
  move(label, {320, 170});
  release(label, {320, 170});
  click(&dialog, QStringLiteral("radioButtonCordon"));
  // The dragged end came back through the rule: 300 px down stores 5461.
  EXPECT_EQ(label->vertex(1), QPointF(600, 5461 * 450 / 8192.0));
  click(&dialog, QStringLiteral("radioButtonalertArea"));
  // The polygon as loaded (its drag since loading is gone) - but initRule
  // loaded a line rule, so the saved polygon is the empty one.
  EXPECT_EQ(get32(dialog.rule(), H::kAreaCount), 0);

  // An area rule: directions put dragged vertices back; OK stores the drag.
  dialog.initRule(humanRule(1, 0, {{1024, 4096}, {5120, 4096}}, 4, square), kEverything);
  // The press lands inside the square and away from its corners, so the whole polygon moves by
  // (20, 20) and corner 0 goes from (200, 100) to (220, 120).
  press(label, {300, 150});
  move(label, {320, 170});
  release(label, {320, 170});
  EXPECT_EQ(label->vertex(0), QPointF(220, 120));
  // A direction button reloads the label from the rule, and the drag was not stored there yet. An
  // unsaved drag is therefore lost here, and the test has to drag again before OK.
  click(&dialog, QStringLiteral("toolButton_12"));
  EXPECT_EQ(get32(dialog.rule(), H::kAreaDirection), 2);
  EXPECT_EQ(label->vertex(0), QPointF(200, 100));
  press(label, {300, 150});
  move(label, {320, 170});
  release(label, {320, 170});
  find<QCheckBox>(&dialog, QStringLiteral("checkBoxTraces"))->setChecked(false);
  // Taken just before OK, to show that storing an area leaves the line's bytes alone.
  const QByteArray lineBefore = dialog.rule().mid(H::kLine, H::kLineBytes);
  click(&dialog, QStringLiteral("pushButtonOK"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const QByteArray& r = dialog.rule();
  // The rule went in with the fill byte here, so the 1 was written by the dialog.
  EXPECT_EQ(r[H::kEnabled], 1);
  EXPECT_EQ(get32(r, H::kAreaCount), 4);
  // The dragged corner at (220, 120) is stored as 220 * 8192 / 800 = 2252.8 and 120 * 8192 / 450 =
  // 2184.5, both cut to whole numbers.
  EXPECT_EQ(getPoints(r, H::kAreaVertices, 1), (Points{{2252, 2184}}));
  EXPECT_EQ(get32(r, H::kAreaDirection), 2);
  EXPECT_EQ(r.mid(H::kLine, H::kLineBytes), lineBefore);
  EXPECT_EQ(get32(r, H::kShowTraces), 0);
  EXPECT_EQ(r.mid(212, 100), QByteArray(100, '\x11'));  // carried bytes

  // OK in line mode stores the end points and leaves the area record.
  dialog.initRule(humanRule(0, 2, {{1024, 4096}, {5120, 4096}}, 4, square), kEverything);
  // The mirror of the check above: OK on a line must leave the area's bytes alone.
  const QByteArray areaBefore = dialog.rule().mid(H::kArea, H::kAreaBytes);
  press(label, label->vertex(0).toPoint());
  move(label, {50, 60});
  release(label, {50, 60});
  click(&dialog, QStringLiteral("pushButtonOK"));
  // The end dropped at (50, 60) becomes 50 * 8192 / 800 = 512 and 60 * 8192 / 450 = 1092.3, cut to
  // 1092. The end that was not dragged comes back as loaded.
  EXPECT_EQ(getPoints(dialog.rule(), H::kLine, 2), (Points{{512, 1092}, {5120, 4096}}));
  EXPECT_EQ(dialog.rule().mid(H::kArea, H::kAreaBytes), areaBefore);
}

// The masks map onto the tools. Line directions 5 are bits 0 and 2, so tools 1 and 3; sides 0x110
// are bits 4 and 8, so tools 5 and 9; area directions 2 is bit 1, so tool 11. Tool 12 is offered
// for an area rule even without any capability. A record that is too short counts as no
// capability, whatever its bytes say.
TEST_F(HumanRuleTest, CapabilityDecidesWhatIsOffered) {
  struct Case {
    const char* name;
    QByteArray capability;
    int type;
    bool cordon, area, checks;
    QList<int> tools;
  } cases[] = {
      {"nothing, line rule", QByteArray(H::Capability::kBytes, '\0'), 0, false, false, false, {}},
      {"nothing, area rule", QByteArray(H::Capability::kBytes, '\0'), 1, false, false, false, {12}},
      {"lines with two directions",
       humanCapability(true, false, 0, 5, 0, false),
       0,
       true,
       false,
       false,
       {1, 3}},
      {"areas with 4 and 8 sides",
       humanCapability(false, true, 0x110, 0, 2, true),
       1,
       false,
       true,
       true,
       {5, 9, 11, 12}},
      {"a short capability record", QByteArray(5, '\x7f'), 0, false, false, false, {}},
  };
  for (const Case& c : cases) {
    CPeaInHumanPed dialog;
    // No picture is set here, as visibility depends on the rule's type and the capability alone.
    dialog.initRule(humanRule(c.type, 0, {}, 3, {{100, 100}, {900, 100}, {500, 900}}), c.capability);
    EXPECT_EQ(!find(&dialog, QStringLiteral("radioButtonCordon"))->isHidden(), c.cordon) << c.name;
    EXPECT_EQ(!find(&dialog, QStringLiteral("radioButtonalertArea"))->isHidden(), c.area) << c.name;
    EXPECT_EQ(!dialog.findChild<QCheckBox*>(QStringLiteral("checkBoxTraces"))->isHidden(), c.checks)
        << c.name;
    EXPECT_EQ(visibleTools(&dialog), c.tools) << c.name;
  }
}

// Counts from a device past 8 are held to 8; a showing without a picture
// never writes empty shapes over the rule.
TEST_F(HumanRuleTest, DeviceCountsAndMissingPictures) {
  CPeaInHumanPed dialog;
  Points nine;
  // The list holds eight points, as many as a rule can show, while the count stored with them is
  // 1000.
  for (int i = 0; i < 8; ++i) nine << QPoint(1000 + 500 * i, 1000 + 300 * i);
  QByteArray rule = humanRule(1, 0, {}, 1000, nine);
  dialog.initRule(rule, kEverything);
  EXPECT_EQ(get32(dialog.rule(), H::kAreaCount), 8);
  click(&dialog, QStringLiteral("pushButtonOK"));
  // The vertices must come back exactly. A trip through the label's pixels would change them: 1500
  // is pixel 146.5, cut to 146, which would be stored as 1495.
  EXPECT_EQ(getPoints(dialog.rule(), H::kAreaVertices, 8), nine);

  const Points line = {{1200, 300}, {6000, 7000}};
  dialog.initRule(humanRule(0, 0, line, 0, {}), kEverything);
  // Direction 1 is stored without touching the line, since the ends are replaced just for an empty
  // line.
  click(&dialog, QStringLiteral("toolButton_2"));
  click(&dialog, QStringLiteral("pushButtonOK"));
  EXPECT_EQ(getPoints(dialog.rule(), H::kLine, 2), line);
  EXPECT_EQ(get32(dialog.rule(), H::kLineDirection), 1);
  // A rule of the wrong size is none.
  dialog.initRule(QByteArray(100, '\x01'), kEverything);
  EXPECT_EQ(getPoints(dialog.rule(), H::kLine, 2), line);
}

// ---- the perimeter rule ---------------------------------------------------

namespace P = PeaRuleLayout;
// The layout gives these fields relative to their line or area part. The sums are offsets into the
// whole rule, as get32 and getPoints need them.
constexpr int kPeaX1 = P::kLine + P::kCoordsInLine;
constexpr int kPeaBothWays = P::kLine + P::kBothWaysInLine;
constexpr int kPeaCount = P::kArea + P::kCountInArea;
constexpr int kPeaVertices = P::kArea + P::kVerticesInArea;
constexpr int kPeaDirection = P::kArea + P::kDirectionInArea;

// The area and cordon flags are separate arguments, because the record stores them as two ints and
// a device may send odd pairs. The fill byte marks what the dialog should carry through unchanged.
QByteArray peaRule(int areaFlag, int cordon, int bothWays, const Points& line, int count,
                   const Points& area) {
  QByteArray r(P::kBytes, '\x22');
  put32(r, P::kAreaFlag, areaFlag);
  put32(r, P::kCordonFlag, cordon);
  put32(r, kPeaBothWays, bothWays);
  putPoints(r, kPeaX1, line);
  put32(r, kPeaCount, count);
  putPoints(r, kPeaVertices, area);
  put32(r, kPeaDirection, 1);
  return r;
}

class PerimeterRuleTest : public RuleDialogTest {};

// For a one-way line the order of the ends carries the direction, and opening it may swap them.
// With x1 < x2 they stay. Otherwise they are swapped when y1 <= y2: (5000, 100) to (1000, 7000)
// turns round, while (5000, 7000) to (1000, 100) stays. An empty line gets the default, running
// upward for one way and downward for both ways.
TEST_F(PerimeterRuleTest, OpeningALineChoosesItsHandler) {
  struct Case {
    const char* name;
    int areaFlag, bothWays;
    Points in, out;
  } cases[] = {
      {"both ways keeps its ends", 0, 1, {{5000, 100}, {1000, 7000}}, {{5000, 100}, {1000, 7000}}},
      {"both ways, empty", 0, 1, {{0, 0}, {0, 0}}, {{4000, 0}, {4000, 8000}}},
      {"x1 < x2 as stored", 0, 0, {{1000, 7000}, {5000, 100}}, {{1000, 7000}, {5000, 100}}},
      {"empty, one way", 0, 0, {{0, 0}, {0, 0}}, {{4000, 8000}, {4000, 0}}},
      {"y1 <= y2 swapped", 0, 0, {{5000, 100}, {1000, 7000}}, {{1000, 7000}, {5000, 100}}},
      {"y1 > y2 as stored", 0, 0, {{5000, 7000}, {1000, 100}}, {{5000, 7000}, {1000, 100}}},
      {"area flag 2 opens a line", 2, 0, {{1000, 7000}, {5000, 100}}, {{1000, 7000}, {5000, 100}}},
  };
  for (const Case& c : cases) {
    CRegulationPainting dialog;
    // No picture is set, so the ends checked below come from the record and have not passed
    // through the label's pixels.
    dialog.initRule(peaRule(c.areaFlag, 1, c.bothWays, c.in, 0, {}));
    EXPECT_TRUE(find<QRadioButton>(&dialog, QStringLiteral("radioButtonCordon"))->isChecked()) << c.name;
    EXPECT_EQ(getPoints(dialog.rule(), kPeaX1, 2), c.out) << c.name;
    EXPECT_EQ(visibleTools(&dialog), (QList<int>{1, 2, 3})) << c.name;
  }
}

TEST_F(PerimeterRuleTest, LineButtonsSwapEnds) {
  CRegulationPainting dialog;
  dialog.onUpdateCapturePic(capture(QStringLiteral("pea-line.jpg")));
  // With x1 < x2 the opening leaves this line as stored, so the swaps seen below come from the
  // clicks.
  dialog.initRule(peaRule(0, 1, 0, {{1000, 3000}, {5000, 3000}}, 0, {}));
  click(&dialog, QStringLiteral("toolButton_2"));  // R on a horizontal line swaps every time
  EXPECT_EQ(getPoints(dialog.rule(), kPeaX1, 2), (Points{{5000, 3000}, {1000, 3000}}));
  click(&dialog, QStringLiteral("toolButton_2"));
  EXPECT_EQ(getPoints(dialog.rule(), kPeaX1, 2), (Points{{1000, 3000}, {5000, 3000}}));
  // The third tool makes the line count both ways, which is stored as a flag of its own.
  click(&dialog, QStringLiteral("toolButton_3"));
  EXPECT_EQ(get32(dialog.rule(), kPeaBothWays), 1);
  dialog.show();
  saveScreenshot(dialog);

  // With x1 equal to x2 and y1 above y2, this line too opens as stored.
  dialog.initRule(peaRule(0, 1, 0, {{3000, 7000}, {3000, 1000}}, 0, {}));
  click(&dialog, QStringLiteral("toolButton_1"));  // L on a vertical line never swaps
  click(&dialog, QStringLiteral("toolButton_1"));
  EXPECT_EQ(getPoints(dialog.rule(), kPeaX1, 2), (Points{{3000, 7000}, {3000, 1000}}));
  EXPECT_EQ(get32(dialog.rule(), kPeaBothWays), 0);
  // A dragged end survives the next direction button.
  CRegulationPaintMyLabel* label = dialog.label();
  dialog.show();
  // The press must hit the end itself, so its place is taken from the label rather than worked out
  // here.
  press(label, label->vertex(0).toPoint());
  move(label, {100, 200});
  release(label, {100, 200});
  click(&dialog, QStringLiteral("toolButton_3"));
  // Pixel (100, 200) is stored as 100 * 8192 / 800 = 1024 and 200 * 8192 / 450 = 3640.9, cut to
  // 3640. The button must first take the label's points into the rule for this to hold.
  EXPECT_EQ(getPoints(dialog.rule(), kPeaX1, 1), (Points{{1024, 3640}}));
}

// Follows one area rule through the side and direction buttons, a change to cordon and back, a
// drag and OK, checking that the two flags exclude each other and that the line part is kept.
TEST_F(PerimeterRuleTest, AreaModeAndOk) {
  CRegulationPainting dialog;
  dialog.onUpdateCapturePic(capture(QStringLiteral("pea-area.jpg")));
  const Points loaded = {{1000, 1000}, {6000, 1000}, {6000, 6000}, {1000, 6000}, {500, 3000}};
  QByteArray rule = peaRule(1, 0, 0, {{1000, 3000}, {5000, 3000}}, 5, loaded);
  put32(rule, kPeaDirection, -1);
  dialog.initRule(rule);
  EXPECT_EQ(get32(dialog.rule(), kPeaDirection), 0);  // the label showed it: -1 comes back as 0
  EXPECT_EQ(visibleTools(&dialog), (QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // Eight sides is not the loaded count, so the default octagon is written. Its first two corners
  // are enough to recognise it.
  click(&dialog, QStringLiteral("toolButton_9"));  // 8 sides
  EXPECT_EQ(getPoints(dialog.rule(), kPeaVertices, 2), (Points{{2610, 2490}, {3430, 1290}}));
  click(&dialog, QStringLiteral("toolButton_6"));  // 5: the loaded ones
  EXPECT_EQ(getPoints(dialog.rule(), kPeaVertices, 5), loaded);
  // The numbering of area directions differs from the humanoid dialog: here tool 10 stores 1 and
  // tool 11 stores 2, while there tool 12 stores 2.
  click(&dialog, QStringLiteral("toolButton_10"));
  EXPECT_EQ(get32(dialog.rule(), kPeaDirection), 1);
  click(&dialog, QStringLiteral("toolButton_11"));
  EXPECT_EQ(get32(dialog.rule(), kPeaDirection), 2);

  // To cordon and back: both-ways 0, then 4 sides (the default square).
  click(&dialog, QStringLiteral("radioButtonCordon"));
  EXPECT_EQ(get32(dialog.rule(), kPeaBothWays), 0);
  EXPECT_EQ(get32(dialog.rule(), P::kCordonFlag), 1);
  EXPECT_EQ(get32(dialog.rule(), P::kAreaFlag), 0);
  // Copied after the change to cordon, because opening a line may reorder its ends. From here on
  // the line part must not change.
  const QByteArray lineAfterHandlers = dialog.rule().mid(P::kLine, P::kLineBytes);
  // Going back to the area gives the default square although five corners were loaded, so the
  // loaded polygon is not restored on this path.
  click(&dialog, QStringLiteral("radioButtonalertArea"));
  EXPECT_EQ(getPoints(dialog.rule(), kPeaVertices, 4),
            (Points{{2930, 1785}, {5050, 1770}, {5060, 4950}, {2940, 4965}}));
  dialog.show();
  saveScreenshot(dialog);
  CRegulationPaintMyLabel* label = dialog.label();
  // The press is inside the square, which moves as a whole by (10, 10).
  press(label, {390, 230});
  move(label, {400, 240});
  release(label, {400, 240});
  click(&dialog, QStringLiteral("pushButtonOK"));
  const QByteArray& r = dialog.rule();
  EXPECT_EQ(get32(r, P::kAreaFlag), 1);
  EXPECT_EQ(get32(r, P::kCordonFlag), 0);
  // Corner 0 was drawn at (286, 98) and moved to (296, 108). It is stored as 296 * 8192 / 800 =
  // 3031.0 and 108 * 8192 / 450 = 1966.1, cut to whole numbers.
  EXPECT_EQ(getPoints(r, kPeaVertices, 1), (Points{{3031, 1966}}));
  EXPECT_EQ(r.mid(P::kLine, P::kLineBytes), lineAfterHandlers);
  // The first 12 bytes still hold the fill, so the dialog carries them through.
  EXPECT_EQ(r.mid(0, 12), QByteArray(12, '\x22'));
}

TEST_F(PerimeterRuleTest, NoPictureNoOverwrite) {
  CRegulationPainting dialog;
  // Here x1 < x2, so opening the rule does not swap the ends and the line can be compared with the
  // record as it was sent.
  const Points line = {{1000, 3000}, {5000, 3100}};
  QByteArray rule = peaRule(0, 1, 0, line, 0, {});
  dialog.initRule(rule);
  click(&dialog, QStringLiteral("pushButtonOK"));
  EXPECT_EQ(dialog.rule().mid(P::kLine, P::kLineBytes), rule.mid(P::kLine, P::kLineBytes));
  // A device count past 8 is held to 8.
  Points eight;
  for (int i = 0; i < 8; ++i) eight << QPoint(700 * i, 500 * i);
  // The stored count of 77 is far above the eight vertices that follow it, so a count taken as it
  // is would read past them.
  dialog.initRule(peaRule(1, 0, 0, line, 77, eight));
  EXPECT_EQ(get32(dialog.rule(), kPeaCount), 8);
  EXPECT_EQ(getPoints(dialog.rule(), kPeaVertices, 8), eight);
}

// ---- the object rule ------------------------------------------------------

namespace O = OscRuleLayout;

// Builds a rule with three kinds in a fixed order: 0 is stranded goods, 1 is moved goods and 2 is
// illegal parking. Each kind has its own enable int and its own area, whose count follows from the
// list passed in.
QByteArray oscRule(std::array<int, 3> enable, std::array<Points, 3> areas) {
  QByteArray r(O::kBytes, '\x44');
  for (int k = 0; k < 3; ++k) {
    put32(r, O::kEnable[k], enable[k]);
    put32(r, O::kArea[k] + O::kLabelPart + O::kCountInPart, int(areas[k].size()));
    putPoints(r, O::kArea[k] + O::kLabelPart + O::kVerticesInPart, areas[k]);
  }
  return r;
}
// Count and vertices sit in a label part inside the kind's area, so three offsets add up to the
// place in the whole rule.
int oscCount(const QByteArray& r, int kind) {
  return get32(r, O::kArea[kind] + O::kLabelPart + O::kCountInPart);
}
Points oscPoints(const QByteArray& r, int kind, int n) {
  return getPoints(r, O::kArea[kind] + O::kLabelPart + O::kVerticesInPart, n);
}
// Points that survive the label's whole pixels: 100 px across is 1024, 225 px down 4096.
const Points kQuad = {{1024, 0}, {4096, 0}, {4096, 4096}, {1024, 4096}};
// The three shapes have four, three and five corners, so the label's count alone tells which
// kind's polygon is on show.
const Points kTri = {{5120, 0}, {7168, 4096}, {5120, 8192}};
const Points kPent = {{2048, 910}, {3072, 910}, {3584, 2731}, {2560, 3641}, {1536, 2731}};

class ObjectRuleTest : public RuleDialogTest {
 protected:
  // The order of the results matches the kinds' order in the record.
  std::array<bool, 3> checked(CRegulationGoods& d) {
    return {find<QRadioButton>(&d, QStringLiteral("radioButtonGoodsStrabded"))->isChecked(),
            find<QRadioButton>(&d, QStringLiteral("radioButtonMoveStolen"))->isChecked(),
            find<QRadioButton>(&d, QStringLiteral("radioButtonIllegalPark"))->isChecked()};
  }
  // Sends the picture through the dialog's own signal, while the other two dialogs are given
  // theirs by a direct call.
  void picture(CRegulationGoods& d, const QString& name) {
    emit d.updateCapturePic(capture(name));
    QCoreApplication::processEvents();  // the picture arrives queued
  }
};

// The radio and the polygon are chosen separately. With stranded and parking enabled at level 4,
// the parking radio is checked but the stranded quad is shown, and OK stores that quad as the
// parking area. Below level 4 a parking rule checks no radio although its pentagon is shown. OK
// leaves the checked kind enabled and clears the others.
TEST_F(ObjectRuleTest, TheFirstEnabledKindIsChosen) {
  struct Case {
    const char* name;
    std::array<int, 3> enable;
    int level;
    std::array<bool, 3> radios;
    int shownCount;
    std::array<int, 3> afterOk;
  } cases[] = {
      {"moved only", {0, 1, 0}, 0, {false, true, false}, 3, {0, 1, 0}},
      {"stranded and moved", {1, 1, 0}, 0, {true, false, false}, 4, {1, 0, 0}},
      {"stranded and parking, level 4", {1, 0, 1}, 4, {false, false, true}, 4, {0, 0, 1}},
      {"parking only, level 3", {0, 0, 1}, 3, {false, false, false}, 5, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    CRegulationGoods dialog;
    picture(dialog, QStringLiteral("osc.jpg"));
    const QByteArray rule = oscRule(c.enable, {kQuad, kTri, kPent});
    dialog.initRule(rule, c.level);
    EXPECT_EQ(checked(dialog), c.radios) << c.name;
    EXPECT_EQ(dialog.label()->count(), c.shownCount) << c.name;
    click(&dialog, QStringLiteral("pushButton_OK"));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(get32(dialog.rule(), O::kEnable[k]), c.afterOk[k]) << c.name << k;
    if (c.afterOk[2] == 1) {
      EXPECT_EQ(oscPoints(dialog.rule(), 2, 4), kQuad) << c.name;  // the shown polygon
    }
    // With no radio checked, OK turns all three kinds off but has no kind to store the polygon
    // under, so the areas must stay as they were.
    if (c.afterOk == std::array<int, 3>{0, 0, 0}) {
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(dialog.rule().mid(O::kArea[k], O::kAreaBytes), rule.mid(O::kArea[k], O::kAreaBytes)) << k;
    }
  }
}

TEST_F(ObjectRuleTest, KindsSidesAndPictures) {
  CRegulationGoods dialog;
  picture(dialog, QStringLiteral("osc-1.jpg"));
  dialog.initRule(oscRule({1, 0, 0}, {kQuad, kTri, {}}), 4);
  // No kind enabled: the selection and the shown polygon stay.
  dialog.initRule(oscRule({0, 0, 0}, {kTri, {}, {}}), 4);
  EXPECT_EQ(checked(dialog), (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(dialog.label()->count(), 4);

  // The rule without an enabled kind has replaced the record, so the first one is loaded again
  // before the side buttons are tried.
  dialog.initRule(oscRule({1, 0, 0}, {kQuad, kTri, {}}), 4);
  // In this dialog the button's number is the number of corners, whereas toolButton_5 in the other
  // two gives four.
  click(&dialog, QStringLiteral("toolButton5"));
  EXPECT_EQ(dialog.label()->count(), 5);
  click(&dialog, QStringLiteral("toolButton4"));  // the loaded count: the loaded vertices
  EXPECT_EQ(getPoints(dialog.label()->getAreaRule(), O::kVerticesInPart, 4), kQuad);
  // A kind with no polygon: the working area's vertices cleared, its count kept.
  click(&dialog, QStringLiteral("radioButtonIllegalPark"));
  EXPECT_EQ(get32(dialog.rule(), O::kEnable[2]), 1);
  EXPECT_EQ(dialog.label()->count(), 4);
  EXPECT_EQ(getPoints(dialog.label()->getAreaRule(), O::kVerticesInPart, 1), (Points{{0, 0}}));
  // A kind with a polygon shows the loaded one; a picture then shows its own.
  click(&dialog, QStringLiteral("radioButtonMoveStolen"));
  // The vertices are still the stranded quad taken when the rule was loaded, not the triangle
  // stored for moved goods. That triangle appears once a new picture arrives.
  EXPECT_EQ(getPoints(dialog.label()->getAreaRule(), O::kVerticesInPart, 4), kQuad);
  picture(dialog, QStringLiteral("osc-2.jpg"));
  EXPECT_EQ(dialog.label()->count(), 3);
  EXPECT_EQ(getPoints(dialog.label()->getAreaRule(), O::kVerticesInPart, 3), kTri);
  dialog.show();
  saveScreenshot(dialog);

  // The default polygons are stored as pixels x 10 and x 15, so the label
  // shows them from (3250, 5310) at (317, 291) and so on.
  struct Sides {
    const char* button;
    QPointF first, second;
  } sides[] = {{"toolButton6", {317, 291}, {244, 185}}, {"toolButton8", {333, 299}, {254, 231}}};
  // The corners are cut to whole pixels: 3250 * 800 / 8192 = 317.4 gives 317, and 5310 * 450 /
  // 8192 = 291.7 gives 291.
  for (const Sides& s : sides) {
    click(&dialog, QLatin1String(s.button));
    EXPECT_EQ(dialog.label()->vertex(0), s.first) << s.button;
    EXPECT_EQ(dialog.label()->vertex(1), s.second) << s.button;
  }
}

// Counts past 8 are held; without a picture OK keeps the stored polygon.
TEST_F(ObjectRuleTest, DeviceCountsAndMissingPictures) {
  CRegulationGoods dialog;
  QByteArray rule = oscRule({1, 0, 0}, {kPent, {}, {}});
  // Overwrites the count with 4000 while the five vertices of the pentagon stay behind it.
  put32(rule, O::kArea[0] + O::kLabelPart + O::kCountInPart, 4000);
  dialog.initRule(rule, 0);
  click(&dialog, QStringLiteral("pushButton_OK"));
  EXPECT_EQ(oscCount(dialog.rule(), 0), 4000);  // nothing shown, nothing written
  EXPECT_EQ(oscPoints(dialog.rule(), 0, 5), kPent);

  picture(dialog, QStringLiteral("osc-3.jpg"));
  // The same rule is loaded again now that there is a picture. The label then holds its eight
  // corners, and OK writes that count over the 4000.
  dialog.initRule(rule, 0);
  EXPECT_EQ(dialog.label()->count(), 8);
  click(&dialog, QStringLiteral("pushButton_OK"));
  EXPECT_EQ(oscCount(dialog.rule(), 0), 8);
  // The label part begins with four bytes that are not the count, and they must pass through OK
  // unchanged.
  EXPECT_EQ(dialog.rule().mid(O::kArea[0] + O::kLabelPart, 4), QByteArray(4, '\x44'));
  bool returned = false;
  QObject::connect(&dialog, &CRegulationGoods::returnToMainPanel, [&returned] { returned = true; });
  dialog.show();
  // Cancel has two effects to check: the signal that leads back to the main panel and the dialog's
  // rejected result.
  click(&dialog, QStringLiteral("pushButton_Cancel"));
  EXPECT_TRUE(returned);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace configtest

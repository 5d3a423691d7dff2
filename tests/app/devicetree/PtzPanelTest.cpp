// The PTZ panel: the pad reacts by position to the sector under the pointer
// (corners and centre are inert), every press ends with a release report even
// outside the pad, other mouse buttons report nothing, and the lens, speed,
// preset and tour controls emit their codes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWindow>

#include "WidgetTestSupport.h"
#include "devicetree/ptz/CCommandButton.h"
#include "devicetree/ptz/CPTZButtons.h"
#include "devicetree/ptz/CPtzCtrlPanel.h"
#include "devicetree/ptz/PtzControlCode.h"

namespace {

using widgettest::WidgetTest;

// One ptzControl report. A press carries value 1 and its release 0, while a speed step carries the
// new speed as its value. The equality operator lets a test compare a whole list of reports in one
// expectation.
struct Control {
  int code, value;
  bool operator==(const Control& o) const { return code == o.code && value == o.value; }
};

// Takes the first two arguments of each recorded signal in the order of emission, so comparing the
// result checks the number and order of the reports as well as their contents.
std::vector<Control> controls(const QSignalSpy& spy) {
  std::vector<Control> out;
  for (const auto& args : spy) out.push_back({args.at(0).toInt(), args.at(1).toInt()});
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Control. A failed comparison then prints pairs such as (12, 1) instead of raw bytes.
void PrintTo(const Control& c, std::ostream* os) { *os << "(" << c.code << ", " << c.value << ")"; }

// The panel shown as a window, pressed and released through the window
// system, so Qt finds the widget under the pointer (masks included).
class PtzPanelTest : public WidgetTest {
 protected:
  // The panel has to be shown before any press, because windowHandle() gives no window until the
  // native one exists. A failed assertion here keeps the test body from running, so the tests use
  // m_pad without checking it.
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(widgettest::showActive(m_panel));
    m_pad = m_panel.findChild<CPTZButtons*>("PtzButtons");
    ASSERT_NE(m_pad, nullptr);
  }

  QPoint inWindow(QWidget* widget, QPoint local) const { return widget->mapTo(&m_panel, local); }

  // The event goes to the window, not to the widget, so a masked-out point or a covering child
  // changes who receives it. Sending it straight to the widget would skip exactly that part of the
  // behaviour.
  void press(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(m_panel.windowHandle(), button, {}, inWindow(widget, local));
  }
  void release(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(m_panel.windowHandle(), button, {}, inWindow(widget, local));
  }

  CPtzCtrlPanel m_panel;
  CPTZButtons* m_pad = nullptr;
  // Declared after m_panel because its initialiser connects to the panel. It records from
  // construction on, so the tests that compare without clearing it also require that showing the
  // panel reports nothing.
  QSignalSpy m_spy{&m_panel, &CPtzCtrlPanel::ptzControl};
};

// The points lie about 46 and 20 pixels from the centre (46, 46), 22.5 degrees apart, but their
// order is no walk round the ring: index 4 is the rightmost point, 5 is near the bottom and 7 is
// back up on the right. The order is therefore checked along with the positions.
TEST(PtzPadGeometry, RingPointsMatchThePadTable) {
  const int outer[16][2] = {{46, 0},  {64, 4},  {79, 13}, {88, 28}, {92, 46}, {64, 88}, {79, 79}, {88, 64},
                            {46, 92}, {28, 88}, {13, 79}, {4, 64},  {0, 46},  {28, 4},  {13, 13}, {4, 28}};
  const int inner[16][2] = {{46, 26}, {54, 28}, {60, 32}, {64, 38}, {66, 46}, {54, 64}, {60, 60}, {64, 54},
                            {46, 66}, {38, 64}, {32, 60}, {28, 54}, {26, 46}, {38, 28}, {32, 32}, {28, 38}};
  // Rounding decides the exact pixel. For index 1 of the outer ring, 46 * sin(22.5) is 17.6,
  // giving x = 63.6, so 64; 46 * cos(22.5) is 42.5, giving y = 3.5, so 4.
  const auto o = CPTZButtons::ringPoints(CPTZButtons::kOuterRadius);
  const auto i = CPTZButtons::ringPoints(CPTZButtons::kInnerRadius);
  for (size_t k = 0; k < 16; ++k) {
    EXPECT_EQ(o[k], QPoint(outer[k][0], outer[k][1])) << k;
    EXPECT_EQ(i[k], QPoint(inner[k][0], inner[k][1])) << k;
  }
}

TEST_F(PtzPanelTest, EachSectorReactsAtItsOwnPointsWithItsCode) {
  // A point inside each sector: the middle of its outer and inner middle
  // points, and a point near its outer start and end corners.
  struct Case {
    const char* sector;
    QPoint at;
    int code;
  };
  // The last two points sit close to a border. (60, 10) is 14 right of and 36 above the centre,
  // about 21 degrees off vertical, and must still count as up; (84, 36) is about 15 degrees above
  // horizontal and must still count as right.
  const Case cases[] = {
      {"up", {46, 12}, PtzMoveUp},
      {"up-right", {70, 22}, PtzMoveUpRight},
      {"right", {80, 46}, PtzMoveRight},
      {"down-right", {70, 70}, PtzMoveDownRight},
      {"down", {46, 80}, PtzMoveDown},
      {"down-left", {22, 70}, PtzMoveDownLeft},
      {"left", {12, 46}, PtzMoveLeft},
      {"up-left", {22, 22}, PtzMoveUpLeft},
      {"up, near its right edge", {60, 10}, PtzMoveUp},
      {"right, near its top edge", {84, 36}, PtzMoveRight},
  };
  for (const Case& c : cases) {
    // Each case compares the full list, so the reports of the case before have to go first.
    m_spy.clear();
    press(m_pad, c.at);
    release(m_pad, c.at);
    EXPECT_EQ(controls(m_spy), (std::vector<Control>{{c.code, 1}, {c.code, 0}})) << c.sector;
  }
}

// (1, 1) is about 64 pixels from the centre, beyond the outer radius, and (40, 50) is about 7 from
// it, inside the inner ring. The spy is not cleared between points, so one stray report also fails
// the points after it.
TEST_F(PtzPanelTest, CornersAndCentreAreInert) {
  for (QPoint at :
       {QPoint(1, 1), QPoint(91, 1), QPoint(1, 91), QPoint(91, 91), QPoint(46, 46), QPoint(40, 50)}) {
    press(m_pad, at);
    release(m_pad, at);
    EXPECT_EQ(m_spy.count(), 0) << at.x() << "," << at.y();
  }
  EXPECT_FALSE(m_pad->centreButton()->isEnabled());
}

TEST_F(PtzPanelTest, ReleaseOutsideThePadStillEndsTheMovement) {
  press(m_pad, {80, 46});
  // The pointer left the pad and the panel's lower part takes the release.
  release(&m_panel, {m_panel.width() - 2, m_panel.height() - 2});
  // The closing report repeats the code of the sector that was pressed; the place of the release
  // plays no part in it.
  EXPECT_EQ(controls(m_spy), (std::vector<Control>{{PtzMoveRight, 1}, {PtzMoveRight, 0}}));
}

// The same spots do report for the left button in the other tests, so silence here comes from the
// button and not from a missed target.
TEST_F(PtzPanelTest, RightAndMiddleButtonsReportNothing) {
  auto* zoomIn = m_panel.findChild<CCommandButton*>("AddZoomButton");
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    press(m_pad, {46, 12}, button);
    release(m_pad, {46, 12}, button);
    press(zoomIn, {12, 12}, button);
    release(zoomIn, {12, 12}, button);
  }
  EXPECT_EQ(m_spy.count(), 0);
}

TEST_F(PtzPanelTest, LensButtonsCarryTheirCodes) {
  const std::pair<const char*, int> cases[] = {
      {"DelZoomButton", PtzZoomOut},        {"AddZoomButton", PtzZoomIn},
      {"ReduceIrisButton", PtzIrisClose},   {"AddIrisButton", PtzIrisOpen},
      {"ReduceFocusButton", PtzFocusMinus}, {"AddFocusButton", PtzFocusPlus},
  };
  for (const auto& [name, code] : cases) {
    auto* button = m_panel.findChild<CCommandButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    // The size is fixed here because the clicks below aim at (12, 12), the middle of a 24 by 24
    // button.
    EXPECT_EQ(button->size(), QSize(24, 24)) << name;
    m_spy.clear();
    press(button, {12, 12});
    release(button, {12, 12});
    EXPECT_EQ(controls(m_spy), (std::vector<Control>{{code, 1}, {code, 0}})) << name;
  }
}

// Four keys give three reports: Right goes from 5 to 6, the first End to 8, the second End changes
// nothing and stays silent, and Home goes to 1.
TEST_F(PtzPanelTest, SpeedStepsEmitTheSpeedCode) {
  auto* slider = m_panel.findChild<QSlider*>("sliderSpeed");
  auto* value = m_panel.findChild<QLabel*>("labelSpeed");
  EXPECT_EQ(slider->value(), kPtzDefaultSpeed);
  EXPECT_EQ(value->text(), "5");
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Right);
  QTest::keyClick(slider, Qt::Key_End);
  QTest::keyClick(slider, Qt::Key_End);
  QTest::keyClick(slider, Qt::Key_Home);
  EXPECT_EQ(controls(m_spy), (std::vector<Control>{{PtzSpeed, 6}, {PtzSpeed, 8}, {PtzSpeed, 1}}));
  EXPECT_EQ(value->text(), "1");
}

// Compares the whole text and returns the first match, or nullptr when no button under the parent
// has that text.
QPushButton* buttonByText(QWidget& parent, const QString& text) {
  for (auto* button : parent.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

// With the field empty, Add still reports, with preset number 0.
TEST_F(PtzPanelTest, AddSendsThePresetNumberOrZero) {
  auto* field = m_panel.findChild<QLineEdit*>("lineEditPreset");
  auto* add = buttonByText(m_panel, "Add");
  ASSERT_NE(add, nullptr);
  QTest::mouseClick(add, Qt::LeftButton);
  QTest::keyClicks(field, "37");
  QTest::mouseClick(add, Qt::LeftButton);
  // Without this the next digits would be typed after the 37.
  field->clear();
  QTest::keyClicks(field, "999");  // the validator keeps 99
  QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_EQ(controls(m_spy),
            (std::vector<Control>{{PtzSetPreset, 0}, {PtzSetPreset, 37}, {PtzSetPreset, 99}}));
}

// Start Tour and End Tour share one signal and differ only in its argument, true and then false.
// None of the four buttons may send a ptzControl report as well.
TEST_F(PtzPanelTest, DialogAndTourButtonsEmitTheirRequests) {
  QSignalSpy preset(&m_panel, &CPtzCtrlPanel::showPresetEditWidget);
  QSignalSpy tour(&m_panel, &CPtzCtrlPanel::showTourEditWidget);
  QSignalSpy start(&m_panel, &CPtzCtrlPanel::startTour);
  QTest::mouseClick(buttonByText(m_panel, "Set Preset"), Qt::LeftButton);
  QTest::mouseClick(buttonByText(m_panel, "Set Tour"), Qt::LeftButton);
  QTest::mouseClick(buttonByText(m_panel, "Start Tour"), Qt::LeftButton);
  QTest::mouseClick(buttonByText(m_panel, "End Tour"), Qt::LeftButton);
  EXPECT_EQ(preset.count(), 1);
  EXPECT_EQ(tour.count(), 1);
  ASSERT_EQ(start.count(), 2);
  EXPECT_TRUE(start.at(0).at(0).toBool());
  EXPECT_FALSE(start.at(1).at(0).toBool());
  EXPECT_EQ(m_spy.count(), 0);
}

// The skin changes while the panel is open, so the second picture shows the same widgets after the
// switch and not a newly built panel.
TEST_F(PtzPanelTest, PanelInBothSkins) {
  widgettest::saveScreenshot(m_panel, "_default");
  useSkin("dark");
  widgettest::saveScreenshot(m_panel, "_dark");
}

}  // namespace

// The window colour dialog's two scales and the fisheye panel's layouts.
#include <QButtonGroup>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

#include "CColorControlWidget.h"
#include "CVRToolWidget.h"
#include "WidgetTestSupport.h"

namespace {

using widgettest::saveScreenshot;
using widgettest::WidgetTest;

// gtest builds a new fixture for each test, so every test starts with a fresh dialog and no values
// carry over from another.
class ColorDialogTest : public WidgetTest {
 protected:
  // Finds the child by its Qt object name. An unknown name gives null, and value() below
  // dereferences its result at once, so the names must match the dialog's exactly.
  QSlider* slider(const char* name) { return m_dialog.findChild<QSlider*>(QLatin1String(name)); }
  QString value(const char* name) { return m_dialog.findChild<QLabel*>(QLatin1String(name))->text(); }

  CColorControlWidget m_dialog;
};

TEST(ColorScaleTest, ColourValuesAndSliderPositions) {
  // The pairs fit colour * 100 / 128 with the fraction dropped: 127 gives 99.2, so 99, and 1 gives
  // 0.78, so 0.
  const struct { int colour, position; } shown[] = {{64, 50}, {128, 100}, {127, 99}, {0, 0}, {2, 1}, {1, 0}};
  for (const auto& c : shown) EXPECT_EQ(CColorControlWidget::positionOf(c.colour), c.position) << c.colour;
  // The way back fits position * 128 / 100, also cut: 99 gives 126.72, so 126. A round trip can
  // therefore lose one: 127 shows as 99 and returns as 126.
  const struct { int position, colour; } reported[] = {{50, 64}, {100, 128}, {99, 126}, {1, 1}};
  for (const auto& c : reported) EXPECT_EQ(CColorControlWidget::colourOf(c.position), c.colour) << c.position;
}

TEST_F(ColorDialogTest, SettingValuesMovesTheSlidersSilently) {
  QSignalSpy changed(&m_dialog, &CColorControlWidget::colorChanged);
  // A fresh dialog's label reads 64, while the same neutral colour reads 50 once setColorValue has
  // run.
  EXPECT_EQ(value("m_chromaValue"), QStringLiteral("64"));
  m_dialog.setColorValue(64, 64, 64, 64);
  for (const char* name : {"m_chromaSlider", "m_contrastSlider", "m_saturationSlider", "m_hueSlider"})
    EXPECT_EQ(slider(name)->value(), 50) << name;
  for (const char* name : {"m_chromaValue", "m_contrastValue", "m_saturationValue", "m_hueValue"})
    EXPECT_EQ(value(name), QStringLiteral("50")) << name;
  // QSlider emits valueChanged for values set by code too, so the dialog has to hold back its own
  // signal while it loads values.
  EXPECT_EQ(changed.size(), 0);
}

// One slider's move sends all four values, each worked out again from its slider's position, so
// even an untouched colour can differ from the one set.
TEST_F(ColorDialogTest, MovingASliderReportsAllFourColourValues) {
  m_dialog.setColorValue(127, 64, 32, 100);
  QSignalSpy changed(&m_dialog, &CColorControlWidget::colorChanged);
  slider("m_chromaSlider")->setValue(100);
  ASSERT_EQ(changed.size(), 1);
  // 127 showed as 99, which reports 126; 32 -> 25 -> 32; 100 -> 78 -> 99.
  EXPECT_EQ(changed[0], (QList<QVariant>{128, 64, 32, 99}));
  slider("m_chromaSlider")->setValue(99);
  EXPECT_EQ(changed[1][0].toInt(), 126);
  // From the minimum: the others report 1.
  m_dialog.setColorValue(0, 0, 0, 0);
  slider("m_hueSlider")->setValue(50);
  // Hue is the last argument: position 50 gives 64. The other three were set to 0 but report 1,
  // the colour of position 1.
  EXPECT_EQ(changed.last(), (QList<QVariant>{1, 1, 1, 64}));
}

TEST_F(ColorDialogTest, ResetReportsNeutralOnceEvenWhenAlreadyNeutral) {
  // In the second round the sliders already stand at 50, where QSlider emits no valueChanged, so
  // the reset has to send its signals itself. The spies are made anew each round to count from
  // zero.
  for (int round = 0; round < 2; ++round) {
    QSignalSpy changed(&m_dialog, &CColorControlWidget::colorChanged);
    QSignalSpy defaults(&m_dialog, &CColorControlWidget::defaultColor);
    m_dialog.findChild<QToolButton*>(QStringLiteral("NormalToolButton"))->click();
    ASSERT_EQ(changed.size(), 1) << round;
    EXPECT_EQ(changed[0], (QList<QVariant>{64, 64, 64, 64}));
    EXPECT_EQ(defaults.size(), 1);
    EXPECT_EQ(slider("m_saturationSlider")->value(), 50);
  }
  // colorDefault is a separate signal from defaultColor: onSetDefault sends it with the four
  // neutral values.
  QSignalSpy colourDefault(&m_dialog, &CColorControlWidget::colorDefault);
  m_dialog.onSetDefault();
  ASSERT_EQ(colourDefault.size(), 1);
  EXPECT_EQ(colourDefault[0], (QList<QVariant>{64, 64, 64, 64}));
  m_dialog.show();
  saveScreenshot(m_dialog);
}

using FisheyePanelTest = WidgetTest;

TEST_F(FisheyePanelTest, TwoRowPanelChecksMountAndShape) {
  CVRToolWidget panel(1, 1, 5, nullptr);
  EXPECT_EQ(panel.objectName(), QStringLiteral("VRtoolWidget"));
  EXPECT_EQ(panel.RowKind(), int(CVRToolWidget::TwoRows));
  ASSERT_NE(panel.ceilingButton(), nullptr);
  ASSERT_NE(panel.wallButton(), nullptr);
  EXPECT_EQ(panel.group()->buttons().size(), 12);
  EXPECT_TRUE(panel.wallButton()->isChecked());
  EXPECT_FALSE(panel.ceilingButton()->isChecked());
  // The ids in these tests fit mount * 11 + shape: mount 1 with shape 5 is 16, mount 0 with shape
  // 7 is 7, and mount 4 with shape 7 is 51.
  EXPECT_TRUE(panel.shapeButton(16)->isChecked());
  EXPECT_EQ(panel.group()->checkedId(), 16);
  EXPECT_EQ(panel.shapeButton(11)->toolTip(), QStringLiteral("Ball"));
  QSignalSpy chosen(&panel, &CVRToolWidget::sig_setVRMountAndShapeType);
  panel.shapeButton(7)->click();
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0], (QList<QVariant>{0, 7}));
  // Choosing a shape in the other row moves the mount with it, though the mount button itself was
  // not clicked.
  EXPECT_TRUE(panel.ceilingButton()->isChecked());
  EXPECT_FALSE(panel.shapeButton(16)->isChecked());
  panel.SetSmall(false);
  panel.show();
  saveScreenshot(panel);
}

TEST_F(FisheyePanelTest, OneRowPanelUsesTheSingleRowMount) {
  CVRToolWidget panel(3, 4, 7, nullptr);
  EXPECT_EQ(panel.RowKind(), int(CVRToolWidget::OneRow));
  // A one-row panel has no mount buttons, so code handling either kind must check these pointers
  // for null.
  EXPECT_EQ(panel.ceilingButton(), nullptr);
  EXPECT_EQ(panel.wallButton(), nullptr);
  QList<int> ids;
  for (QAbstractButton* b : panel.group()->buttons()) ids << panel.group()->id(b);
  // Sorted so that the check doesn't depend on the order in which the group holds its buttons.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (QList<int>{44, 47, 49, 51, 54}));
  for (int id : ids) EXPECT_EQ(panel.shapeButton(id)->isChecked(), id == 51) << id;
  // The ball keeps its tool tip but shows the cylinders' picture.
  EXPECT_EQ(panel.shapeButton(44)->toolTip(), QStringLiteral("Ball"));
  EXPECT_TRUE(panel.shapeButton(44)->styleSheet().contains(QStringLiteral("VR_Cylinders_Normal.png")));
  QSignalSpy chosen(&panel, &CVRToolWidget::sig_setVRMountAndShapeType);
  // Button 51 is already checked, so its state doesn't change, yet the click must still report the
  // choice.
  panel.shapeButton(51)->click();
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0], (QList<QVariant>{4, 7}));
  panel.SetSmall(false);
  panel.show();
  saveScreenshot(panel);
}

TEST_F(FisheyePanelTest, FirstSizeAlwaysAppliesAndRepeatsChangeNothing) {
  CVRToolWidget panel(3, 4, 0, nullptr);
  panel.SetSmall(false);
  EXPECT_EQ(panel.shapeButton(44)->size(), QSize(20, 20));
  // A size set behind the panel's back serves as a probe: if the repeated call applied its size
  // again, the button would return to 20 x 20.
  panel.shapeButton(44)->setFixedSize(15, 15);
  panel.SetSmall(false);  // the stored value: nothing happens
  EXPECT_EQ(panel.shapeButton(44)->size(), QSize(15, 15));
  panel.SetSmall(true);
  EXPECT_EQ(panel.shapeButton(44)->size(), QSize(10, 10));
  // No panel of type 0, and no buttons for unknown types.
  CVRToolWidget none(0, 0, 0, nullptr);
  EXPECT_TRUE(none.isHidden());
  EXPECT_EQ(none.RowKind(), int(CVRToolWidget::NoRows));
  CVRToolWidget unknown(7, 0, 0, nullptr);
  // The group exists even when the type gives it no buttons.
  EXPECT_TRUE(unknown.group()->buttons().isEmpty());
}

}  // namespace

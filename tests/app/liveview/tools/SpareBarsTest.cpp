/*
 * Tests the collapsing tab bar, the side bar with its panels, the preset panel and the tour scheme
 * dialog as separate widgets, without a live view page. The bars are placed in plain host widgets
 * of known size, so their geometry can be worked out by hand, and are then driven by synthetic
 * mouse events. The panel and the dialog are driven through their buttons and judged by their
 * signals or result.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "CColorControlWidget.h"
#include "ToolsFixture.h"
#include "devicetree/ptz/CPtzCtrlPanel.h"
#include "liveview/tools/CFancyTabBar.h"
#include "liveview/tools/CPresetPanel.h"
#include "liveview/tools/CTourSchemeDlg.h"
#include "liveview/tools/SideBar.h"

namespace toolstest {
namespace {

using SpareBarsTest = ToolsTest;

// Returns the first push button with the role, or null if there is none.
QPushButton* roleButton(QWidget* parent, const char* role) {
  for (auto* b : parent->findChildren<QPushButton*>()) {
    if (b->property("role") == QString::fromLatin1(role)) return b;
  }
  return nullptr;
}

TEST_F(SpareBarsTest, FancyTabBarSitsAtItsHostsRightEdgeAndCollapses) {
  struct Case {
    QSize host;
    bool collapsed;
    QRect geometry;
  };
  // The bar is 80 wide, or 12 when collapsed, and 200 high. In the 500 x 300 host x is 500 - 80 =
  // 420 or 500 - 12 = 488, and y is (300 - 200) / 2 = 50. In the 50 x 100 host both would be
  // negative and are held at 0, the bar keeping its size.
  const Case cases[] = {
      {{500, 300}, false, {420, 50, 80, 200}},
      {{500, 300}, true, {488, 50, 12, 200}},
      {{50, 100}, false, {0, 0, 80, 200}},  // a host smaller than the bar
  };
  for (const Case& c : cases) {
    QWidget host;
    host.resize(c.host);
    // Created without a parent; setHostWidget makes the host its parent, and the host then deletes
    // it at the end of the round.
    auto* bar = new CFancyTabBar(nullptr);
    bar->setHostWidget(&host);
    EXPECT_EQ(bar->parentWidget(), &host);
    bar->setCollapsed(c.collapsed, false);
    EXPECT_EQ(bar->isCollapsed(), c.collapsed);
    EXPECT_EQ(bar->geometry(), c.geometry);
  }

  // Leaving starts the fade; a move over the bar stops it and keeps it open;
  // a fade that ran out collapses it.
  QWidget host;
  host.resize(500, 300);
  auto* bar = new CFancyTabBar(nullptr);
  bar->setHostWidget(&host);
  bar->setCollapsed(false, false);
  QSignalSpy entered(bar, &CFancyTabBar::mouseEnter);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(bar, &leave);
  EXPECT_EQ(bar->fadeAnimation()->state(), QAbstractAnimation::Running);
  // A move with no button held, sent straight to the bar, so the real pointer position plays no
  // part.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &move);
  EXPECT_EQ(entered.count(), 1);
  EXPECT_EQ(bar->fadeAnimation()->state(), QAbstractAnimation::Stopped);
  EXPECT_FLOAT_EQ(bar->fader(), 1.0f);
  EXPECT_FALSE(bar->isCollapsed());
  // Sets the end state of the fade by hand instead of waiting for the animation. Collapsing also
  // puts the fader back to 1, or the collapsed strip would stay faded out.
  bar->setFader(0.0f);
  bar->onAnimationFinished();
  EXPECT_TRUE(bar->isCollapsed());
  EXPECT_FLOAT_EQ(bar->fader(), 1.0f);
  bar->setFloating(true);  // a floating bar never collapses
  EXPECT_FALSE(bar->isCollapsed());
  bar->setFloating(false);
  host.show();
  widgettest::saveScreenshot(host);
}

TEST_F(SpareBarsTest, SideBarEntriesShowTheirPanelsBesideIt) {
  QWidget host;
  host.resize(400, 300);
  auto* bar = new SideBar(&host);
  // The hint is 12 wide when collapsed and 40 when open. The height of 120 is that of two entries
  // of 60.
  EXPECT_EQ(bar->sizeHint(), QSize(12, 120));
  bar->setCollapsed(false, false);
  EXPECT_EQ(bar->sizeHint(), QSize(40, 120));
  bar->setHostWidget(&host);
  bar->resize(40, 200);
  // The two entries are centred as a block: (200 - 120) / 2 = 40 is the top of the first one, and
  // the second follows at 100.
  EXPECT_EQ(bar->entryRect(0), QRect(0, 40, 40, 60));
  EXPECT_EQ(bar->entryRect(1), QRect(0, 100, 40, 60));
  QSignalSpy pressed(bar, &SideBar::itemPressed);
  // y 30 lies above the first entry, so the click must not press anything.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 30));
  EXPECT_EQ(pressed.count(), 0);

  // The host has to be shown first, because isVisible() is false for a child of a hidden window.
  host.show();
  QAction* ptz = bar->barActions().at(0);
  bar->move(300, 50);
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 60));
  EXPECT_TRUE(ptz->isChecked());
  CPtzCtrlPanel* panel = SideBar::ptzPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  // Beside the bar on its left, in the host it shares with the bar.
  EXPECT_EQ(panel->parentWidget(), &host);
  // QRect::topRight() is the last pixel inside the panel, so one pixel further right is the bar's
  // own corner at 300, 50.
  EXPECT_EQ(panel->geometry().topRight() + QPoint(1, 0), QPoint(300, 50));
  widgettest::saveScreenshot(host);
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 60));
  EXPECT_FALSE(ptz->isChecked());
  EXPECT_FALSE(panel->isVisible());
  // Closing the panel by other means unchecks the entry.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 60));
  ASSERT_TRUE(ptz->isChecked());
  // The entry follows the panel's visibility and not only its own clicks; otherwise the next click
  // would uncheck it instead of opening the panel again.
  panel->hide();
  EXPECT_FALSE(ptz->isChecked());

  QAction* colour = bar->barActions().at(1);
  // y 120 falls into the second entry, which covers 100 to 159.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 120));
  EXPECT_TRUE(colour->isChecked());
  EXPECT_TRUE(SideBar::colorPanel()->isVisible());

  // Collapsed in a low host: no higher than the host.
  QWidget low;
  low.resize(100, 100);
  SideBar small(&low);
  small.setHostWidget(&low);
  EXPECT_EQ(small.sizeHint(), QSize(12, 100));
}

TEST_F(SpareBarsTest, PresetPanelAndTourSchemeDialog) {
  CPresetPanel panel(nullptr);
  QSignalSpy controls(&panel, &CPresetPanel::ptzControl);
  QSignalSpy tours(&panel, &CPresetPanel::startTour);
  QSignalSpy presets(&panel, &CPresetPanel::showPresetEditWidget);
  QSignalSpy editors(&panel, &CPresetPanel::showTourEditWidget);
  auto* number = panel.findChild<QLineEdit*>(QStringLiteral("PresetNumber"));
  // Text that is not a number is sent as preset 0 and does not block the signal. Code 15 is the
  // one the PTZ actions turn into command 17.
  for (auto [text, value] : {std::pair{"7", 7}, {"", 0}, {"abc", 0}}) {
    number->setText(QString::fromLatin1(text));
    roleButton(&panel, "add")->click();
    // A fatal check, because takeLast() must not be called on an empty list.
    ASSERT_FALSE(controls.isEmpty());
    EXPECT_EQ(controls.takeLast(), (QList<QVariant>{15, value})) << text;
  }
  roleButton(&panel, "startTour")->click();
  roleButton(&panel, "endTour")->click();
  roleButton(&panel, "setPreset")->click();
  roleButton(&panel, "setTour")->click();
  EXPECT_EQ(tours.count(), 2);
  // startTour and endTour share one signal and differ only in its argument, true for the start and
  // false for the end.
  EXPECT_TRUE(tours.at(0).at(0).toBool());
  EXPECT_FALSE(tours.at(1).at(0).toBool());
  EXPECT_EQ(presets.count(), 1);
  EXPECT_EQ(editors.count(), 1);
  panel.show();
  widgettest::saveScreenshot(panel);

  CTourSchemeDlg dialog(nullptr);
  dialog.show();
  widgettest::saveScreenshot(dialog);
  dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Shown a second time so that Cancel has to replace the Accepted left by the first run.
  dialog.show();
  dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace toolstest

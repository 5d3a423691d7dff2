// The live tool bar of each kind and the inert grid tool bar, driven by
// object name: split buttons, the window-mode lock, the tour button's look
// and its chooser, and the hidden volume group's record.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <cstring>

#include "CMonitorToolBar.h"
#include "CVToolBtnPanel.h"
#include "GridFixture.h"
#include "core/settings/CMainIni.h"

namespace {

// The array lengths are passed by hand as the panel's second argument, 9 here and 8 below, so a
// mode added or removed must change those calls and the expected button counts too.
constexpr int kLiveModes[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};
constexpr int kTourEditorModes[] = {1, 4, 6, 8, 9, 16, 36, 64};

class ToolBarTest : public gridtest::GridTest {
 protected:
  // Searches the whole widget tree. Maximize and tour carry the same object name as the split
  // buttons, which is why the live bar yields 11 and not 9.
  static QList<QToolButton*> buttons(QWidget& bar) {
    return bar.findChildren<QToolButton*>(QStringLiteral("VToolBtn"));
  }
  // Compares the whole tip, so "6 Split" cannot pick "16 Split" or "36 Split". The tour button's
  // tip changes while touring, so a test keeps the pointer it found under "Start Tour". Gives null
  // when no tip matches.
  static QToolButton* buttonWithTip(QWidget& bar, const QString& tip) {
    for (QToolButton* b : buttons(bar)) {
      if (b->toolTip() == tip) return b;
    }
    return nullptr;
  }
  // The record is zeroed first, so the fields a test does not set hold zero instead of whatever
  // was on the stack.
  static Kelm_TourGroupInfo tourGroup(int id, const char* name) {
    Kelm_TourGroupInfo g;
    std::memset(&g, 0, sizeof g);
    g.ID = id;
    std::strncpy(g.Name, name, sizeof g.Name);
    return g;
  }
};

TEST_F(ToolBarTest, TheLiveBarOffersSplitsMaximizeAndTour) {
  CVToolBtnPanel bar(kLiveModes, 9, nullptr, 0);
  bar.resize(1000, 50);
  bar.show();
  EXPECT_TRUE(bar.findChild<QFrame*>(QStringLiteral("VRealPlayBtnPanel")));
  // Nine split buttons, maximize and tour.
  EXPECT_EQ(buttons(bar).size(), 11);
  QToolButton* nine = buttonWithTip(bar, QStringLiteral("9 Split"));
  ASSERT_TRUE(nine);
  QSignalSpy modes(&bar, &CVToolBtnPanel::changeWindowMode);
  QSignalSpy functions(&bar, &CVToolBtnPanel::triggerFunction);
  QTest::mouseClick(nine, Qt::LeftButton);
  ASSERT_EQ(modes.count(), 1);
  EXPECT_EQ(modes.at(0).at(0).toInt(), 9);

  QToolButton* maximize = buttonWithTip(bar, QStringLiteral("Maximize Window"));
  QToolButton* tour = buttonWithTip(bar, QStringLiteral("Start Tour"));
  ASSERT_TRUE(maximize && tour);
  QTest::mouseClick(maximize, Qt::LeftButton);
  QTest::mouseClick(tour, Qt::LeftButton);
  ASSERT_EQ(functions.count(), 2);
  EXPECT_EQ(functions.at(0).at(0).toInt(), CVToolBtnPanel::Maximize);
  EXPECT_EQ(functions.at(1).at(0).toInt(), CVToolBtnPanel::Tour);
  // Still the one click on "9 Split": maximize and tour report through triggerFunction and leave
  // the window mode alone.
  EXPECT_EQ(modes.count(), 1);

  auto* chooser = bar.findChild<QComboBox*>(QStringLiteral("VToolBtnPanelComb"));
  ASSERT_TRUE(chooser);
  EXPECT_TRUE(chooser->isVisible());
  // The volume group exists and stays hidden.
  auto* slider = bar.findChild<QSlider*>(QStringLiteral("VolumeSlider"));
  ASSERT_TRUE(slider);
  EXPECT_FALSE(slider->isVisible());
  bar.updateTourTask();
  widgettest::saveScreenshot(bar);
}

TEST_F(ToolBarTest, SplitOnlyBarsOfTheTourEditorAndTheWall) {
  // Both kinds get the same eight modes and must pass the same checks; the kind is streamed into
  // most checks to tell which pass of the loop failed.
  for (int kind : {1, 2}) {
    CVToolBtnPanel bar(kTourEditorModes, 8, nullptr, kind);
    bar.resize(800, 50);
    bar.show();
    EXPECT_TRUE(bar.findChild<QFrame*>(QStringLiteral("VToolBtnPanel"))) << kind;
    EXPECT_EQ(buttons(bar).size(), 8) << kind;
    EXPECT_FALSE(buttonWithTip(bar, QStringLiteral("25 Split"))) << kind;
    EXPECT_FALSE(buttonWithTip(bar, QStringLiteral("Maximize Window"))) << kind;
    // Without a name this matches a slider anywhere in the bar, so the volume group must not exist
    // at all here, whereas the live bar has it hidden.
    EXPECT_FALSE(bar.findChild<QSlider*>()) << kind;
    auto* chooser = bar.findChild<QComboBox*>(QStringLiteral("VToolBtnPanelComb"));
    ASSERT_TRUE(chooser) << kind;
    EXPECT_FALSE(chooser->isVisible()) << kind;
    // indexOf gives -1 for a widget the layout does not hold. A parent with no layout passes as
    // well, since the chooser then takes no place in one either.
    EXPECT_FALSE(chooser->parentWidget()->layout() &&
                 chooser->parentWidget()->layout()->indexOf(chooser) >= 0);
    QSignalSpy modes(&bar, &CVToolBtnPanel::changeWindowMode);
    QTest::mouseClick(buttonWithTip(bar, QStringLiteral("36 Split")), Qt::LeftButton);
    ASSERT_EQ(modes.count(), 1) << kind;
    EXPECT_EQ(modes.at(0).at(0).toInt(), 36);
    widgettest::saveScreenshot(bar, QStringLiteral("_kind%1").arg(kind));
  }
  // No modes at all: the group holds its two spacers only.
  CVToolBtnPanel empty(nullptr, 0, nullptr, 1);
  EXPECT_TRUE(buttons(empty).isEmpty());
}

TEST_F(ToolBarTest, ForbidChangeRefusesEverySplitClick) {
  // Set before the bar is built but cleared further down while the same bar lives, so the panel
  // has to look at the setting when a click comes, not just in its constructor.
  CMainIni::setForbidChange(true);
  CVToolBtnPanel bar(kLiveModes, 9, nullptr, 0);
  bar.show();
  QSignalSpy modes(&bar, &CVToolBtnPanel::changeWindowMode);
  QTest::mouseClick(buttonWithTip(bar, QStringLiteral("4 Split")), Qt::LeftButton);
  EXPECT_EQ(modes.count(), 0);
  EXPECT_EQ(toastText(), QStringLiteral("Cannot change window mode"));
  CMainIni::setForbidChange(false);
  QTest::mouseClick(buttonWithTip(bar, QStringLiteral("4 Split")), Qt::LeftButton);
  // One, not two: the refused click is dropped, not kept and sent once the lock is lifted.
  EXPECT_EQ(modes.count(), 1);
}

TEST_F(ToolBarTest, TheChooserListsTourGroupsAndLocksWhileTouring) {
  CVToolBtnPanel bar(kLiveModes, 9, nullptr, 0);
  auto* chooser = bar.findChild<QComboBox*>(QStringLiteral("VToolBtnPanelComb"));
  // Three kinds of answer are told apart in this test: 0 for a chooser without rows, -1 for "ALL",
  // otherwise the ID of the chosen group.
  EXPECT_EQ(bar.currentTourGroupId(), 0);  // not filled yet

  bar.updateTourTask();
  ASSERT_EQ(chooser->count(), 1);
  EXPECT_EQ(chooser->itemText(0), QStringLiteral("ALL"));
  EXPECT_EQ(bar.currentTourGroupId(), -1);

  // "ALL" keeps row 0, so three groups make four rows: Lobby 1, Gates 2, Yard 3. Row 3 therefore
  // answers 12, the group's ID and not its row.
  facadetest::fakeEngine().tourGroups = {tourGroup(7, "Lobby"), tourGroup(9, "Gates"), tourGroup(12, "Yard")};
  bar.updateTourTask();
  ASSERT_EQ(chooser->count(), 4);
  EXPECT_EQ(chooser->itemText(2), QStringLiteral("Gates"));
  chooser->setCurrentIndex(3);
  EXPECT_EQ(bar.currentTourGroupId(), 12);
  // The remembered row survives a refill; a row that is gone falls back to "ALL".
  bar.updateTourTask();
  EXPECT_EQ(bar.currentTourGroupId(), 12);
  facadetest::fakeEngine().tourGroups.clear();
  bar.updateTourTask();
  EXPECT_EQ(chooser->count(), 1);
  EXPECT_EQ(bar.currentTourGroupId(), -1);

  QToolButton* tour = buttonWithTip(bar, QStringLiteral("Start Tour"));
  ASSERT_TRUE(tour);
  // The test emits the bar's own signal in place of a tour starting; the button's look and the
  // chooser's lock must both follow from it.
  emit bar.updateTourStatus(true);
  EXPECT_EQ(tour->toolTip(), QStringLiteral("Stop Tour"));
  EXPECT_FALSE(chooser->isEnabled());
  EXPECT_TRUE(tour->styleSheet().startsWith(QStringLiteral("QToolButton{border:0px;border-image:url(")));
  // Takes the text before the first closing brace, the sheet's first rule, and compares just its
  // end, so the folder that holds the pictures does not matter.
  EXPECT_TRUE(tour->styleSheet()
                  .section(QLatin1Char('}'), 0, 0)
                  .endsWith(QStringLiteral("/buttons/tour_press.png)")));
  emit bar.updateTourStatus(false);
  EXPECT_EQ(tour->toolTip(), QStringLiteral("Start Tour"));
  EXPECT_TRUE(chooser->isEnabled());
  EXPECT_TRUE(tour->styleSheet()
                  .section(QLatin1Char('}'), 0, 0)
                  .endsWith(QStringLiteral("/buttons/tour_normal.png)")));
}

TEST_F(ToolBarTest, TheVolumeRecordFollowsTheSlider) {
  CVToolBtnPanel bar(kLiveModes, 9, nullptr, 0);
  auto* slider = bar.findChild<QSlider*>(QStringLiteral("VolumeSlider"));
  auto* label = bar.findChild<QLabel*>(QStringLiteral("VolumeLabel"));
  ASSERT_TRUE(slider && label);
  QSignalSpy saved(&bar, &CVToolBtnPanel::saveValumeData);
  // setValue changes the value without a release, so the label and the record must follow at once
  // while nothing is saved yet; saving waits for sliderReleased.
  slider->setValue(37);
  EXPECT_EQ(label->text(), QStringLiteral("37"));
  const auto* record = static_cast<const char*>(bar.volumeData());
  int32_t left = 0, right = 0;
  // The record is raw bytes with the volumes at byte offsets, so they are copied out instead of
  // read through a cast pointer, which could break alignment or aliasing rules.
  std::memcpy(&left, record + CVToolBtnPanel::kLeftVolumeOffset, 4);
  std::memcpy(&right, record + CVToolBtnPanel::kRightVolumeOffset, 4);
  EXPECT_EQ(left, 37);
  EXPECT_EQ(right, 37);
  EXPECT_EQ(saved.count(), 0);
  emit slider->sliderReleased();
  EXPECT_EQ(saved.count(), 1);

  // A record that is not valid leaves the slider and label as they are.
  std::vector<char> incoming(CVToolBtnPanel::kVolumeRecordSize, 0);
  // Just the left volume is filled in. The right one stays 0, so the 80 expected at the end shows
  // that the slider takes the left value.
  const int32_t eighty = 80;
  std::memcpy(incoming.data() + CVToolBtnPanel::kLeftVolumeOffset, &eighty, 4);
  bar.setVolumeData(incoming.data());
  EXPECT_EQ(slider->value(), 37);
  EXPECT_EQ(label->text(), QStringLiteral("37"));
  // The first byte marks the record as valid. Nothing else differs from the record that was
  // ignored above.
  incoming[0] = 1;
  bar.setVolumeData(incoming.data());
  EXPECT_EQ(slider->value(), 80);
  EXPECT_EQ(label->text(), QStringLiteral("80"));
}

TEST_F(ToolBarTest, TheGridToolBarReportsSplitsAndButtons) {
  // The spy stores the signal's arguments as QVariants, so the enum is registered before the spy
  // is made; value<Btn_Type_EX>() reads it back below.
  qRegisterMetaType<Btn_Type_EX>("Btn_Type_EX");
  CMonitorToolBar bar(nullptr);
  bar.resize(700, CMonitorToolBar::kHeight);
  bar.show();
  EXPECT_EQ(bar.height(), CMonitorToolBar::kHeight);
  QSignalSpy pages(&bar, &CMonitorToolBar::changePageNum);
  QSignalSpy window(&bar, &CMonitorToolBar::wndBtnClicked);

  // A split is chosen either by its own button or, as with 36, by an action of the further list;
  // both report through changePageNum with the window count.
  QTest::mouseClick(bar.splitButton(6), Qt::LeftButton);
  bar.moreAction(36)->trigger();
  ASSERT_EQ(pages.count(), 2);
  EXPECT_EQ(pages.at(0).at(0).toInt(), 6);
  EXPECT_EQ(pages.at(1).at(0).toInt(), 36);

  bar.SetShowWndNo(4);
  EXPECT_TRUE(bar.splitButton(4)->isChecked());
  // 25 is an action and 4 a button, so the check has to move between the two sets: choosing in one
  // must clear the other, and 9 then moves it back.
  bar.SetShowWndNo(25);
  EXPECT_FALSE(bar.splitButton(4)->isChecked());
  EXPECT_TRUE(bar.moreAction(25)->isChecked());
  bar.SetShowWndNo(9);
  EXPECT_TRUE(bar.splitButton(9)->isChecked());
  EXPECT_FALSE(bar.moreAction(25)->isChecked());

  QTest::mouseClick(bar.findChild<QToolButton*>(QStringLiteral("btnCapture")), Qt::LeftButton);
  QTest::mouseClick(bar.findChild<QToolButton*>(QStringLiteral("btnRecord")), Qt::LeftButton);
  auto* audio = bar.findChild<QToolButton*>(QStringLiteral("btnAudio"));
  QTest::mouseClick(audio, Qt::LeftButton);
  EXPECT_TRUE(audio->isChecked());
  ASSERT_EQ(window.count(), 2);  // audio only toggles its own check
  EXPECT_EQ(window.at(0).at(0).value<Btn_Type_EX>(), Btn_Capture);
  EXPECT_EQ(window.at(1).at(0).value<Btn_Type_EX>(), Btn_Record);
  // State 0 unchecks the button from outside, undoing the check the click made.
  bar.setWndBtnState(Btn_Audio, 0);
  EXPECT_FALSE(audio->isChecked());
  widgettest::saveScreenshot(bar);
}

}  // namespace

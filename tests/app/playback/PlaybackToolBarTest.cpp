// The playback tool bar: buttons per page, the split and mode choices, the
// looks of Play/Pause and of the speed buttons, Sync Play and File Merge, and
// the pictures those looks name in each skin.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "CPlaybackToolBtnPanel.h"
#include "PlaybackFixture.h"
#include "widgets/Skin.h"

namespace {

using namespace playbacktest;
using Bar = CPlaybackToolBtnPanel;

// The bar is tested alone, without a page or device models, so the tests call its slots and emit
// its signals directly.
class PlaybackToolBarTest : public PlaybackTest {};

TEST_F(PlaybackToolBarTest, ButtonsAndModeControlsPerPage) {
  // The second argument is the source, as for the page: 0 remote, 1 local. A button the page does
  // not have is reported as null and not as a hidden one.
  Bar remote(nullptr, 0);
  Bar local(nullptr, 1);
  remote.resize(900, 45);
  local.resize(900, 45);
  EXPECT_EQ(remote.button(Bar::PreFrameId), nullptr);
  EXPECT_EQ(remote.button(Bar::OpenFileId), nullptr);
  EXPECT_NE(local.button(Bar::PreFrameId), nullptr);
  EXPECT_NE(local.button(Bar::OpenFileId), nullptr);
  EXPECT_EQ(remote.button(Bar::StopId)->styleSheet(), Bar::buttonStyle(QStringLiteral("Stop")));
  EXPECT_TRUE(remote.button(Bar::StopId)
                  ->styleSheet()
                  .contains(skinPath() + QStringLiteral("/buttons/StopHover.png")));
  EXPECT_TRUE(remote.button(Bar::PlayId)->isChecked());
  // A child counts as visible only when its window is shown, so every visibility check has to come
  // after this.
  remote.show();
  local.show();
  EXPECT_TRUE(remote.selectAll()->isVisible());
  EXPECT_FALSE(remote.syncPlay()->isVisible());
  EXPECT_FALSE(local.selectAll()->isVisible());
  EXPECT_FALSE(local.downloadButton()->isVisible());
  widgettest::saveScreenshot(remote, QStringLiteral("_remote"));
  widgettest::saveScreenshot(local, QStringLiteral("_local"));
  QSignalSpy modes(&local, &Bar::emitChangeRecordPanelType);
  local.modeBox()->setCurrentIndex(1);
  // value(0) gives an empty list or variant when nothing was signalled, so a missing signal fails
  // the check instead of stopping the program with an index out of range.
  EXPECT_EQ(modes.value(0).value(0).toInt(), 1);
  EXPECT_TRUE(local.syncPlay()->isVisible());
  EXPECT_FALSE(local.fileMerge()->isVisible());
  local.modeBox()->setCurrentIndex(0);
  EXPECT_FALSE(local.syncPlay()->isVisible());
  EXPECT_FALSE(local.selectAll()->isVisible());
  remote.modeBox()->setCurrentIndex(1);
  EXPECT_FALSE(remote.downloadButton()->isVisible());

  QSignalSpy opened(&local, &Bar::emitPlayLocalFile);
  QTest::mouseClick(local.button(Bar::OpenFileId), Qt::LeftButton);
  EXPECT_EQ(opened.size(), 1);
}

TEST_F(PlaybackToolBarTest, SplitsAndFullScreen) {
  Bar bar(nullptr, 0);
  QSignalSpy splits(&bar, &Bar::changeWindowMode);
  QSignalSpy full(&bar, &Bar::emitMaximizeWindow);
  // Items 0 to 3 stand for 1, 4, 9 and 16 windows. The combo box signals only a change, so each
  // step has to name another item than the one shown.
  for (int index : {0, 2, 3, 1}) bar.splitBox()->setCurrentIndex(index);
  QList<int> windows;
  for (const auto& s : splits) windows << s[0].toInt();
  EXPECT_EQ(windows, (QList<int>{1, 9, 16, 4}));
  bar.splitBox()->setCurrentIndex(2);
  // Item 4 is no split but asks for full screen. The bar remembers the item chosen before it, 2,
  // and goes back to that one on leaving.
  bar.splitBox()->setCurrentIndex(4);
  EXPECT_EQ(full.size(), 1);
  bar.onSetWndModeNum();  // leaving full screen
  EXPECT_EQ(bar.splitBox()->currentIndex(), 2);

  // The number of rows is rounded up to the next split that holds them: 5 needs nine windows, item
  // 2, and 10 needs sixteen, item 3. No rows at all give item 1, the split into four.
  const std::pair<int, int> synced[] = {{1, 0}, {0, 1}, {2, 1},  {4, 1}, {5, 2},
                                        {6, 2}, {9, 2}, {10, 3}, {16, 3}};
  for (const auto& [rows, item] : synced) {
    bar.onChangePlayMode(rows);
    EXPECT_EQ(bar.splitBox()->currentIndex(), item) << rows;
  }
  // Here the mode must match a split exactly. 6 falls back to item 0, where the table above rounds
  // it up to item 2.
  const std::pair<int, int> returned[] = {{4, 1}, {9, 2}, {16, 3}, {1, 0}, {6, 0}};
  for (const auto& [mode, item] : returned) {
    bar.onFullScreenChanged(false, mode);
    EXPECT_EQ(bar.splitBox()->currentIndex(), item) << mode;
  }
  // With true the mode is not looked up: 9 would otherwise select item 2, but the box stays at
  // item 0, where the last row left it.
  bar.onFullScreenChanged(true, 9);
  EXPECT_EQ(bar.splitBox()->currentIndex(), 0);
}

TEST_F(PlaybackToolBarTest, SpeedLooks) {
  Bar bar(nullptr, 0);
  const QString slowNormal = bar.button(Bar::SlowId)->styleSheet();
  // A speed divided by 1024 is the factor: 256 gives 1/4 and 8192 gives 8. The rows rise and build
  // on each other. The Slow button loses its mark at 1024 and keeps the plain look through the
  // faster rows, which is what the last check of the test relies on.
  const struct {
    int speed;
    const char* slowTip;
    const char* slowStyle;  // null: unchanged
    const char* fastTip;
    const char* fastStyle;
  } looks[] = {
      {128, "Slow X1/8", "Slow_1_8X_", "Fast", nullptr}, {256, "Slow X1/4", "Slow_1_4X_", "Fast", nullptr},
      {512, "Slow X1/2", "Slow_1_2X_", "Fast", nullptr}, {1024, "Slow", "Slow", "Fast", "Fast"},
      {2048, "Slow", nullptr, "Fast X2", "Fast_2X_"},    {4096, "Slow", nullptr, "Fast X4", "Fast_4X_"},
      {8192, "Slow", nullptr, "Fast X8", "Fast_8X_"},
  };
  for (const auto& l : looks) {
    const QString slowBefore = bar.button(Bar::SlowId)->styleSheet();
    const QString fastBefore = bar.button(Bar::FastId)->styleSheet();
    // Both slots get every speed. On the other side of normal speed a slot resets the tip but
    // leaves the style sheet alone, hence the comparison with the style saved just before.
    bar.onSlowedSpeed(l.speed);
    bar.onFastedSpeed(l.speed);
    EXPECT_EQ(bar.button(Bar::SlowId)->toolTip(), QLatin1String(l.slowTip)) << l.speed;
    EXPECT_EQ(bar.button(Bar::FastId)->toolTip(), QLatin1String(l.fastTip)) << l.speed;
    EXPECT_EQ(bar.button(Bar::SlowId)->styleSheet(),
              l.slowStyle ? Bar::buttonStyle(QLatin1String(l.slowStyle)) : slowBefore)
        << l.speed;
    EXPECT_EQ(bar.button(Bar::FastId)->styleSheet(),
              l.fastStyle ? Bar::buttonStyle(QLatin1String(l.fastStyle)) : fastBefore)
        << l.speed;
  }
  EXPECT_EQ(bar.button(Bar::SlowId)->styleSheet(), slowNormal);
}

TEST_F(PlaybackToolBarTest, PlayPauseSyncAndMerge) {
  Bar bar(nullptr, 1);
  // The bar listens to its own signals, so emitting one from outside changes the button just as
  // the page would.
  emit bar.emitChangedPausedStyle(true);
  EXPECT_EQ(bar.button(Bar::PlayId)->toolTip(), QStringLiteral("Pause"));
  EXPECT_TRUE(bar.button(Bar::PlayId)->isChecked());
  EXPECT_TRUE(bar.button(Bar::PlayId)->styleSheet().contains(QStringLiteral("PauseNormal.png")));
  emit bar.emitChangedPausedStyleFrame(false);
  EXPECT_EQ(bar.button(Bar::PlayId)->toolTip(), QStringLiteral("Play"));
  EXPECT_FALSE(bar.button(Bar::PlayId)->isChecked());
  emit bar.emitChangedStopedStyle(false);
  EXPECT_FALSE(bar.button(Bar::StopId)->isEnabled());

  QSignalSpy sync(&bar, &Bar::changeSynPlayState);
  // Stepping single frames is blocked while the windows play in step, and comes back when the box
  // is cleared.
  bar.syncPlay()->setChecked(true);
  EXPECT_EQ(sync.size(), 1);
  EXPECT_FALSE(bar.button(Bar::NextFrameId)->isEnabled());
  EXPECT_FALSE(bar.button(Bar::PreFrameId)->isEnabled());
  bar.syncPlay()->setChecked(false);
  EXPECT_TRUE(bar.button(Bar::NextFrameId)->isEnabled());

  Bar remote(nullptr, 0);
  remote.fileMerge()->setChecked(true);
  // Losing support clears the tick as well as disabling the box. Regained support only enables it
  // again; the earlier tick does not return.
  remote.onSupportMergeChanged(false);
  EXPECT_FALSE(remote.fileMerge()->isEnabled());
  EXPECT_FALSE(remote.fileMerge()->isChecked());
  remote.onSupportMergeChanged(true);
  EXPECT_TRUE(remote.fileMerge()->isEnabled());
  EXPECT_FALSE(remote.fileMerge()->isChecked());
}

// Every picture a button's style sheet names, in every look the bar can take,
// is a file of the skin: a missing one leaves a blank square in the bar.
TEST_F(PlaybackToolBarTest, EveryLookNamesPicturesOfTheSkin) {
  for (const char* theme : {"default", "dark"}) {
    // The style sheets hold full paths into the skin, so the skin has to be set before the bar
    // writes them.
    useSkin(QLatin1String(theme));
    Bar bar(nullptr, 1);  // the local page shows all seven buttons
    QStringList named;
    const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    // Adds the pictures of the bar's present look to the list. It has to run after every change of
    // look, since a new style sheet replaces the old one and its names.
    const auto collect = [&] {
      for (QAbstractButton* b :
           bar.findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^PlaybackButton_"))))
        for (const QRegularExpressionMatch& m : url.globalMatch(b->styleSheet())) named << m.captured(1);
    };
    collect();
    for (bool paused : {true, false}) {
      bar.onPlayOrPauseState(paused);
      collect();
    }
    for (int speed : {128, 256, 512, 1024, 2048, 4096, 8192}) {
      bar.onSlowedSpeed(speed);
      bar.onFastedSpeed(speed);
      collect();
    }
    // collect ran ten times, once at the start, twice for Play/Pause and seven times for the
    // speeds, so most names are there repeatedly. Only distinct ones count: 14 looks in two states
    // make 28.
    named.removeDuplicates();
    // Seven buttons, Pause, and three marks each for slow and fast, in two states.
    EXPECT_EQ(named.size(), (7 + 1 + 6) * 2) << theme;
    for (const QString& file : named) {
      // Checked apart from existence, because a path into another skin could name a real file and
      // still be wrong here.
      EXPECT_TRUE(file.startsWith(skinPath() + QStringLiteral("/buttons/"))) << file.toStdString();
      EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    }
    if (QLatin1String(theme) == QLatin1String("dark")) {
      // On the dark page behind it, as the program shows the bar.
      QPalette back = bar.palette();
      back.setColor(QPalette::Window, skinColor(SkinColor::BoxDialogBack));
      bar.setPalette(back);
      // A plain child widget does not paint its palette's window colour unless told to, and the
      // picture would miss the dark page.
      bar.setAutoFillBackground(true);
      bar.resize(900, 45);
      bar.onSlowedSpeed(256);
      bar.show();
      widgettest::saveScreenshot(bar, QStringLiteral("_dark"));
    }
  }
}

}  // namespace

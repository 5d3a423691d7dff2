/*
 * Builds the control bar of a playback page and keeps its looks in step with the playback state.
 * Clicks leave as signals, and the bar plays nothing itself; state comes back through slots that
 * restyle Play, Slow and Fast, or that change the split box. The source decides at construction
 * which controls are shown, and the mode box later shows or hides the ones that belong to file or
 * time mode. m_lastSplit remembers the last grid, so that the split box can return to it from
 * "Full Screen".
 */
#include "CPlaybackToolBtnPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>

#include "widgets/Skin.h"

namespace {

constexpr int kButtonSize = 35;
constexpr int kFullScreenItem = 4;
// Items 0 to 3 of the split box are grids. The item after them is "Full Screen", so a further grid
// would change both this number and kFullScreenItem.
constexpr int kSplitItems = 4;
constexpr int kNormalSpeed = 1024;

const char* const kButtonStyle =
    "QToolButton{border:0px;border-image:url(%1/buttons/%2Normal.png)}"
    "QToolButton:hover{border:0px;border-image:url(%1/buttons/%2Hover.png);color:rgb(250,250,250)}"
    "QToolButton:pressed{border:0px;border-image:url(%1/buttons/%2Hover.png);color:rgb(250,250,250)}";
// The normal picture applies to the checked state only, so onPlayOrPauseState has to check the
// button for the Pause picture to appear.
const char* const kPauseStyle =
    "QToolButton:checked{border:0px;background-image:url(%1/buttons/%2Normal.png)}"
    "QToolButton:hover{border:0px;background-image:url(%1/buttons/%2Hover.png);color:rgb(250,250,250)}"
    "QToolButton:pressed{border:0px;background-image:url(%1/buttons/%2Hover.png);color:rgb(250,250,250)}";
const char* const kPlayStyle =
    "QToolButton{border:0px;background-image:url(%1/buttons/%2Normal.png);}"
    "QToolButton:hover{border:0px;background-image:url(%1/buttons/%2Hover.png);color:rgb(250,250,250)}"
    "QToolButton:pressed{border:0px;background-image:url(%1/buttons/%2Hover.png);color:rgb(250,250,250)}";

// The looks of the speed buttons: the value, the text after the word, the style.
struct SpeedLook {
  int speed;
  const char* suffix;
  const char* style;
};
// The speeds are relative to 1024: 128 is an eighth of it and reads "X1/8". Normal speed stands in
// both tables with an empty suffix, which is how each button gets its plain look back.
constexpr SpeedLook kSlowLooks[] = {{128, " X1/8", "Slow_1_8X_"},
                                    {256, " X1/4", "Slow_1_4X_"},
                                    {512, " X1/2", "Slow_1_2X_"},
                                    {kNormalSpeed, "", "Slow"}};
constexpr SpeedLook kFastLooks[] = {{kNormalSpeed, "", "Fast"},
                                    {2048, " X2", "Fast_2X_"},
                                    {4096, " X4", "Fast_4X_"},
                                    {8192, " X8", "Fast_8X_"}};

// The split item that holds n windows.
int splitItemFor(int windows) {
  if (windows == 1) return 0;
  if (windows <= 4) return 1;
  if (windows <= 9) return 2;
  return 3;
}

}  // namespace

// Both values go in with one arg call, so a percent sign in the skin path is not taken for a
// placeholder. Each style text uses the path and the name several times, and all places are
// filled.
QString CPlaybackToolBtnPanel::buttonStyle(const QString& baseName) {
  return QString::fromLatin1(kButtonStyle).arg(skinPath(), baseName);
}

CPlaybackToolBtnPanel::CPlaybackToolBtnPanel(QWidget* parent, int source)
    : QWidget(parent), m_source(source), m_buttons(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("CPlaybackToolBtnPanel"));
  // An exclusive group would not let its checked button be unchecked, and Play, the one checkable
  // button, has to change both ways.
  m_buttons->setExclusive(false);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("VToolBtnPanelGroup"));
  group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  group->setFixedHeight(40);
  auto* buttons = new QHBoxLayout(group);
  buttons->setContentsMargins(0, 2, 0, 2);
  const bool local = source == 1;
  struct {
    int id;
    const char* tip;
    const char* base;
    bool shown;
  } const kButtons[] = {{PlayId, "Play", "Play", true},
                        {StopId, "Stop", "Stop", true},
                        {SlowId, "Slow", "Slow", true},
                        {FastId, "Fast", "Fast", true},
                        {PreFrameId, "Pre Frame", "PreFrame", local},
                        {NextFrameId, "Next Frame", "NextFrame", true},
                        {OpenFileId, "Open File", "OpenFile", local}};
  // A button that is not shown is not created at all, so button() returns null for its id.
  // PreFrameId and OpenFileId exist only when the source is 1.
  for (const auto& b : kButtons) {
    if (!b.shown) continue;
    QToolButton* button = addButton(b.id, tr(b.tip), b.base);
    button->setParent(group);
    buttons->addWidget(button);
  }
  QToolButton* play = this->button(PlayId);
  play->setCheckable(true);
  play->setChecked(true);
  play->setFocusPolicy(Qt::NoFocus);

  m_split = new QComboBox(this);
  m_split->setObjectName(QStringLiteral("PlaybackSplitBox"));
  m_split->setFixedSize(100, 30);
  m_split->addItems({tr("Split 1"), tr("Split 4"), tr("Split 9"), tr("Split 16"), tr("Full Screen")});
  // Set before the box is connected, so choosing the start item sends no changeWindowMode.
  m_split->setCurrentIndex(m_lastSplit);
  m_mode = new QComboBox(this);
  m_mode->setObjectName(QStringLiteral("PlaybackModeBox"));
  m_mode->setMinimumWidth(80);
  m_mode->setFixedSize(100, 30);
  m_sync = new QCheckBox(tr("Sync Play"), this);
  m_sync->setObjectName(QStringLiteral("PlaybackSyncPlay"));
  m_sync->setFixedWidth(100);
  m_selectAll = new QCheckBox(tr("SelectAll"), this);
  m_selectAll->setObjectName(QStringLiteral("PlaybackSelectAll"));
  m_selectAll->setFixedWidth(80);
  m_merge = new QCheckBox(tr("File Merge"), this);
  m_merge->setObjectName(QStringLiteral("PlaybackFileMerge"));
  m_merge->setFixedWidth(100);
  m_download = new QToolButton(this);
  m_download->setObjectName(QStringLiteral("NormalToolButton"));
  m_download->setText(tr("DownloadSelect"));
  m_download->setFixedSize(120, 30);
  row->addWidget(group);
  row->addSpacing(10);
  row->addWidget(m_split);
  row->addStretch();
  row->addWidget(m_mode);
  row->addWidget(m_sync);
  row->addWidget(m_selectAll);
  row->addWidget(m_merge);
  row->addWidget(m_download);
  // These three stay hidden for good with source 1, because onPlayModeChanged changes them only
  // for source 0.
  if (local) {
    m_selectAll->hide();
    m_merge->hide();
    m_download->hide();
  }

  // Outside code changes the look of Play and Stop by emitting these signals on the bar, which is
  // why they are connected back to its own slots and buttons.
  connect(this, &CPlaybackToolBtnPanel::emitChangedPausedStyle, this,
          &CPlaybackToolBtnPanel::onPlayOrPauseState);
  connect(this, &CPlaybackToolBtnPanel::emitChangedPausedStyleFrame, this,
          &CPlaybackToolBtnPanel::onPlayOrPauseState);
  connect(this, &CPlaybackToolBtnPanel::emitChangedStopedStyle, this->button(StopId), &QWidget::setEnabled);
  // These two connections must exist before the mode box gets its items. Inserting into an empty
  // box selects item 0, and the resulting onPlayModeChanged(0) is what hides "Sync Play" at the
  // start.
  connect(m_mode, &QComboBox::currentIndexChanged, this, &CPlaybackToolBtnPanel::emitChangeRecordPanelType);
  connect(m_mode, &QComboBox::currentIndexChanged, this, &CPlaybackToolBtnPanel::onPlayModeChanged);
  connect(m_split, &QComboBox::currentIndexChanged, this, &CPlaybackToolBtnPanel::onWndModeChanged);
  // Closes a loop: a new index set through this signal comes back to onWndModeChanged like a
  // choice by the user. Setting the index it already has emits nothing.
  connect(this, &CPlaybackToolBtnPanel::setCurWndMode, m_split, &QComboBox::setCurrentIndex);
  connect(m_sync, &QCheckBox::stateChanged, this, &CPlaybackToolBtnPanel::changeSynPlayState);
  connect(m_sync, &QCheckBox::stateChanged, this, &CPlaybackToolBtnPanel::onSynPlayStateChanged);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CPlaybackToolBtnPanel::changeSelectAllState);
  connect(m_merge, &QCheckBox::stateChanged, this, &CPlaybackToolBtnPanel::changedFileMergeState);
  connect(m_download, &QToolButton::clicked, this, &CPlaybackToolBtnPanel::download);
  // The first item arrives connected: the bar starts in file mode.
  m_mode->addItems({tr("File"), tr("Time")});
}

// Creates a button, registers it under its id and ties its click to the matching signal. The
// button starts as a child of the bar, and the constructor then moves it into the group box.
QToolButton* CPlaybackToolBtnPanel::addButton(int id, const QString& tip, const char* baseName) {
  auto* b = new QToolButton(this);
  b->setObjectName(QStringLiteral("PlaybackButton_") + QLatin1String(baseName));
  b->setToolTip(tip);
  b->setFixedSize(kButtonSize, kButtonSize);
  b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  b->setFocusPolicy(Qt::StrongFocus);
  b->setStyleSheet(buttonStyle(QLatin1String(baseName)));
  m_buttons->addButton(b, id);
  using Signal = void (CPlaybackToolBtnPanel::*)();
  // The id is used as an index into this table, so the ids have to run from 0 to 6 in the order of
  // these entries. A new button needs its id and its entry at the same place.
  static const Signal kSignals[] = {&CPlaybackToolBtnPanel::playOrPause, &CPlaybackToolBtnPanel::stop,
                                    &CPlaybackToolBtnPanel::slow,        &CPlaybackToolBtnPanel::fast,
                                    &CPlaybackToolBtnPanel::preFrame,    &CPlaybackToolBtnPanel::nextFrame,
                                    &CPlaybackToolBtnPanel::onOpenFile};
  const Signal signal = kSignals[id];
  connect(b, &QToolButton::clicked, this, [this, signal] { (this->*signal)(); });
  return b;
}

// Gives null for an id without a button, so callers must test the result for buttons that depend
// on the source.
QToolButton* CPlaybackToolBtnPanel::button(int id) const {
  return qobject_cast<QToolButton*>(m_buttons->button(id));
}

void CPlaybackToolBtnPanel::onOpenFile() { emit emitPlayLocalFile(); }

// Item 1 asks for 2 * 2 = 4 windows, and item 3 for 4 * 4 = 16. "Full Screen" is not stored in
// m_lastSplit, which keeps the grid to return to. A negative index means that the box has no
// current item.
void CPlaybackToolBtnPanel::onWndModeChanged(int index) {
  if (index < 0) return;
  if (index < kSplitItems) {
    m_lastSplit = index;
    emit changeWindowMode((index + 1) * (index + 1));
  } else if (index == kFullScreenItem) {
    emit emitMaximizeWindow(true);
  }
}

// Mode 0 is "File" and mode 1 is "Time". Selecting, merging and downloading belong to file mode,
// synchronous play to time mode.
void CPlaybackToolBtnPanel::onPlayModeChanged(int mode) {
  if (m_source == 0) {
    m_selectAll->setVisible(mode == 0);
    m_merge->setVisible(mode == 0);
    m_download->setVisible(mode == 0);
  }
  m_sync->setVisible(mode == 1);
}

// True gives the button its Pause look, false its Play look. A click already flips a checkable
// button by itself; setting the check state here brings it back in line with the reported state.
void CPlaybackToolBtnPanel::onPlayOrPauseState(bool bPause) {
  QToolButton* play = button(PlayId);
  play->setToolTip(bPause ? tr("Pause") : tr("Play"));
  play->setChecked(bPause);
  play->setStyleSheet(QString::fromLatin1(bPause ? kPauseStyle : kPlayStyle)
                          .arg(skinPath(), bPause ? QStringLiteral("Pause") : QStringLiteral("Play")));
}

// At 512 the tooltip becomes "Slow X1/2" and the style changes with it. A speed that is not in the
// table, such as 2048, resets the tooltip to the plain word but leaves the style as it was.
void CPlaybackToolBtnPanel::onSlowedSpeed(int speed) {
  QToolButton* slow = button(SlowId);
  slow->setToolTip(tr("Slow"));
  for (const SpeedLook& look : kSlowLooks)
    if (look.speed == speed) {
      slow->setToolTip(tr("Slow") + QLatin1String(look.suffix));
      slow->setStyleSheet(buttonStyle(QLatin1String(look.style)));
    }
}

void CPlaybackToolBtnPanel::onFastedSpeed(int speed) {
  QToolButton* fast = button(FastId);
  fast->setToolTip(tr("Fast"));
  for (const SpeedLook& look : kFastLooks)
    if (look.speed == speed) {
      fast->setToolTip(tr("Fast") + QLatin1String(look.suffix));
      fast->setStyleSheet(buttonStyle(QLatin1String(look.style)));
    }
}

void CPlaybackToolBtnPanel::onSupportMergeChanged(bool bSupportMerge) {
  m_merge->setEnabled(bSupportMerge);
  // Disabling alone would leave the mark set. Clearing it also reports the change through
  // changedFileMergeState if the box was checked. Enabling the box again does not bring the mark
  // back.
  if (!bSupportMerge) m_merge->setChecked(false);
}

// Takes the check state from Qt, where 0 is unchecked. Frame steps are available only without
// synchronous play; the null test is for a bar without the Pre Frame button.
void CPlaybackToolBtnPanel::onSynPlayStateChanged(int state) {
  m_syncState = state;
  for (int id : {PreFrameId, NextFrameId})
    if (QToolButton* b = button(id)) b->setEnabled(state == 0);
}

// Acts only on leaving full screen, where nMode is a number of windows: 4, 9 and 16 select items
// 1, 2 and 3, and any other number selects item 0. If the box still stood on "Full Screen", the
// change also emits changeWindowMode.
void CPlaybackToolBtnPanel::onFullScreenChanged(bool bFull, int nMode) {
  if (bFull) return;
  const int item = nMode == 4 ? 1 : nMode == 9 ? 2 : nMode == 16 ? 3 : 0;
  m_split->setCurrentIndex(item);
}

void CPlaybackToolBtnPanel::onSetWndModeNum() { emit setCurWndMode(m_lastSplit); }

// Fits the split to the number of windows to play: 1 gives the single window, 6 the grid of nine,
// and 0 the grid of four.
void CPlaybackToolBtnPanel::onChangePlayMode(int nWndNum) {
  m_split->setCurrentIndex(nWndNum == 0 ? 1 : splitItemFor(nWndNum));
}

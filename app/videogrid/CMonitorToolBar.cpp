#include "CMonitorToolBar.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

constexpr int kSplitCounts[6] = {1, 4, 6, 8, 9, 16};
constexpr QSize kSplitButtonSize(41, CMonitorToolBar::kHeight);
constexpr int kWindowButtonWidth = 75;
constexpr int kCaptureButtonWidth = 80;
constexpr int kVolumeButtonWidth = 15;
constexpr int kMoreButtonWidth = 50;

const char* const kBarStyle =
    "QWidget{border-bottom:1px solid #cccccc;background:qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
    "stop:0 rgba(249, 249, 249, 255),stop:1 rgba(221, 218, 217, 255));}"
    "QToolButton{border-top:0px;border-left:1px outset #dddddd;border-right:1px outset #cccccc}"
    "QToolButton:checked{border-left:1px inset #dddddd;border-right:1px inset #cccccc}";
// %1 the picture number (button1 .. button6).
const char* const kSplitStyle =
    "QToolButton{background-image:url(:/resources/images/button%1 normal.png)}"
    "QToolButton:checked{background-image:url(:/resources/images/button%1 press.png)}";

}  // namespace

CVoiceControl::CVoiceControl(QWidget* parent) : QMenu(parent) { setFixedSize(kSize); }

CMonitorToolBar::CMonitorToolBar(QWidget* parent) : QFrame(parent) {
  m_btnStop =
      windowButton(QStringLiteral("Stop"), QStringLiteral(":/resources/images/stop.png"), kWindowButtonWidth);
  m_btnCapture = windowButton(QStringLiteral("Capture"), QStringLiteral(":/resources/images/snapshot.png"),
                              kCaptureButtonWidth);
  m_btnRecord = windowButton(QStringLiteral("Record"), QStringLiteral(":/resources/images/unrecord.png"),
                             kWindowButtonWidth);
  m_btnAudio = windowButton(QStringLiteral("Audio"), QStringLiteral(":/resources/images/audio.png"),
                            kWindowButtonWidth);
  QFont bold = m_btnStop->font();
  bold.setBold(true);
  for (QToolButton* b : {m_btnStop, m_btnCapture, m_btnRecord, m_btnAudio}) b->setFont(bold);
  m_btnStop->setObjectName(QStringLiteral("btnStop"));
  m_btnCapture->setObjectName(QStringLiteral("btnCapture"));
  m_btnRecord->setObjectName(QStringLiteral("btnRecord"));
  m_btnAudio->setObjectName(QStringLiteral("btnAudio"));
  m_btnVolume = new QToolButton(this);
  m_btnVolume->setObjectName(QStringLiteral("btnVolume"));
  m_btnVolume->setPopupMode(QToolButton::InstantPopup);
  m_btnVolume->setMenu(new CVoiceControl(m_btnVolume));
  m_btnVolume->setFixedSize(kVolumeButtonWidth, kHeight);
  m_btnMore = new QToolButton(this);
  m_btnMore->setObjectName(QStringLiteral("btnMore"));
  m_btnMore->setPopupMode(QToolButton::InstantPopup);
  auto* more = new QMenu(m_btnMore);
  m_act25 = more->addAction(QStringLiteral("25"));
  m_act36 = more->addAction(QStringLiteral("36"));
  m_btnMore->setMenu(more);
  m_btnMore->setText(QStringLiteral("More"));
  m_btnMore->setFixedSize(kMoreButtonWidth, kHeight);
  m_btnMore->setStyleSheet(QStringLiteral("QToolButton::menu-indicator {image: None;}"));

  setFixedHeight(kHeight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QToolButton* b : {m_btnStop, m_btnCapture, m_btnRecord, m_btnAudio, m_btnVolume}) layout->addWidget(b);
  layout->addStretch(1);

  m_splitGroup = new QActionGroup(this);
  m_splitGroup->setExclusive(true);
  for (int i = 0; i < 6; ++i) {
    m_actSplit[i] = new QAction(this);
    m_actSplit[i]->setData(kSplitCounts[i]);
    m_actSplit[i]->setCheckable(true);
    m_splitGroup->addAction(m_actSplit[i]);
    m_btnSplit[i] = new QToolButton(this);
    m_btnSplit[i]->setObjectName(QStringLiteral("btnSplit%1").arg(kSplitCounts[i]));
    m_btnSplit[i]->setDefaultAction(m_actSplit[i]);
    m_btnSplit[i]->setFixedSize(kSplitButtonSize);
    m_btnSplit[i]->setStyleSheet(QString::fromLatin1(kSplitStyle).arg(i + 1));
    layout->addWidget(m_btnSplit[i]);
  }
  layout->addWidget(m_btnMore);
  m_act25->setData(25);
  m_act36->setData(36);
  m_act25->setCheckable(true);
  m_act36->setCheckable(true);
  m_splitGroup->addAction(m_act25);
  m_splitGroup->addAction(m_act36);
  m_btnRecord->setCheckable(true);
  m_btnAudio->setCheckable(true);
  setStyleSheet(QString::fromLatin1(kBarStyle));

  connect(m_splitGroup, &QActionGroup::triggered, this, &CMonitorToolBar::onFrameButtonClick);
  for (QToolButton* b : {m_btnStop, m_btnCapture, m_btnRecord})
    connect(b, &QToolButton::clicked, this, &CMonitorToolBar::OnWndBtnClicked);
}

QToolButton* CMonitorToolBar::windowButton(const QString& text, const QString& icon, int width) {
  auto* button = new QToolButton(this);
  button->setText(text);
  button->setIcon(QIcon(icon));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setFixedSize(width, kHeight);
  return button;
}

QToolButton* CMonitorToolBar::splitButton(int count) const {
  for (int i = 0; i < 6; ++i) {
    if (kSplitCounts[i] == count) return m_btnSplit[i];
  }
  return nullptr;
}

void CMonitorToolBar::SetShowWndNo(int nNum) {
  if (m_checkedSplit) {
    m_checkedSplit->setChecked(false);
    if (QAction* action = m_checkedSplit->defaultAction()) action->setChecked(false);
  }
  if (QToolButton* button = splitButton(nNum)) {
    button->defaultAction()->setChecked(true);
    button->setChecked(true);
    m_checkedSplit = button;
  } else if (QAction* action = moreAction(nNum)) {
    action->setChecked(true);
  }
}

void CMonitorToolBar::onFrameButtonClick(QAction* action) {
  if (action) emit changePageNum(action->data().toInt());
}

void CMonitorToolBar::OnWndBtnClicked() {
  const QObject* from = sender();
  Btn_Type_EX type = Btn_Stop;
  if (from == m_btnCapture)
    type = Btn_Capture;
  else if (from == m_btnRecord)
    type = Btn_Record;
  emit wndBtnClicked(type);
}

void CMonitorToolBar::setWndBtnState(Btn_Type_EX type, int state) {
  if (type == Btn_Record)
    m_btnRecord->setChecked(state != 0);
  else if (type == Btn_Audio)
    m_btnAudio->setChecked(state != 0);
}

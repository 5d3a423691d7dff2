#include "CMonitorWidget.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPixmap>

#include "BarComboBox.h"
#include "QSubWidget.h"

namespace {
constexpr int kBoxMinWidth = 20;
constexpr int kBoxMaxWidth = 80;
const char* const kGreenBoxStyle = "QComboBox{background-color:transparent;color:rgb(0,255,0);}";
// The suffixes of the ceiling fisheye modes 0-3, and of the wall mode.
const char* const kCeilingModes[] = {"1O+3R", "4R", "2P", "1O"};
const char* const kWallMode = "P180";
}  // namespace

CMonitorWidget::CMonitorWidget(QWidget* grid, int index, int toolStyle)
    : CVideoWidget(grid, index, toolStyle, VideoWndLive) {
  CWndTitleBar* bar = this->bar();
  addInfo();

  m_proportionBox = new BarComboBox(kBoxMaxWidth, bar);
  m_proportionBox->setObjectName(QStringLiteral("ProportionCmb"));
  m_proportionBox->setToolTip(tr("Video Proportion"));
  m_proportionBox->addItems({tr("Auto "), tr("Original"), tr("4:3"), tr("16:9")});
  m_proportionBox->setMinimumWidth(kBoxMinWidth);
  m_proportionBox->setMaximumWidth(kBoxMaxWidth);
  m_proportionBox->setFixedHeight(QSubWidget::kBarHeight);
  m_proportionBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  m_proportionBox->setCurrentIndex(0);
  m_proportionBox->setFocusPolicy(Qt::NoFocus);
  m_proportionBox->hide();

  barLayout()->addWidget(m_proportionBox);
  m_recordButton = makeButton("Record_Btn", tr("Record"), "unrecord.png", "record.png", true);
  m_snapshotButton = makeButton("Snapshot_Btn", tr("Snapshot"), "snapshot.png", "snapshot2.png", false);
  m_audioButton = makeButton("Audio_Btn", tr("Audio"), "unaudio.png", "audio.png", true);
  m_colorButton = makeButton("Color_Btn", tr("Video Color"), "color.png", "color2.png", false);
  m_closeButton = makeButton("Close_Btn", tr("Close"), "close.png", "close2.png", false);
  // A narrow window gives up first what its right-click menu also offers
  // (colour, audio, close), and keeps snapshot and record longest.
  bar->setDropOrder({m_colorButton, m_audioButton, m_closeButton, m_snapshotButton, m_recordButton});
  bar->setFixedHeight(QSubWidget::kBarHeight);
  bar->raise();
  bar->hide();
  cell()->setSizePolicy(QSizePolicy::Expanding, cell()->sizePolicy().verticalPolicy());

  connect(m_recordButton, &QAction::triggered, this, &CMonitorWidget::slot_onRecordClick);
  connect(m_snapshotButton, &QAction::triggered, this, &CMonitorWidget::slot_onCaptureClick);
  connect(m_audioButton, &QAction::triggered, this, &CMonitorWidget::slot_onAudioClick);
  connect(m_colorButton, &QAction::triggered, this, &CMonitorWidget::onColorClick);
  connect(m_closeButton, &QAction::triggered, this, &CMonitorWidget::slot_onStopClick);
  connect(this, &CVideoWidget::hideFunction, this, &CMonitorWidget::hideWndTitle);
  connect(m_proportionBox, &QComboBox::currentIndexChanged, this, &CVideoWidget::slot_OnChangeProtortion);
}

CMonitorWidget::~CMonitorWidget() = default;

QComboBox* CMonitorWidget::fishBox() {
  if (m_fishBox) return m_fishBox;
  m_fishBox = new BarComboBox(kBoxMaxWidth, bar());
  m_fishBox->setObjectName(QStringLiteral("FishModeCmb"));
  m_fishBox->setToolTip(tr("Fish Mode"));
  m_fishBox->setMinimumWidth(kBoxMinWidth);
  m_fishBox->setMaximumWidth(kBoxMaxWidth);
  m_fishBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  m_fishBox->setStyleSheet(QLatin1String(kGreenBoxStyle));
  m_fishBox->setFocusPolicy(Qt::NoFocus);
  m_fishBox->hide();
  // Left of the proportion box, where it always stood.
  barLayout()->insertWidget(barLayout()->indexOf(m_proportionBox), m_fishBox);
  connect(m_fishBox, &QComboBox::currentIndexChanged, this, &CVideoWidget::slot_OnChangeFishMode);
  return m_fishBox;
}

QAction* CMonitorWidget::makeButton(const char* objectName, const QString& tip, const char* image,
                                    const char* hoverImage, bool checkable) {
  const auto picture = [](const char* name) {
    return QPixmap(QStringLiteral(":/resources/images/") + QLatin1String(name));
  };
  return bar()->addButton(QLatin1String(objectName), tip, picture(image), picture(hoverImage), checkable);
}

void CMonitorWidget::slot_onRecordClick() { activateAndReport(Btn_Record); }
void CMonitorWidget::slot_onCaptureClick() { activateAndReport(Btn_Capture); }
void CMonitorWidget::slot_onAudioClick() { activateAndReport(Btn_Audio); }
void CMonitorWidget::slot_onStopClick() { activateAndReport(Btn_Stop); }

void CMonitorWidget::onColorClick() {
  emit sig_activWnd(handle());
  emit sig_colorBtnClicked();
}

void CMonitorWidget::slot_OnChangeStreamType(int index) {
  activateAndReport(index != 0 ? Btn_MainStream : Btn_SubStream);
}

void CMonitorWidget::hideWndTitle(bool hide) {
  m_titleHidden = hide;
  bar()->setVisible(!hide);
}

void CMonitorWidget::onShowPtzWidget(bool show) {
  if (show) emit sig_ptzBtnClicked();
}

void CMonitorWidget::slot_setBtnCheck(Btn_Type_EX type, bool check) {
  if (type == Btn_Audio)
    m_audioButton->setChecked(check);
  else if (type == Btn_Record)
    m_recordButton->setChecked(check);
}

void CMonitorWidget::slot_resetWnd() {
  m_audioButton->setChecked(false);
  CVideoWidget::slot_resetWnd();
}

void CMonitorWidget::OnActive(bool bActive, bool) { CVideoWidget::OnActive(bActive, false); }

void CMonitorWidget::SetFishMode(bool show, int fishType) {
  // Most cameras are no fisheye: their "none" leaves the box unmade.
  if (!m_fishBox && !show && fishType == -1) return;
  fishBox()->setVisible(show);
  // Filling the box is no choice of the operator's.
  disconnect(m_fishBox, &QComboBox::currentIndexChanged, this, &CVideoWidget::slot_OnChangeFishMode);
  m_fishBox->clear();
  if (fishType == -1) {
    m_fishBox->hide();
  } else if (fishType >= 0 && fishType <= 3) {
    for (const char* suffix : kCeilingModes)
      m_fishBox->addItem(tr("Ceil") + QLatin1Char('_') + QLatin1String(suffix));
    m_fishBox->setCurrentIndex(fishType);
  } else if (fishType == kWallFishType) {
    m_fishBox->addItem(tr("Wall") + QLatin1Char('_') + QLatin1String(kWallMode));
    m_fishBox->setCurrentIndex(0);
  }
  connect(m_fishBox, &QComboBox::currentIndexChanged, this, &CVideoWidget::slot_OnChangeFishMode);
}

void CMonitorWidget::SetProportionIndex(int index) {
  setSilentProportion(true);
  m_proportionBox->setCurrentIndex(index);
}

void CMonitorWidget::showEvent(QShowEvent* event) {
  CVideoWidget::showEvent(event);
  if (cell()->IsPlaying()) bar()->setVisible(!m_titleHidden);
}

void CMonitorWidget::hideEvent(QHideEvent*) {}
void CMonitorWidget::enterEvent(QEnterEvent*) {}
void CMonitorWidget::leaveEvent(QEvent*) {}

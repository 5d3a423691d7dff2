#include "CPlayBackViewWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

#include "CToolButtonPainter.h"
#include "QSubWidget.h"
#include "VideoGridLog.h"

namespace {
constexpr int kButtonSize = 18;
constexpr int kIconSize = 20;
constexpr int kInfoMinWidth = 20;
constexpr int kInfoMaxWidth = 150;

QToolButton* toolButton(QWidget* bar, const char* objectName, const QString& tip) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QLatin1String(objectName));
  button->setMaximumSize(kButtonSize, kButtonSize);
  button->setFocusPolicy(Qt::TabFocus);
  button->setToolTip(tip);
  return button;
}
}  // namespace

CPlayBackViewWidget::CPlayBackViewWidget(QWidget* grid, int index, int toolStyle, int kind)
    : CVideoWidget(grid, index, toolStyle, kind) {
  m_infoLabel = new QLabel(bar());
  m_infoLabel->setObjectName(QStringLiteral("InfoLabel"));
  m_infoLabel->setMinimumWidth(kInfoMinWidth);
  m_infoLabel->setMaximumWidth(kInfoMaxWidth);
  m_infoLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  m_infoLabel->setStyleSheet(QStringLiteral("QComboBox{background-color:transparent;color:rgb(0,255,0);}"));
  m_infoLabel->setFocusPolicy(Qt::NoFocus);

  m_snapshotButton = toolButton(bar(), "Snapshot_Btn", tr("Snapshot"));
  m_snapshotButton->installEventFilter(CToolButtonPainter::Instance());
  QIcon snapshot(QStringLiteral(":/resources/images/snapshot.png"));
  snapshot.addFile(QStringLiteral(":/resources/images/snapshot2.png"), QSize(kIconSize, kIconSize),
                   QIcon::Selected, QIcon::Off);
  m_snapshotButton->setIcon(snapshot);

  m_audioButton = toolButton(bar(), "Audio_Btn", tr("Audio"));
  m_audioButton->setCheckable(true);
  QIcon audio(QStringLiteral(":/resources/images/unaudio.png"));
  audio.addFile(QStringLiteral(":/resources/images/audio.png"), QSize(kIconSize, kIconSize), QIcon::Normal,
                QIcon::On);
  m_audioButton->setIcon(audio);

  m_closeButton = toolButton(bar(), "Close_Btn", tr("Close"));
  m_closeButton->setIcon(QIcon(QStringLiteral(":/resources/images/close.png")));
  m_closeButton->hide();

  for (QWidget* w :
       std::initializer_list<QWidget*>{m_infoLabel, m_snapshotButton, m_audioButton, m_closeButton})
    barLayout()->addWidget(w);
  if (kind != VideoWndRemotePlayback) {
    m_snapshotButton->hide();
    m_audioButton->hide();
    bar()->hide();
  }
  connect(m_snapshotButton, &QToolButton::clicked, this, &CPlayBackViewWidget::slot_onCaptureClick);
  connect(m_audioButton, &QToolButton::clicked, this, &CPlayBackViewWidget::slot_onAudioClick);
  connect(m_closeButton, &QToolButton::clicked, this, &CPlayBackViewWidget::slot_onStopClick);
  connect(cell(), &QSubWidget::sig_setText, m_infoLabel, &QLabel::setText);
}

CPlayBackViewWidget::~CPlayBackViewWidget() {
  qCDebug(lcVideoGrid) << "CPlayBackViewWidget Delete**************************************";
}

void CPlayBackViewWidget::report(Btn_Type_EX type) {
  emit sig_activWnd(handle());
  emit sig_OnBtnClick(handle(), type);
}

void CPlayBackViewWidget::slot_onCaptureClick() { report(Btn_Capture); }
void CPlayBackViewWidget::slot_onAudioClick() { report(Btn_Audio); }
void CPlayBackViewWidget::slot_onStopClick() { report(Btn_Stop); }

void CPlayBackViewWidget::slot_setBtnCheck(Btn_Type_EX type, bool check) {
  if (type == Btn_Audio) m_audioButton->setChecked(check);
}

void CPlayBackViewWidget::slot_resetWnd() {
  m_audioButton->setChecked(false);
  CVideoWidget::slot_resetWnd();
}

void CPlayBackViewWidget::OnActive(bool bActive, bool) { CVideoWidget::OnActive(bActive, false); }

void CPlayBackViewWidget::showEvent(QShowEvent*) {}
void CPlayBackViewWidget::hideEvent(QHideEvent*) {}
void CPlayBackViewWidget::enterEvent(QEnterEvent*) {}
void CPlayBackViewWidget::leaveEvent(QEvent*) {}

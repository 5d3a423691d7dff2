#include "CPlayBackViewWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

#include "CToolButtonPainter.h"
#include "QSubWidget.h"
#include "VideoGridLog.h"

namespace {
constexpr int kIconSize = 20;
}  // namespace

CPlayBackViewWidget::CPlayBackViewWidget(QWidget* grid, int index, int toolStyle, int kind)
    : CVideoWidget(grid, index, toolStyle, kind) {
  addInfo();

  m_snapshotButton = makeBarButton(QStringLiteral("Snapshot_Btn"), tr("Snapshot"));
  m_snapshotButton->installEventFilter(CToolButtonPainter::Instance());
  QIcon snapshot(QStringLiteral(":/resources/images/snapshot.png"));
  snapshot.addFile(QStringLiteral(":/resources/images/snapshot2.png"), QSize(kIconSize, kIconSize),
                   QIcon::Selected, QIcon::Off);
  m_snapshotButton->setIcon(snapshot);

  m_audioButton = makeBarButton(QStringLiteral("Audio_Btn"), tr("Audio"));
  m_audioButton->setCheckable(true);
  QIcon audio(QStringLiteral(":/resources/images/unaudio.png"));
  audio.addFile(QStringLiteral(":/resources/images/audio.png"), QSize(kIconSize, kIconSize), QIcon::Normal,
                QIcon::On);
  m_audioButton->setIcon(audio);

  m_closeButton = makeBarButton(QStringLiteral("Close_Btn"), tr("Close"));
  m_closeButton->setIcon(QIcon(QStringLiteral(":/resources/images/close.png")));
  m_closeButton->hide();

  for (QWidget* w : std::initializer_list<QWidget*>{m_snapshotButton, m_audioButton, m_closeButton})
    barLayout()->addWidget(w);
  if (kind != VideoWndRemotePlayback) {
    m_snapshotButton->hide();
    m_audioButton->hide();
    bar()->hide();
  }
  connect(m_snapshotButton, &QToolButton::clicked, this, &CPlayBackViewWidget::slot_onCaptureClick);
  connect(m_audioButton, &QToolButton::clicked, this, &CPlayBackViewWidget::slot_onAudioClick);
  connect(m_closeButton, &QToolButton::clicked, this, &CPlayBackViewWidget::slot_onStopClick);
}

CPlayBackViewWidget::~CPlayBackViewWidget() {
  qCDebug(lcVideoGrid) << "CPlayBackViewWidget Delete**************************************";
}

void CPlayBackViewWidget::slot_onCaptureClick() { activateAndReport(Btn_Capture); }
void CPlayBackViewWidget::slot_onAudioClick() { activateAndReport(Btn_Audio); }
void CPlayBackViewWidget::slot_onStopClick() { activateAndReport(Btn_Stop); }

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

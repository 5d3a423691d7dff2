#include "CTourViewWidget.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QToolButton>

namespace {
constexpr int kButtonSize = 18;
}

CTourViewWidget::CTourViewWidget(QWidget* grid, int index, int toolStyle, int kind)
    : CVideoWidget(grid, index, toolStyle, kind) {
  m_closeButton = new QToolButton(bar());
  m_closeButton->setObjectName(QStringLiteral("Close_Btn"));
  m_closeButton->setMaximumSize(kButtonSize, kButtonSize);
  m_closeButton->setFocusPolicy(Qt::TabFocus);
  m_closeButton->setToolTip(tr("Close"));
  m_closeButton->setIcon(QIcon(QStringLiteral(":/resources/images/close.png")));
  barLayout()->addWidget(m_closeButton);
  bar()->raise();
  connect(m_closeButton, &QToolButton::clicked, this, &CTourViewWidget::slot_onStopClick);
}

CTourViewWidget::~CTourViewWidget() = default;

void CTourViewWidget::slot_onStopClick() {
  emit sig_activWnd(handle());
  emit sig_OnBtnClick(handle(), Btn_Stop);
}

void CTourViewWidget::OnActive(bool bActive, bool) {
  CVideoWidget::OnActive(bActive, false);
  bar()->setVisible(bActive);
}

void CTourViewWidget::showEvent(QShowEvent* event) { QFrame::showEvent(event); }

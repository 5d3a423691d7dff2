#include "CTourViewWidget.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QToolButton>

CTourViewWidget::CTourViewWidget(QWidget* grid, int index, int toolStyle, int kind)
    : CVideoWidget(grid, index, toolStyle, kind) {
  m_closeButton = makeBarButton(QStringLiteral("Close_Btn"), tr("Close"));
  m_closeButton->setIcon(QIcon(QStringLiteral(":/resources/images/close.png")));
  barLayout()->addWidget(m_closeButton);
  bar()->raise();
  connect(m_closeButton, &QToolButton::clicked, this, &CTourViewWidget::slot_onStopClick);
}

CTourViewWidget::~CTourViewWidget() = default;

void CTourViewWidget::slot_onStopClick() { activateAndReport(Btn_Stop); }

void CTourViewWidget::OnActive(bool bActive, bool) {
  CVideoWidget::OnActive(bActive, false);
  bar()->setVisible(bActive);
}

void CTourViewWidget::showEvent(QShowEvent* event) { QFrame::showEvent(event); }

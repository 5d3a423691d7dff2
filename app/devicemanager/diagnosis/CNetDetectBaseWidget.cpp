#include "CNetDetectBaseWidget.h"

#include <QCloseEvent>

CNetDetectBaseWidget::CNetDetectBaseWidget(QWidget* parent) : QWidget(parent) {}

void CNetDetectBaseWidget::setDeviceId(long deviceId) {
  m_lDeviceID = deviceId;
  resetDetect();
}

void CNetDetectBaseWidget::closeEvent(QCloseEvent* event) {
  m_bClose = true;
  QWidget::closeEvent(event);
}

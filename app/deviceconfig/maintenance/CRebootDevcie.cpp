#include "maintenance/CRebootDevcie.h"

CRebootDevcie::CRebootDevcie(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CRebootDevcie"));
}

CRebootDevcie::~CRebootDevcie() { delete m_dialog.data(); }

void CRebootDevcie::showEvent(QShowEvent* event) {
  // Not the page base's: the page reads no record and connects to no relay.
  CLoadingWidget::showEvent(event);
  if (m_dialog) return;
  m_dialog = new CRebootDialog;
  m_dialog->setAttribute(Qt::WA_DeleteOnClose);
  m_dialog->setWindowModality(Qt::ApplicationModal);
  m_dialog->show();
}

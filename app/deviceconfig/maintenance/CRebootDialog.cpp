#include "maintenance/CRebootDialog.h"

CRebootDialog::CRebootDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BoxDialog_CRebootDialog"));
}

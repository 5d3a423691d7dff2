#include "network/CNetDHCPConfig.h"

#include <QCoreApplication>

CNetDHCPConfig::CNetDHCPConfig(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetDHCPConfig"));
  resize(400, 300);
  setWindowTitle(QCoreApplication::translate("CNetDHCPConfig", "CNetDHCPConfig"));
}

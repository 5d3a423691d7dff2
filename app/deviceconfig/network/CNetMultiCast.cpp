/*
 * Gives a bare widget an object name, a starting size and a translated window title.
 */
#include "network/CNetMultiCast.h"

#include <QCoreApplication>

CNetMultiCast::CNetMultiCast(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetMultiCast"));
  resize(400, 300);
  setWindowTitle(QCoreApplication::translate("CNetMultiCast", "CNetMultiCast"));
}

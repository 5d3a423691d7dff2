#include "device/DeviceLogging.h"

#include <QDateTime>

// Debug lines are off unless QT_LOGGING_RULES="kelm.device.sdk.debug=true".
Q_LOGGING_CATEGORY(lcDeviceSdk, "kelm.device.sdk", QtInfoMsg)

QString deviceLogStamp() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz "));
}

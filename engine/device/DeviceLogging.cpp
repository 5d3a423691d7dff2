#include "device/DeviceLogging.h"

#include <QDateTime>

Q_LOGGING_CATEGORY(lcDeviceSdk, "kelm.device.sdk")

QString deviceLogStamp() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz "));
}

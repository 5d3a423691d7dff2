// Logging category of the device access layer.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDeviceSdk)

// "yyyy-MM-dd hh:mm:ss.zzz " of now, the prefix of the connection's debug lines.
QString deviceLogStamp();

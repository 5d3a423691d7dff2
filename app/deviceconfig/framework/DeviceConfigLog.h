// The logging category of the configuration dialog, its routing and pages:
// the trace of every request, answer and load. Off unless the logging rules
// ask for it (QT_LOGGING_RULES="norv.deviceconfig.debug=true"), so the
// program's standard error does not carry a line per page load.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDeviceConfig)

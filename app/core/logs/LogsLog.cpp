#include "core/logs/LogsLog.h"

Q_LOGGING_CATEGORY(lcLogs, "norv.logs")

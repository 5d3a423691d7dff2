#include "api/ApiLog.h"

Q_LOGGING_CATEGORY(lcApi, "kelm.api", QtWarningMsg)

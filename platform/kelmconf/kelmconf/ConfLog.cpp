#include "kelmconf/ConfLog.h"

Q_LOGGING_CATEGORY(lcConf, "kelm.conf", QtWarningMsg)

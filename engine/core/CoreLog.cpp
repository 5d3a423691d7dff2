/*
 * Defines the category that the core's source files log to.
 */
#include "core/CoreLog.h"

Q_LOGGING_CATEGORY(lcCore, "kelm.core", QtWarningMsg)

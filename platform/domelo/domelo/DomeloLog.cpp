/*
 * Defines the logging category that the renderer's files write their warnings to.
 */
#include "domelo/DomeloLog.h"

namespace domelo {
Q_LOGGING_CATEGORY(lcDomelo, "kelm.domelo")
}

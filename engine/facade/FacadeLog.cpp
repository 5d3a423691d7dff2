/*
 * Defines the category, which lets through warnings and above by default.
 */
#include "facade/FacadeLog.h"

Q_LOGGING_CATEGORY(lcFacade, "kelm.facade", QtWarningMsg)

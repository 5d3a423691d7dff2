#include "FacadeLog.h"

Q_LOGGING_CATEGORY(lcFacade, "norv.facade")

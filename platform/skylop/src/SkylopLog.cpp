#include "SkylopLog.h"

Q_LOGGING_CATEGORY(lcSkylop, "kelm.skylop")

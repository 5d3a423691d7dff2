#include "media/MediaLog.h"

Q_LOGGING_CATEGORY(lcMedia, "kelm.media", QtWarningMsg)

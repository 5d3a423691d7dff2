/*
 * Defines the logging category under the name that filter rules match.
 */
#include "VideoGridLog.h"

Q_LOGGING_CATEGORY(lcVideoGrid, "norv.videogrid")

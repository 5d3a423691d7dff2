/*
 * Defines the logging category under which the live view's messages are written and filtered.
 */
#include "LiveViewLog.h"

Q_LOGGING_CATEGORY(lcLiveView, "norv.liveview")

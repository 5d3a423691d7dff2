#include "PlaybackLog.h"

Q_LOGGING_CATEGORY(lcPlayback, "norv.playback")

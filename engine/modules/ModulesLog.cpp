#include "modules/ModulesLog.h"

Q_LOGGING_CATEGORY(lcMonitorMdl, "kelm.module.monitor", QtWarningMsg)
Q_LOGGING_CATEGORY(lcRecordMdl, "kelm.module.record", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPlayBackMdl, "kelm.module.playback", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDevControlMdl, "kelm.module.devcontrol", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAlarmLink, "kelm.module.alarmlink", QtWarningMsg)

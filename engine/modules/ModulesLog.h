// Logging of the bus modules that join device connections to the media
// layer: one category per module, "kelm.module.<name>", whose debug lines are
// off unless QT_LOGGING_RULES enables them.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMonitorMdl)
Q_DECLARE_LOGGING_CATEGORY(lcRecordMdl)
Q_DECLARE_LOGGING_CATEGORY(lcPlayBackMdl)
Q_DECLARE_LOGGING_CATEGORY(lcDevControlMdl)
Q_DECLARE_LOGGING_CATEGORY(lcAlarmLink)

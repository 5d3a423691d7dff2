// Logging of the store layer: one category, "kelm.store", whose debug and
// info lines are off unless QT_LOGGING_RULES enables them; and the stores'
// error-log lines. No line may carry a password or a key.
#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

// One line to the engine's error log when its writer runs, else to the debug
// log.
void storeErrorLog(const QString& line);

// Error-log lines of the stores: to the engine's error log when its writer
// runs, else to the debug log. Never pass secrets.
#pragma once

#include <QString>

void storeErrorLog(const QString& line);

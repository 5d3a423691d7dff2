// Logging of the service facades: one category, "kelm.facade", whose debug
// lines are off unless QT_LOGGING_RULES enables them.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFacade)

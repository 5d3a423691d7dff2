// The logging category of the exports ("kelm.api"), declared once; the
// pattern and the rules are those of core/CoreLog.h.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApi)

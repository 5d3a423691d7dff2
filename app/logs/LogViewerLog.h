// The log viewer's logging category, declared once.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLogViewer)

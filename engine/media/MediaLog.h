// Logging of the media layer: one category, "kelm.media", whose debug lines
// are off unless QT_LOGGING_RULES enables them.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMedia)

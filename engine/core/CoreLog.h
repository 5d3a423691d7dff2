// The logging category of the engine's core ("kelm.core"), declared once.
//
// The engine's pattern, one category per layer: <Layer>Log.h declares it with
// Q_DECLARE_LOGGING_CATEGORY, <Layer>Log.cpp defines it with QtWarningMsg as
// the lowest level enabled by default. Debug and info lines stay off unless a
// program or a person turns them on, for example
//   QT_LOGGING_RULES="kelm.core.debug=true"   (or "kelm.*.debug=true").
// Lines name the class and function; nothing secret (passwords, keys,
// credentials in addresses) goes into any line.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

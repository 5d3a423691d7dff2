// The logging category of the configuration library ("kelm.conf"), declared
// once. Warnings are on by default; nothing secret (passwords, keys) goes into
// any line, only the names of files, groups and keys.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcConf)

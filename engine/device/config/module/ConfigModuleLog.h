// Logging category of the configuration module and its request handlers.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcConfigMdl)

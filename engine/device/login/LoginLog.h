// Logging category of the login module, its workers and the address repair.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLogin)

// The client settings pages' logging category, declared once.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcClientSettings)

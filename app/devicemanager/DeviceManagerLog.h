// The logging category of the device manager page and its dialogs.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDeviceManager)

// The logging category of the shell's panels, pages and dialogs.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPanels)

/*
 * Defines lcLogViewer, which Qt's logging rules address as norvdesk.logviewer.
 */
#include "LogViewerLog.h"

Q_LOGGING_CATEGORY(lcLogViewer, "norvdesk.logviewer")

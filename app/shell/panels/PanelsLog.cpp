#include "PanelsLog.h"

Q_LOGGING_CATEGORY(lcPanels, "norv.shell.panels")

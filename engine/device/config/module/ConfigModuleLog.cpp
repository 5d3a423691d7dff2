#include "device/config/module/ConfigModuleLog.h"

// Debug lines are off unless QT_LOGGING_RULES="kelm.device.configmdl.debug=true".
Q_LOGGING_CATEGORY(lcConfigMdl, "kelm.device.configmdl", QtInfoMsg)

#include "device/login/LoginLog.h"

// Debug lines are off unless QT_LOGGING_RULES="kelm.device.login.debug=true".
Q_LOGGING_CATEGORY(lcLogin, "kelm.device.login", QtInfoMsg)

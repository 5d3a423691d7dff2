/*
 * Defines the logging category with info as its lowest level enabled by default.
 */
#include "DeviceSimLog.h"

Q_LOGGING_CATEGORY(lcDeviceSim, "kelm.devicesim", QtInfoMsg)

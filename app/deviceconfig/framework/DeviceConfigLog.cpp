/*
 * Defines the category with debug output off by default, info and above on.
 */
#include "DeviceConfigLog.h"

Q_LOGGING_CATEGORY(lcDeviceConfig, "norv.deviceconfig", QtInfoMsg)

#include "DeviceManagerLog.h"

Q_LOGGING_CATEGORY(lcDeviceManager, "norv.devicemanager")

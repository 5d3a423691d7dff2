#include "DeviceTreeLog.h"

Q_LOGGING_CATEGORY(lcDeviceTree, "norv.devicetree")

// Whole lists of the engine's device store through the facade: every group,
// and every device of a group, however many there are (a read is repeated
// with twice the room while it fills the room it had).
// Threads: any thread the facade allows these reads on (the GUI thread and
// the device-status loop).
#pragma once

#include <vector>

#include "KelmClient.h"

class CGlobalLogic;

namespace DeviceStoreReads {
std::vector<Kelm_DeviceGroupInfo> allGroups(CGlobalLogic& logic);
std::vector<Kelm_DeviceInfo> groupDevices(CGlobalLogic& logic, int groupId);
}  // namespace DeviceStoreReads

// The device list as an XML file the device manager's import reads back:
//   <DeviceManager><Device GroupName=".." Name=".." IP=".." SN=".." Port=".."
//     UserName=".." GroupID=".." Password="<stored form>" LoginType=".."
//     Vendor=".." DevcType=".." ChanNum=".."/>...
// Text attributes are the engine record's fields, each read no further than
// its field; the password goes in the stored form shared with the engine.
// Threads: GUI thread (it asks the device directory).
#pragma once

#include <QString>
#include <functional>
#include <vector>

class IDeviceDirectory;

namespace DeviceListExport {
// Writes the devices (in the given order) to path; a device the directory
// does not know is left out. `afterDevice` runs after each device (the GUI
// keeps its events flowing during a long export). False when the file could
// not be written.
bool write(const QString& path, const std::vector<int>& deviceIds, IDeviceDirectory& directory,
           const std::function<void()>& afterDevice = {});
}  // namespace DeviceListExport

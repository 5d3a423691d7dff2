// What the electronic map asks the facade about the device behind a camera
// point: its name for labels and titles, its vendor and login kind.
// GUI thread only.
#pragma once

#include <QString>

#include "KelmRecords.h"

namespace MapDevices {
// The device record; false when the facade does not know the device.
bool record(int deviceId, Kelm_DeviceInfo& info);
// The device's name (empty for a device the facade does not know).
QString name(int deviceId);
QString name(const Kelm_DeviceInfo& info);
// The number a channel is shown with, counted from 1: "2" for channel 1.
// Any channel a map file names is shown, the highest int as well.
QString channelNumber(int channel);
// "Gate:Channel2" for channel 1 of Gate: a point's label on the map.
QString pointLabel(const QString& pointId);
// "Gate:2": a point's entry in the map tree.
QString treeLabel(const QString& pointId);
// Vendors reached through the device SDK connection, whose alarms may open
// a live pop-up.
bool isSdkVendor(int vendor);
}  // namespace MapDevices

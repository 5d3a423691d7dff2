// A fresh device's system and display records: the output mode record
// (overlays, masks, names, OSD lines, resolutions), the version record (its
// texts, counts, build time, running time and NAT state), the PTZ record
// (protocol lists, every channel's PTZ and RS485 lines naming listed
// protocols, a power-up action) and the serial port record (its function
// list with the current one among it, the line parameters).
//
// Pure functions of the model; any thread.
#pragma once

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

// Type 1: the library's 640 bytes; a fixed running time, so two reads agree.
void versionDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// Type 44: three PTZ and two RS485 protocol names; power-up to preset 3.
void ptzDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Type 67: three functions, the second current; 9600 bit/s, 8 data bits,
// 1 stop bit, no parity.
void uartDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// Type 42: the device's counts, the OSD offered, every channel's title,
// time and OSD overlays and one privacy mask inside 0..8192, its name and
// two OSD lines, two resolutions with the current one listed.
void outputModeDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

}  // namespace devicesim::config

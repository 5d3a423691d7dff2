// A fresh device's camera records: the camera parameter record of each
// channel (feature flags, an unsorted exposure-time table, LDC limits, a
// ceiling fisheye and every channel's entries with valid values, the
// day/night mode one the device offers), so the camera pages show a value
// in every field.
//
// Pure function of the model; any thread.
#pragma once

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

void cameraParamDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// The camera version record: every channel's name and, for each channel of
// the device, its camera's address (none for a camera itself, which has
// its own), version, build time and serial.
void cameraVersionDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

}  // namespace devicesim::config

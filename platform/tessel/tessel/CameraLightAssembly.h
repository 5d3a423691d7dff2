// CAMERA_LIGHT_CONFIG as the device holds it: four mode-list flags from the
// flag-list abilities and the white-light record from the white-light
// abilities.
//
// Called on the operation's thread.
#pragma once

#include <cstdint>

#include "tessel/DeviceRegistry.h"
#include "tessel/TesselRecords.h"

namespace tessel {

int32_t readCameraLight(DeviceLink& link, int32_t channel, CAMERA_LIGHT_CONFIG& record);
int32_t saveCameraLight(DeviceLink& link, int32_t channel, const CAMERA_LIGHT_CONFIG& record);

}  // namespace tessel

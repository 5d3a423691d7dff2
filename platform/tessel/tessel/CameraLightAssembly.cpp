#include "tessel/CameraLightAssembly.h"

#include <array>

#include "tessel/RecordExchange.h"
#include "tessel/TesselApi.h"

namespace tessel {

namespace {

// The flag lists behind list flags A-D, in that order.
constexpr std::array<uint32_t, CAMERA_LIGHT_LIST_FLAGS> kListFlagAbilities = {
    TESSEL_ABILITY_DOUBLE_LIGHT_BOX_CAMERA, TESSEL_ABILITY_CAMERA_WHITE_LIGHT,
    TESSEL_ABILITY_DOUBLE_LIGHT_BULB, TESSEL_ABILITY_MUSIC_LIGHT_BULB};

// A flag list holds one byte per channel; the whole device reads channel 0's.
uint8_t channelFlag(const FlagListRecord& list, int32_t channel) {
  const int32_t slot = channel == kWholeDevice ? 0 : channel;
  return slot >= 0 && slot < ABILITY_CHANNELS ? list.flags[slot] : 0;
}

}  // namespace

int32_t readCameraLight(DeviceLink& link, int32_t channel, CAMERA_LIGHT_CONFIG& record) {
  for (size_t k = 0; k < kListFlagAbilities.size(); ++k) {
    FlagListRecord list{};
    // A device that does not know a list answers with a failure: that list
    // is simply not offered.
    const bool read =
        callbackResult(link.ability(kListFlagAbilities[k], channel, &list, sizeof list)) == TESSEL_OK;
    record.listFlags[k] = read ? channelFlag(list, channel) : 0;
  }
  return callbackResult(
      link.ability(TESSEL_ABILITY_WHITE_LIGHT_GET, channel, &record.light, sizeof record.light));
}

int32_t saveCameraLight(DeviceLink& link, int32_t channel, const CAMERA_LIGHT_CONFIG& record) {
  // The callback takes a writable record; this one is only sent.
  WhiteLightRecord light = record.light;
  return callbackResult(link.ability(TESSEL_ABILITY_WHITE_LIGHT_SET, channel, &light, sizeof light));
}

}  // namespace tessel

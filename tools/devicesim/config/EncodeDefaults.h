// A fresh device's encode record (3,917,164 bytes, every channel and the
// device's encode capabilities in one): one capability set for the device
// (resolution and codec masks, frame-rate ceilings, profile, smart encode,
// audio codecs, capacity, the multi-channel stream's format and ability)
// and each channel's main and extra stream (its local block, or entry d of
// block d for digital channel d), every bound value inside the lists the
// record offers; the second analog channel's extra stream has its audio on. A camera (device type 2) chooses
// its profile per channel (items 51, 41, 40); other devices offer the three profiles by mask.
//
// The digital channels' status copies are read as the model holds them
// now: "Connected" exactly where the state record says so (the channel
// configured in the digital-channel record and its source online), so a
// source switched off leaves the channel chooser.
//
// Pure functions of the model; any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

void encodeDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// Rewrites the status copies of a stored encode record in place.
void encodeStatusCopies(const DeviceModel& model, RecordBuilder& record);

// Layout of the encode record that the defaults fill.
namespace encode {
constexpr size_t kLocalChannelCount = 0x14;
constexpr size_t kStatusBase = 0xA8;
constexpr size_t kStatusStride = 214;
constexpr size_t kStatusText = 164;
constexpr size_t kLocalStreams = 0x3B36D4;
constexpr size_t kDigitalStreams = 0x2276D4;
constexpr size_t kSettingsBytes = 396;
constexpr size_t kExtraFormat = 132;
constexpr int kChannels = 64;
// The stream format of the main and extra streams of every channel.
constexpr int32_t kMainResolution = 14;  // 1080P
constexpr int32_t kMainBitRate = 4096;   // 1080P, quality 4, full rate
constexpr int32_t kExtraResolution = 3;  // CIF
constexpr int32_t kExtraBitRate = 384;   // CIF, quality 3, full rate
}  // namespace encode

}  // namespace devicesim::config

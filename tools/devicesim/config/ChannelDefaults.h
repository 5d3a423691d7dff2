// A fresh device's digital-channel records: a decoder's digital-channel
// record has an entry per digital channel, enabled, single connection,
// nothing bound.
//
// Pure function of the model; any thread.
#pragma once

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

void digitalChannelDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Layout of the digital-channel record: an entry per digital channel, its
// first byte the channel's enable flag.
constexpr size_t kDecoderEntryBase = 296;
constexpr size_t kDecoderEntryBytes = 19356;
constexpr int kDecoderEntries = 64;

}  // namespace devicesim::config

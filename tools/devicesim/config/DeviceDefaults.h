// A fresh device's own SDK records: the capability record, the device
// clock and time zone (this machine's), the status block with the version
// text, the network address, the channel names and the digital sources'
// states. The names and states are read as the model holds them now.
//
// Pure functions of the model; any thread.
#pragma once

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

void capabilityDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void deviceTimeDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void timeZoneDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void deviceStatusDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void networkDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void channelNameDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void sourceStateDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Layout of the channel-name and digital-channel state records.
constexpr size_t kNameBytes = 64;
constexpr size_t kStateEntryBytes = 214;
constexpr size_t kStateTextOffset = 164;
constexpr size_t kStateEntries = 64;

}  // namespace devicesim::config

// A fresh device's channel records, from its model: the digital-channel
// record (every digital channel with one to three remote devices, alternate
// link modes, a tour time, time-sync modes and decode levels), the remote
// channel capabilities, the channel modes with their custom rows, and the
// recorder's own search of its network (the local list keyed by address,
// and the device list of each search protocol, which the read's channel
// carries). A device that offers no digital cameras (capability byte 158)
// is a decoder: its digital channels are enabled with nothing bound, and a
// saved record leaves their states to the sources.
//
// Pure functions of the model; any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

void digitalChannelDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void remoteChannelDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void channelModeDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void localSearchDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// Applies an address change (SDK_IPSetCfg) to the camera it names by its
// MAC text; false (nothing changed) for a record too short, no camera named
// or an address of zeros.
bool moveFoundCamera(DeviceModel& model, const std::vector<uint8_t>& change);
// A saved digital-channel record decides which channels have a remote
// device to connect to (the channel status follows it).
void noteDigitalChannels(DeviceModel& model, const std::vector<uint8_t>& record);
// channel: the search protocol (129 NETIP, 65534 ONVIF, 65535 MAC, 65536 all).
void deviceSearchDefaults(const DeviceModel& model, int protocol, RecordBuilder& record);

// Layout of the digital-channel record: a header, then a block per digital
// channel (its first byte the channel's enable flag), each holding its
// remote devices.
constexpr size_t kDigitalCountAt = 4;
constexpr size_t kDigitalFirstAt = 8;
constexpr size_t kDecodeLevelsAt = 12;
constexpr size_t kChannelDecodeAt = 40;
constexpr size_t kDecoderEntryBase = 296;
constexpr size_t kDecoderEntryBytes = 19356;
constexpr int kDecoderEntries = 64;
constexpr size_t kTimeSyncModesAt = 1239080;
constexpr size_t kRemoteEntriesAt = 20;
constexpr size_t kRemoteEntryBytes = 604;
constexpr int kRemoteEntries = 32;

// The search protocols a device-list read names in its channel.
constexpr int kSearchNetip = 129;
constexpr int kSearchOnvif = 65534;
constexpr int kSearchMac = 65535;
constexpr int kSearchAll = 65536;
// Device-list layout: a count, then 536-byte entries.
constexpr size_t kFoundEntryBytes = 536;
constexpr int kFoundEntries = 256;

}  // namespace devicesim::config

// The routes of the configuration type table that are more than one session
// operation: SDK command blocks through the device's connection, the DDNS
// apply with its wait, the RTSP part of the network record, the restore of
// defaults, the alarm input and device search selectors, the maintenance
// pair and the file transfers.
//
// Threads: the module's thread.
#pragma once

#include <cstdint>

#include "device/config/module/ConfigTypeTable.h"

namespace configtype::special {

// SDK commands and sizes the routes use.
constexpr uint32_t kDdnsStatusCommand = 266;
constexpr uint32_t kChannelNamesCommand = 31;
constexpr uint32_t kChannelNamesSize = 4096;
constexpr uint32_t kDdnsApplyCommand = 229;
// The DDNS page record: the state part first, then the settings the apply sends.
constexpr uint32_t kDdnsStateBytes = 324;
constexpr uint32_t kDdnsSettingsBytes = 1680;
// Raw results of an apply the device answered at once; any other result
// means it went away to apply and is waited for longer.
constexpr int32_t kDdnsQuickResults[] = {601, 908, 909, 910};
constexpr int kDdnsQuickWaitMs = 3000;
constexpr int kDdnsSlowWaitMs = 8000;
// The RTSP service record inside the network record.
constexpr uint32_t kRtspOffset = 2608;
constexpr uint32_t kRtspBytes = 412;
// Restore of defaults: the channel that means every group, and the bytes it sets.
constexpr int32_t kAllGroups = -100;
constexpr uint32_t kRestoreFirstByte = 3;
constexpr uint32_t kRestoreLastByte = 12;
// The selector word that means "read nothing" (50) or "the local list" (65).
constexpr int32_t kNoSelection = -1;
// The upgrade record's place in the maintenance pair.
constexpr uint32_t kUpgradeOffset = 96;
// File transfer buffers: a length word, then the path from this byte.
constexpr uint32_t kTransferPathOffset = 68;

// The SDK command a command write (93, 340, 348, 349) sends.
uint32_t commandOf(int32_t type);

int32_t ddnsStatusRead(TypeCall& c);
int32_t channelNamesRead(TypeCall& c);
int32_t channelNamesWrite(TypeCall& c);
int32_t ddnsApply(TypeCall& c);
int32_t rtspWrite(TypeCall& c);
int32_t restoreDefaults(TypeCall& c);
int32_t alarmInputsRead(TypeCall& c);
int32_t deviceSearch(TypeCall& c);
int32_t maintenanceRead(TypeCall& c);
int32_t commandWrite(TypeCall& c);
int32_t alarmVoiceUpload(TypeCall& c);
int32_t fileExport(TypeCall& c);
int32_t fileImport(TypeCall& c);

}  // namespace configtype::special

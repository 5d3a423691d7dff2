// Names for the fields of a device record that a change writes, so that a
// change writes only its own fields: an edit of the name made from a copy
// taken earlier must not undo a change of the password or a login handle
// written meanwhile by another thread.
//
// Stored fields are the columns of devices.db; runtime fields are written by
// the device-access layer and live in memory only. RefCount, Released and the
// status block always stay the store's.
#pragma once

#include <cstdint>

#include "KelmRecords.h"

using DeviceFields = uint32_t;

namespace DeviceField {
// Stored fields.
constexpr DeviceFields kGroup = 1u << 0;
constexpr DeviceFields kName = 1u << 1;
constexpr DeviceFields kAddress = 1u << 2;
constexpr DeviceFields kPort = 1u << 3;
constexpr DeviceFields kCloudId = 1u << 4;
constexpr DeviceFields kMac = 1u << 5;
constexpr DeviceFields kUserName = 1u << 6;
constexpr DeviceFields kPassword = 1u << 7;
constexpr DeviceFields kChannels = 1u << 8;  // analog, digital, alarm in and alarm out counts
constexpr DeviceFields kDeviceType = 1u << 9;
constexpr DeviceFields kLoginType = 1u << 10;
constexpr DeviceFields kVendor = 1u << 11;
// Runtime fields.
constexpr DeviceFields kLoginFlag = 1u << 16;
constexpr DeviceFields kLoginResult = 1u << 17;
constexpr DeviceFields kLoginHandle = 1u << 18;
constexpr DeviceFields kSubLoginHandles = 1u << 19;
constexpr DeviceFields kUpgradeHandle = 1u << 20;
constexpr DeviceFields kCapability = 1u << 21;
constexpr DeviceFields kReserved = 1u << 22;  // login mode word, import marker and the reserved text
// The version text in the status block: copied from the values' block into
// the target's own block (the block pointer stays the target's); an empty
// text, a missing block or the target's own block change nothing. Not part
// of kRuntime nor reported by changedDeviceFields: only a login writes it.
constexpr DeviceFields kVersion = 1u << 23;

constexpr DeviceFields kStored = kGroup | kName | kAddress | kPort | kCloudId | kMac | kUserName | kPassword |
                                 kChannels | kDeviceType | kLoginType | kVendor;
constexpr DeviceFields kRuntime =
    kLoginFlag | kLoginResult | kLoginHandle | kSubLoginHandles | kUpgradeHandle | kCapability | kReserved;
// A change of any of these drops and re-establishes the device's connection.
constexpr DeviceFields kConnection = kUserName | kPassword | kAddress | kCloudId | kLoginType | kPort;
}  // namespace DeviceField

// The fields in which two records differ.
DeviceFields changedDeviceFields(const Kelm_DeviceInfo& before, const Kelm_DeviceInfo& after);
// Copies the named fields from one record into another.
void applyDeviceFields(Kelm_DeviceInfo& to, const Kelm_DeviceInfo& from, DeviceFields fields);

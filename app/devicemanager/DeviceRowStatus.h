// What the added-devices table's row widgets say about a device: whether
// its password counts as strong, and the disk and record tooltips read from
// its status block (eight 12-byte disk entries at 8: presence byte, three
// spare bytes, total MB, free MB; one recording byte per channel at 104; the
// version text at 168, empty while nothing is known).
// Plain functions over copies; any thread.
#pragma once

#include <QString>
#include <optional>

#include "KelmRecords.h"

namespace DeviceRowStatus {

constexpr int kDiskOffset = 8;
constexpr int kDiskEntries = 8;
constexpr int kDiskEntryBytes = 12;
constexpr int kRecordOffset = 104;
constexpr int kMaxChannels = 64;
// Shortest password that can count as strong.
constexpr int kStrongPasswordBytes = 8;

// At least 8 bytes, only allowed characters, and not exactly one of the three
// classes (letters, punctuation, digits).
bool strongPassword(const QString& password);
QString passwordTooltip(bool strong);
QString passwordIcon(bool strong);

// Whether the block reports anything (its version text is not empty).
bool known(const OemDeviceStatusInfo& block);
// "Total Space:<sum>MB\nRemain Space:<sum>MB" over the present disks.
QString diskTooltip(const OemDeviceStatusInfo& block);
// One "Channel<n>:Recording" or "Channel<n>:unRecord" line per channel
// (at most 64), joined by line breaks.
QString recordTooltip(const OemDeviceStatusInfo& block, int channels);

}  // namespace DeviceRowStatus

// A fresh device's storage records: the record settings of each channel
// (storage present, lengths, mode and a week plan with record types), so
// the record page shows a value in every field.
//
// Pure function of the model; any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

void recordSettingDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// A channel's snapshot settings: 1 to 3 pictures before an event, the
// automatic mode and a week plan of two sections a day with their types.
void snapshotDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The timed snapshot settings of every channel (the record holds 64
// entries and the device-wide "Breviary" flag, on): channels take turns at
// the interval, timed and closed modes, each interval at least 4 seconds a
// channel of the device, and 3 to 10 sorted time points with varied
// destinations.
void snapScheduleDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Two disks of two partitions each (the second disk numbered 2 by the
// device, its second partition read-only and in error), snapshot kinds
// offered and the operations allowed.
void diskInfoDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Carries out the operation block of a disk control record (written as
// command 20005) on the disk record disks (20004): 0 sets a partition's
// kind, 1 recovers it (status normal), 2 repartitions the disk into a record
// and a picture partition that fill it (the device then needs a reboot:
// KESTO_ERR_REBOOT_NEEDED), 3 formats it (all free, no recordings). An
// operation naming a disk or partition the record does not list, or sizes
// that do not fill the disk, changes nothing and answers
// KESTO_ERR_VALUE_RANGE; KESTO_OK otherwise.
int32_t applyDiskOperation(const std::vector<uint8_t>& control, std::vector<uint8_t>& disks);

// KESTO_OK when the device takes a storage record written by a client, else
// the SDK code it answers: KESTO_ERR_VALUE_RANGE for a record length of 0.
int32_t checkStorageWrite(uint32_t command, const std::vector<uint8_t>& record);

}  // namespace devicesim::config

// A fresh device's alarm records: each names what the device offers
// (support bytes that follow its capability profile), its channel and
// output counts, and an alarm linkage block with a value in every field.
//
// Pure functions of the model; any thread.
#pragma once

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

// The video loss record of a channel.
void videoLossDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The camera masking record of a channel: the video loss record's fields
// and a sensitivity of 4.
void maskingDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The abnormal events record: every event offered, each enabled with a
// full linkage block, a lower limit of 20 % and auto reboot on.
void abnormalDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The alarm output record: the device's outputs (at most eight), each with
// a mode and an idle state.
void alarmOutDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The alarm input record: one record for the whole device holding the
// cameras' inputs (an entry per digital channel, at most 64) and the local
// input (entry 64), each enabled with a contact type and a linkage block;
// the header offers every row the device can do.
void alarmInDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The human detection record of a channel: the shared header, then an
// entry per channel (at most 64), each enabled with a wandering time, a
// sensitivity, the alarm sound and lights on and a linkage block.
void humanDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The header every per-channel alarm record with one linkage block opens
// with (offer bytes 0-5, counts at 8, 12 and 16, the enable byte at 20),
// and the block at linkageAt.
void channelAlarmDefaults(const DeviceModel& model, RecordBuilder& record, size_t linkageAt);

// The face motion record of a channel: the offer bytes and counts of the
// channel alarm records, enabled, with a linkage block at 72.
void faceMotionDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The motion alarm record of a channel: the region grid of the front block
// with a watched area, the motion linkage block, and for each channel (at
// most 64) a humanoid rule, its rule and channel abilities and an enabled
// face entry with its block; the sound list names three sounds, the custom
// voice (550) among them.
void motionDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The alarm linkage block (2,560 bytes) at the start of block: every action
// set for the first channels and outputs, delays, PTZ operations and a week
// armed on weekdays 08:00-18:00.
void linkageDefaults(const DeviceModel& model, RecordBuilder& block);

}  // namespace devicesim::config

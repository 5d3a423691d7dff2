// A fresh device's intelligent analysis records: the parking record and
// the video analysis record
// of a channel with what the channel offers (channel 1 offers every
// algorithm, channel 2 no perimeter rule), its channel and output counts, a
// linkage block with a value in every field and a valid rule of each kind.
//
// Pure functions of the model; any thread.
#pragma once

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

// The video analysis record of a channel.
void videoAnalyseDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The blur detection record of a channel: the detection header, a level
// of 3, a check frequency of 10 and a full linkage block.
void blurDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The face detection record of a channel: the detection header, an area
// in the middle of the picture and a full linkage block.
void faceDetectDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The plate detection record of a channel: the detection header, a plate
// prefix, widths of 80 to 200 and a full linkage block.
void plateDetectDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The parking record (64 entries of 144 bytes, one record for the device):
// each channel's entry on, a plate prefix, plate limits and one to three
// spaces in the picture.
void parkingDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

}  // namespace devicesim::config

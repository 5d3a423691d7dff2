// The PTZ preset and tour lists a device sends as JSON, into PtzPresetList
// and PtzTourList.
//
// Pure functions; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tessel/TesselRecords.h"

namespace tessel {

constexpr const char* kPtzPresetName = "Uart.PTZPreset";
constexpr const char* kPtzTourName = "Uart.PTZTour";
// Bytes of the reply buffer the lists are read into.
constexpr size_t kPtzReplyBufferSize = 16384;

// Fills the list the reply names ("Uart.PTZPreset" into a PtzPresetList,
// "Uart.PTZTour" into a PtzTourList; record must be at least that large).
// "Ret" 100 and 607 are accepted. 1, or -1 for anything else (the record
// keeps what was filled before a wrong member).
int32_t readPtzList(std::string_view reply, void* record, size_t recordSize);

// The points of a tour that a write may send: its count, cut to 0-20.
int32_t ptzTourPointCount(const PtzTour& tour);

}  // namespace tessel

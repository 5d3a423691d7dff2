// The bit-rate evaluation of one stream of an encode record
// (Tessel_GetCodeStreamValue, Tessel_FrameChange): where the stream's format
// and video standard sit in the record, and the answer block.
//
// Pure functions of the caller's record; any thread.
#pragma once

#include <cstdint>
#include <optional>

#include "tessel/TesselRecords.h"

namespace tessel {

// The stream format of `stream` (0 main, 1 extra) of `channel` (-1 reads
// channel 0); nullopt for a channel or stream out of range.
std::optional<SDK_VIDEO_FORMAT> streamFormat(const ENCODE_CONFIG_INFO& record, int32_t channel,
                                             int32_t stream);

// Fills block words 0-5 with the positive scaled bit rates of the format's
// resolution in ascending order (zeros after them) and returns the proposed
// rate (the one of the format's quality), or TESSEL_ERR_PARAM for a channel
// out of range or a resolution or quality outside the tables.
int32_t evaluateBitRates(const ENCODE_CONFIG_INFO& record, int32_t channel, const SDK_VIDEO_FORMAT& format,
                         int32_t* block);

}  // namespace tessel

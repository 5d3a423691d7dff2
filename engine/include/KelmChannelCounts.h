/*
 * How many channels a device record may carry, shared by the engine, which
 * refuses other counts at login and in its device store, and the program,
 * whose trees and pages build one entry per channel.
 *
 * A device has at most KELM_MAX_CHANNELS_PER_KIND analog and as many digital
 * channels, so analog + digital always fits and stays small.
 */
#ifndef KELM_CHANNEL_COUNTS_H
#define KELM_CHANNEL_COUNTS_H

#define KELM_MAX_CHANNELS_PER_KIND 256

#ifdef __cplusplus
#include "KelmRecords.h"

/* A channel count held to 0..KELM_MAX_CHANNELS_PER_KIND. */
inline int32_t Kelm_BoundedChannels(int32_t count) {
  return count < 0 ? 0 : count > KELM_MAX_CHANNELS_PER_KIND ? KELM_MAX_CHANNELS_PER_KIND : count;
}

/* Whether both channel counts of a record lie in 0..KELM_MAX_CHANNELS_PER_KIND. */
inline bool Kelm_ChannelCountsValid(const Kelm_DeviceInfo& d) {
  return d.AnalogChan == Kelm_BoundedChannels(d.AnalogChan) &&
         d.DigitalChan == Kelm_BoundedChannels(d.DigitalChan);
}

/* analog + digital, each count bounded first: a record that reached its
 * reader some other way than through the device store still gives a small
 * total. */
inline int32_t Kelm_ChannelTotal(const Kelm_DeviceInfo& d) {
  return Kelm_BoundedChannels(d.AnalogChan) + Kelm_BoundedChannels(d.DigitalChan);
}
#endif /* __cplusplus */

#endif /* KELM_CHANNEL_COUNTS_H */

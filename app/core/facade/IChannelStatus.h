// Whether a device channel is online, as the device models know it.
// Threads: GUI thread only.
#pragma once

class IChannelStatus {
 public:
  virtual ~IChannelStatus() = default;
  virtual bool isChannelOnline(int device, int channel) const = 0;
};

// What the live view's tools need to know of their page: its first engine
// window (the page index is that / 64) and, asked at the moment of use, the
// current play window with the channel it shows.
#pragma once

#include <functional>

struct LiveWindow {
  // Engine window number of the page's current play window.
  int window = 0;
  // The packed channel it shows (channel << 24 | device id), 0 for nothing.
  int packedChannel = 0;

  int device() const { return packedChannel & 0xFFFFFF; }
  int channel() const { return (packedChannel >> 24) & 0xFF; }
};

using LiveWindowSource = std::function<LiveWindow()>;

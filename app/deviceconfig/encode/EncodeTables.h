// The tables the encode pages describe a stream with: 32 resolutions (name,
// pixel count under PAL and NTSC, the extra-stream resolutions each main
// resolution allows), the nine video codecs, the 18 audio codecs, the six
// quality levels, and the proposed bit rate of a stream format from the
// bit-rate tables the configuration library evaluates with (one set of
// values for both).
//
// Names are the source texts; pages translate them in their own context.
// Pure functions; any thread.
#pragma once

#include <cstdint>

class EncodeTables {
 public:
  static constexpr int kResolutions = 32;
  static constexpr int kCodecs = 9;
  static constexpr int kAudioCodecs = 18;
  static constexpr int kQualities = 6;
  static constexpr int kCodecH264 = 7;
  static constexpr int kCodecH265 = 8;
  // "5M": its extra resolutions are the device's mask alone.
  static constexpr int kResolution5M = 18;
  static constexpr int kResolution1080P = 14;
  // Full frame rates of the two video standards.
  static constexpr int kPalFrameRate = 25;
  static constexpr int kNtscFrameRate = 30;

  // The name of resolution r ("D1", ...); null outside 0..31.
  static const char* resolutionName(int r);
  // Pixels of one frame of resolution r under the standard (ntsc: NTSC,
  // else PAL); 0 outside the table.
  static uint32_t pixels(int r, bool ntsc);
  // Bit i: resolution i may be the extra stream's while r is the main
  // stream's; 0 outside the table (and for WSVGA and NHD, which allow none).
  static uint32_t extraStreamMask(int r);
  // The extra resolutions a main resolution allows on a device whose own
  // mask for it is deviceMask: both masks, except for 5M (the device's).
  static uint32_t allowedExtraResolutions(int mainResolution, uint32_t deviceMask);
  // The first index of the largest pixel count among the bits of mask
  // (-1 for none).
  static int largestIn(uint32_t mask, bool ntsc);

  // Video codec c (0..8); index 7 is "H.265X" on a device with that
  // capability. Null outside the table.
  static const char* codecName(int c, bool h265x);
  static const char* audioCodecName(int a);
  // Quality level q (1 "Worst" .. 6 "Best"); null outside.
  static const char* qualityName(int q);

  static int fullFrameRate(bool ntsc) { return ntsc ? kNtscFrameRate : kPalFrameRate; }

  // The largest resolution and frame rate a budget of pixels per second
  // allows from resolution *r: *f the budget's frames of *r (at most the
  // full rate), *r the first index of the largest resolution within the
  // budget when that is larger; both -1 when one frame of *r is above the
  // budget (or *r is outside the table); unchanged for a budget of 0 or less.
  static void fitFrameRate(int* r, int* f, int64_t budget, bool ntsc);

  // The bit rate (Kb/s) proposed for a stream of resolution r, quality q,
  // frame rate f and I-frame interval g: the cell of the bit-rate table the
  // record's two selection bytes and the codec choose, scaled from the full
  // frame rate of the standard to f. 0 for a cell without a value and for
  // a resolution or quality outside the tables.
  static int32_t proposedBitRate(int r, int q, int f, int g, bool ntsc, bool select1, bool select2,
                                 int compression);
};

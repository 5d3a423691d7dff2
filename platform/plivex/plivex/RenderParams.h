// What a surface applies to a port's picture when it converts it for display.
#pragma once

#include <cstdint>

namespace plivex {

// Colour adjustments, each 0-128 with 64 meaning "unchanged".
struct ColorAdjust {
  static constexpr int kNeutral = 64;
  static constexpr int kMax = 128;
  int brightness = kNeutral;
  int contrast = kNeutral;
  int saturation = kNeutral;
  int hue = kNeutral;

  bool isNeutral() const {
    return brightness == kNeutral && contrast == kNeutral && saturation == kNeutral && hue == kNeutral;
  }
  bool operator==(const ColorAdjust&) const = default;
};

// Source rectangle shown instead of the whole picture (digital zoom), in
// picture pixels, right and bottom exclusive.
struct DisplayRegion {
  bool enabled = false;
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const DisplayRegion&) const = default;
};

struct RenderParams {
  ColorAdjust color;
  DisplayRegion region;
  bool renderEnabled = true;  // false: someone else draws this window (fisheye)
  bool operator==(const RenderParams&) const = default;
};

}  // namespace plivex

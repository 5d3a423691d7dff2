// A built-in 5x7 bitmap font for the picture's clock and label: digits,
// upper-case letters (lower case is drawn as upper case) and a few signs.
// Characters without a glyph are drawn as a hollow box.
#pragma once

#include <array>
#include <cstdint>

namespace synthvideo {

class BitmapFont {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;
  // Horizontal advance in font pixels, including one column of spacing.
  static constexpr int kAdvance = kGlyphWidth + 1;

  // Rows top to bottom; bit 4 of a row is the leftmost column.
  using Glyph = std::array<uint8_t, kGlyphHeight>;

  static const Glyph& glyph(char c);
};

}  // namespace synthvideo

// Pictures that cost a decoder what a camera's do: a detailed still scene
// (smooth multi-scale texture, fixed for the whole stream) under temporal
// sensor noise, with the moving square and text block of the test pattern on
// top. A flat test pattern compresses to almost nothing and decodes several
// times faster than real footage, which makes it a poor base for measuring
// the player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "synthvideo/TestPattern.h"

namespace synthvideo {

class CameraScene {
 public:
  // width and height are even; fps > 0.
  CameraScene(int width, int height, int fps, std::string label);

  void draw(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const;

  // Peak amount of the per-picture noise added to every luma sample.
  static constexpr int kLumaNoise = 6;

 private:
  void buildBackground();

  int m_width;
  int m_height;
  TestPattern m_markers;
  std::vector<uint8_t> m_lumaBackground;    // width x height
  std::vector<uint8_t> m_chromaBackground;  // (width/2 x height/2) Cb, then the same for Cr
};

}  // namespace synthvideo

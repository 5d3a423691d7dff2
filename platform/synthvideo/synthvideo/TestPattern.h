// Draws one picture of the synthetic stream into YUV 4:2:0 planes: colour
// bars scrolling sideways, a square that bounces across the picture, and a
// text block with the label, the frame number and the clock hh:mm:ss.ff
// (time since the start of the loop).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synthvideo {

struct PlaneView {
  uint8_t* data = nullptr;
  int stride = 0;
};

class TestPattern {
 public:
  // width and height are even; fps > 0.
  TestPattern(int width, int height, int fps, std::string label);

  void draw(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const;
  // The moving parts only (square and text block), over what the planes hold.
  void drawMarkers(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const;

  // The clock text of a frame, "hh:mm:ss.ff".
  static std::string clockText(int frameIndex, int fps);

 private:
  void drawBars(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const;
  void drawSquare(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const;
  void drawTextBlock(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const;
  void fillRect(int x, int yTop, int w, int h, uint8_t luma, uint8_t cb, uint8_t cr, PlaneView y, PlaneView u,
                PlaneView v) const;
  void drawText(const std::string& text, int x, int yTop, PlaneView y) const;

  int m_width;
  int m_height;
  int m_fps;
  int m_scale;  // screen pixels per font pixel
  std::string m_label;
};

}  // namespace synthvideo

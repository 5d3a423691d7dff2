// What the live-view facade reads from a preview window's decode channel:
// the picture size and the colour values. The engine's composition root
// answers from the decode-channel pool; tests answer themselves.
//
// Called on the threads of the exports.
#pragma once

class IWindowMedia {
 public:
  virtual ~IWindowMedia() = default;
  // The decoded picture size of the window's channel; false when the window
  // has no decode channel or no picture yet.
  virtual bool pictureSize(int window, int* width, int* height) = 0;
  // Whether the window has a decode channel.
  virtual bool hasChannel(int window) = 0;
  // Brightness, contrast, saturation and hue of the window as the player
  // reports them; values stays as it was where the player has none.
  virtual bool colour(int window, int values[4]) = 0;
};

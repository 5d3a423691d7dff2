// Measures on dewarped images of the synthetic fisheye room: how straight a
// coloured marker stripe comes out, and the display rectangle (in the
// device's 8192 x 8192 grid) that aims a view at a point of the room.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

#include "domeloscene/FisheyeScene.h"

namespace fisheyetest {

bool isRed(QRgb c);
bool isGreen(QRgb c);
bool isBlue(QRgb c);

// The centre line of a stripe of matching pixels within `area`: an upright
// stripe is measured row by row, a lying one column by column. Rows (columns)
// where the matching pixels are not one short run are left out.
struct StripeFit {
  int points = 0;           // rows (columns) measured
  double slope = 0;         // change across per pixel along
  double maxDeviation = 0;  // largest distance of a centre from the fitted line (pixels)
  double meanCentre = 0;    // mean position across
  double meanWidth = 0;     // mean run length
};
enum class Stripe { Upright, Lying };
StripeFit fitStripe(const QImage& image, QRect area, bool (*match)(QRgb), Stripe kind);

// The region of the camera's picture around `point` that a view with a
// horizontal field of view of `fov` degrees shows, in the 8192 x 8192 grid;
// false when the lens does not see the point.
struct GridRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
bool regionAround(const domelo::FisheyeCamera& camera, const domelo::Vec3& point, double fov, GridRect& rect);

// The middle of one of the room's markers.
domelo::Vec3 middleOf(const domelo::RoomScene& room, const char* marker);

}  // namespace fisheyetest

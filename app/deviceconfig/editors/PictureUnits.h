// Rectangles stored in units of 1/8192 of a shown picture, as the parking,
// face, plate and region dialogs keep them: a stored value v is the pixel
// offset trunc(size x v / 8192.0), a pixel offset p is (p x 8192) / size
// truncated toward zero, so a value read and saved without a move may come
// back a little smaller. A picture of no size converts nothing (0), never
// dividing by it; products are formed in 64 bits, so no stored value can
// overflow them.
#pragma once

#include <QRect>
#include <cstdint>

namespace PictureUnits {

constexpr int kScale = 8192;

int toPixels(int64_t value, int size);
int toUnits(int64_t pixels, int size);

// A stored rectangle {x, y, width, height} to its place over area, and back.
QRect toArea(const int32_t rect[4], const QRect& area);
void fromArea(const QRect& geometry, const QRect& area, int32_t rect[4]);

}  // namespace PictureUnits

#include "editors/PictureUnits.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace PictureUnits {
namespace {
int clampToInt(int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
}  // namespace

int toPixels(int64_t value, int size) {
  if (size <= 0) return 0;
  return clampToInt(int64_t(std::trunc(double(int64_t(size) * value) / double(kScale))));
}

int toUnits(int64_t pixels, int size) {
  if (size <= 0) return 0;
  return clampToInt(pixels * kScale / size);
}

QRect toArea(const int32_t rect[4], const QRect& area) {
  return QRect(area.x() + toPixels(rect[0], area.width()), area.y() + toPixels(rect[1], area.height()),
               toPixels(rect[2], area.width()), toPixels(rect[3], area.height()));
}

void fromArea(const QRect& g, const QRect& area, int32_t rect[4]) {
  rect[0] = toUnits(int64_t(g.x()) - area.x(), area.width());
  rect[1] = toUnits(int64_t(g.y()) - area.y(), area.height());
  rect[2] = toUnits(g.width(), area.width());
  rect[3] = toUnits(g.height(), area.height());
}

}  // namespace PictureUnits

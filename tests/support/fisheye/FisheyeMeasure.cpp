#include "FisheyeMeasure.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace domelo;

namespace fisheyetest {

bool isRed(QRgb c) { return qRed(c) > 140 && qGreen(c) < 90 && qBlue(c) < 90; }
bool isGreen(QRgb c) { return qGreen(c) > 120 && qRed(c) < 90 && qBlue(c) < 100; }
bool isBlue(QRgb c) { return qBlue(c) > 140 && qRed(c) < 90 && qGreen(c) < 110; }

StripeFit fitStripe(const QImage& image, QRect area, bool (*match)(QRgb), Stripe kind) {
  area = area.intersected(image.rect());
  const bool upright = kind == Stripe::Upright;
  const int alongFirst = upright ? area.top() : area.left(),
            alongLast = upright ? area.bottom() : area.right();
  const int acrossFirst = upright ? area.left() : area.top(),
            acrossLast = upright ? area.right() : area.bottom();
  // A run may have this many pixels missing inside it (blended edges).
  constexpr int kHoles = 2;
  constexpr int kWidest = 60;
  struct Run {
    double along, centre;
    int count;
  };
  std::vector<Run> runs;
  for (int a = alongFirst; a <= alongLast; ++a) {
    int count = 0, lo = 0, hi = 0;
    double sum = 0;
    for (int c = acrossFirst; c <= acrossLast; ++c) {
      const QRgb px = upright ? image.pixel(c, a) : image.pixel(a, c);
      if (!match(px)) continue;
      if (count == 0) lo = c;
      hi = c;
      ++count;
      sum += c;
    }
    if (count == 0 || hi - lo + 1 > count + kHoles || count > kWidest) continue;
    runs.push_back({double(a), sum / count, count});
  }
  // Where another line crosses, the stripe is partly covered and its centre
  // shifts: only runs of about the stripe's usual width are measured.
  std::vector<int> counts;
  for (const Run& r : runs) counts.push_back(r.count);
  std::nth_element(counts.begin(), counts.begin() + counts.size() / 2, counts.end());
  const int usual = counts.empty() ? 0 : counts[counts.size() / 2];
  constexpr int kWidthSlack = 1;
  std::vector<std::pair<double, double>> centres;  // (along, across)
  double widths = 0;
  for (const Run& r : runs) {
    if (std::abs(r.count - usual) > kWidthSlack) continue;
    centres.emplace_back(r.along, r.centre);
    widths += r.count;
  }
  StripeFit fit;
  fit.points = int(centres.size());
  if (fit.points < 2) return fit;
  double sa = 0, sc = 0, saa = 0, sac = 0;
  for (auto [a, c] : centres) {
    sa += a;
    sc += c;
    saa += a * a;
    sac += a * c;
  }
  const double n = fit.points;
  fit.slope = (n * sac - sa * sc) / (n * saa - sa * sa);
  const double offset = (sc - fit.slope * sa) / n;
  for (auto [a, c] : centres)
    fit.maxDeviation = std::max(fit.maxDeviation, std::abs(c - (fit.slope * a + offset)));
  fit.meanCentre = sc / n;
  fit.meanWidth = widths / n;
  return fit;
}

bool regionAround(const FisheyeCamera& camera, const Vec3& point, double fov, GridRect& rect) {
  double px, py;
  if (!projectToPicture(camera, point, px, py)) return false;
  const LensCircle circle = camera.circle();
  const double half = radians(fov) / circle.halfFov * circle.radius / 2;
  auto grid = [](double v, int size) { return int32_t(std::lround(std::clamp(v / size, 0.0, 1.0) * 8192)); };
  rect = {grid(px - half, camera.width), grid(py - half, camera.height), grid(px + half, camera.width),
          grid(py + half, camera.height)};
  return true;
}

Vec3 middleOf(const RoomScene& room, const char* marker) {
  const RoomScene::Marker* m = room.marker(marker);
  return (m->from + m->to) * 0.5;
}

}  // namespace fisheyetest

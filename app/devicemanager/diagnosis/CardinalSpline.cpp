/*
 * Turns a flat list of coordinates into curve points by cubic Hermite interpolation between
 * neighbouring points.
 */
#include "CardinalSpline.h"

QVector<QPointF> cardinalSpline(const QVector<double>& flat, double tension, int segments) {
  QVector<QPointF> out;
  if (flat.size() < 4 || segments < 1) return out;
  // The first and the last point doubled, so the ends have neighbours.
  QVector<double> q;
  q.reserve(flat.size() + 4);
  q << flat[0] << flat[1];
  q += flat;
  q << flat[flat.size() - 2] << flat[flat.size() - 1];
  const int n = int(q.size());
  // Three points give n = 10 and two spans; with 4 segments that is 2 * 5 = 10 points. An inner
  // point appears twice, ending one span and opening the next.
  out.reserve((n / 2 - 3) * (segments + 1));
  for (int i = 2; i < n - 4; i += 2) {
    const double t1x = (q[i + 2] - q[i - 2]) * tension;
    const double t1y = (q[i + 3] - q[i - 1]) * tension;
    const double t2x = (q[i + 4] - q[i]) * tension;
    const double t2y = (q[i + 5] - q[i + 1]) * tension;
    for (int k = 0; k <= segments; ++k) {
      const double s = double(k) / segments;
      const double s2 = s * s, s3 = s2 * s;
      // Hermite weights: at s = 0 only c1 is 1 and at s = 1 only c2 is, so the curve passes
      // through the given points.
      const double c1 = 2 * s3 - 3 * s2 + 1;
      const double c2 = -2 * s3 + 3 * s2;
      const double c3 = s3 - 2 * s2 + s;
      const double c4 = s3 - s2;
      out.append(QPointF(c1 * q[i] + c2 * q[i + 2] + c3 * t1x + c4 * t2x,
                         c1 * q[i + 1] + c2 * q[i + 3] + c3 * t1y + c4 * t2y));
    }
  }
  return out;
}

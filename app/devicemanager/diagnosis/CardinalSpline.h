// A cardinal spline through a polyline, for the traffic curves.
#pragma once

#include <QPointF>
#include <QVector>

// Points of the curve through the points of flat (x0, y0, x1, y1, ...):
// segments + 1 points per pair of neighbours (both ends included), with
// tangents of the given tension; the end points count as their own
// neighbours. Fewer than two points give none.
QVector<QPointF> cardinalSpline(const QVector<double>& flat, double tension, int segments);

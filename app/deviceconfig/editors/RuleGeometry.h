// The geometry of the rule drawing labels, as plain functions: picture
// coordinates (1/8192 of the displayed picture in each axis) to label pixels
// and back, the direction arrow across a segment, the point-to-segment
// distance of the line hit test, the area in which a dragged vertex is
// accepted, the clamping of pointer positions and the default regular
// polygons of the rule dialogs.
#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QVector>
#include <cstdint>

namespace RuleGeometry {

constexpr int kPictureScale = 8192;
constexpr int kMaxVertices = 8;
// The labels are 800 x 450 in every dialog; pointer positions beyond that
// are pulled back 4 pixels inside.
constexpr int kLabelWidth = 800;
constexpr int kLabelHeight = 450;
constexpr int kPointerInset = 4;
// A vertex is accepted where p + (12, 48) lies in the owner's geometry
// rectangle: the label's offsets inside its dialog, kept as they are.
constexpr int kDragAreaDx = 12;
constexpr int kDragAreaDy = 48;
// Default polygons: radius in pixels and the factors they are stored with
// (not 8192 / size: the dialogs store label pixels times 10 and 15).
constexpr int kPolygonRadius = 150;
constexpr int kPolygonScaleX = 10;
constexpr int kPolygonScaleY = 15;

// Pixel to picture value: pixel x 8192 / extent, truncated toward zero and
// held to the 16-bit range the records store; 0 for an empty extent.
int16_t toPicture(double pixel, int extent);
// Picture value to pixel, keeping the fraction (lines).
double lineFromPicture(int value, int extent);
// Picture value to pixel, truncated to a whole pixel (polygons).
double polygonFromPicture(int value, int extent);

// A vertex count read from a record, held to 0..8: the records and the
// labels have room for 8.
int clampVertexCount(int64_t count);

struct Arrow {
  QPointF tip, barbA, barbB, tail;
};
// The 30-pixel arrow across the middle of P-Q, pointing to the right-hand
// side of travel from P to Q on the screen (y down); its head is 10 pixels
// long and 20 wide.
Arrow computeArrow(QPointF from, QPointF to);

// Whole pixels from p to the segment a-b (the nearer end when the foot of
// the perpendicular lies outside it).
int distanceToSegment(QPointF p, QPointF a, QPointF b);

// Whether p (label pixels) may hold a vertex, given the geometry rectangle
// the owner passed.
bool isInDragArea(QPointF p, const QRect& geometry);

// A pointer position beyond the label pulled back inside.
QPointF clampPointer(QPointF p);

// The odd-even test of p against the first count vertices.
bool insidePolygon(QPointF p, const QPointF* vertices, int count);

// The regular polygon of n sides (3..8) the rule dialogs offer, as stored
// values: vertex i at the angle (360 / n x i + start) degrees (with 3.14 for
// pi) around the label's centre, start = startBase - ((n - 2) x 180 / n) / 2
// in whole degrees; empty outside 3..8.
QVector<QPoint> regularPolygon(int n, int startBase, QSize label);

}  // namespace RuleGeometry

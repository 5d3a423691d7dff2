// Picture-unit arithmetic of the live windows: the displayed picture spans
// 0..kPictureUnits in both axes whatever its pixel size. Digital zoom turns a
// selection on a surface into a source rectangle (inside the current zoom
// when one is on); a motion-region outline maps back onto the surface; the
// motion-detection record of a channel gives the outline of its set cells.
// Plain functions: any thread.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <optional>

namespace PictureRegion {

constexpr int kPictureUnits = 8192;

// A source rectangle as (left, top, right, bottom) in picture units.
struct Span {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool isValid() const { return width() > 0 && height() > 0; }
  bool operator==(const Span& other) const = default;
};

// The whole picture.
constexpr Span kWholePicture{0, 0, kPictureUnits, kPictureUnits};

// The source rectangle of a selection from p1 to p2 on a surface of the
// given size, inside the current zoom when it has width and height; the whole
// picture when the selection is empty. Nothing for a surface without width
// or height (there is no picture to select in).
std::optional<Span> zoomSelection(QPoint p1, QPoint p2, QSize surface, const Span& currentZoom);

// An outline {left, top, width, height} in picture units onto a surface of
// the given size, as the pixel rectangle to draw.
QRect outlineOnSurface(const QRect& pictureRect, QSize surface);

// The motion-detection record of a live channel (configuration request 500 +
// page index).
namespace MotionRecord {
constexpr int kSize = 255584;
constexpr int kNoOutlineOffset = 8;
constexpr int kRowsOffset = 24;
constexpr int kColumnsOffset = 28;
constexpr int kMasksOffset = 40;
constexpr int kEnableOffset = 2732;
constexpr int kEnableStride = 1056;
// A row mask holds one bit per column.
constexpr int kMaxColumns = 32;
}  // namespace MotionRecord

// The outline {left, top, width, height} of a channel's motion cells in
// picture units: the first set cell (rows in order, columns in order within
// a row) gives the corner, the set cells of its row the width, those of its
// column the height. An empty rectangle when the record shows no outline:
// detection off or the channel disabled (whatever its grid holds), or no set
// cell. Nothing when the record is not one: not exactly its size, a negative
// channel or one whose enable byte lies outside the record, a grid without
// rows or columns, more columns than a mask has bits, or row masks outside
// the record.
std::optional<QRect> motionOutline(const QByteArray& record, int channel);

}  // namespace PictureRegion

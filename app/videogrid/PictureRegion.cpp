#include "PictureRegion.h"

#include <cstring>

namespace PictureRegion {

std::optional<Span> zoomSelection(QPoint p1, QPoint p2, QSize surface, const Span& currentZoom) {
  const int64_t sw = surface.width();
  const int64_t sh = surface.height();
  if (sw <= 0 || sh <= 0) return std::nullopt;
  const int64_t left = qMin(p1.x(), p2.x());
  const int64_t right = qMax(p1.x(), p2.x());
  const int64_t top = qMin(p1.y(), p2.y());
  const int64_t bottom = qMax(p1.y(), p2.y());
  Span out;
  if (currentZoom.isValid()) {
    // Nested zoom: the selection is inside the picture already shown.
    const int64_t zw = currentZoom.width();
    const int64_t zh = currentZoom.height();
    out.left = int(currentZoom.left + left * zw / sw);
    out.right = int(out.left + zw * (right - left) / sw);
    out.top = int(currentZoom.top + top * zh / sh);
    out.bottom = int(out.top + zh * (bottom - top) / sh);
  } else {
    out.left = int(left * kPictureUnits / sw);
    out.right = int(right * kPictureUnits / sw);
    out.top = int(top * kPictureUnits / sh);
    out.bottom = int(bottom * kPictureUnits / sh);
  }
  if (out.left >= out.right || out.top >= out.bottom) return kWholePicture;
  return out;
}

QRect outlineOnSurface(const QRect& pictureRect, QSize surface) {
  const double w = surface.width();
  const double h = surface.height();
  const int x1 = int(w * pictureRect.x() / kPictureUnits);
  const int y1 = int(h * pictureRect.y() / kPictureUnits);
  const int x2 = int(w * (pictureRect.x() + pictureRect.width()) / kPictureUnits);
  const int y2 = int(h * (pictureRect.y() + pictureRect.height()) / kPictureUnits);
  return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

namespace {

int32_t wordAt(const QByteArray& record, qsizetype offset) {
  int32_t value = 0;
  std::memcpy(&value, record.constData() + offset, sizeof value);
  return value;
}

}  // namespace

std::optional<QRect> motionOutline(const QByteArray& record, int channel) {
  using namespace MotionRecord;
  if (record.size() != kSize || channel < 0) return std::nullopt;
  const qint64 enableAt = qint64(kEnableOffset) + qint64(channel) * kEnableStride;
  if (enableAt >= kSize) return std::nullopt;
  // Detection off or the channel disabled: the record's answer is "no
  // outline", read before the grid, which then means nothing.
  if (record.at(kNoOutlineOffset) != 0 || record.at(enableAt) == 0) return QRect();
  const int rows = wordAt(record, kRowsOffset);
  const int columns = wordAt(record, kColumnsOffset);
  if (rows <= 0 || columns <= 0 || columns > kMaxColumns) return std::nullopt;
  // Every row mask must lie inside the record.
  if (qint64(kMasksOffset) + qint64(rows) * 4 > kSize) return std::nullopt;

  const int cellHeight = kPictureUnits / rows;
  const int cellWidth = kPictureUnits / columns;
  const auto height = [&](int r) {
    return r == rows - 1 ? kPictureUnits - (rows - 1) * cellHeight : cellHeight;
  };
  const auto width = [&](int c) {
    return c == columns - 1 ? kPictureUnits - (columns - 1) * cellWidth : cellWidth;
  };
  const auto set = [&](int r, int c) { return (uint32_t(wordAt(record, kMasksOffset + r * 4)) >> c) & 1u; };

  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (!set(r, c)) continue;
      int w = 0;
      for (int k = 0; k < columns; ++k) w += set(r, k) ? width(k) : 0;
      int h = 0;
      for (int k = 0; k < rows; ++k) h += set(k, c) ? height(k) : 0;
      return QRect(c * cellWidth, r * cellHeight, w, h);
    }
  }
  return QRect();
}

}  // namespace PictureRegion

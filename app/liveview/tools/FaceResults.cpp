/*
 * Checks a face result set and derives from it the attribute picture's path and a cropped image.
 * crop repeats the size check itself, so it does not depend on validSet having run.
 */
#include "FaceResults.h"

#include <algorithm>
#include <cstring>

#include "widgets/WidgetEnvironment.h"

namespace FaceResults {

bool validSet(int count, const QVector<Kelm_AIFaceInfo_CV_Face>& faces, const QByteArray& picture, int width,
              int height) {
  if (count < 1 || count > kMaxShownFaces || faces.size() < count) return false;
  if (width <= 0 || height <= 0 || width > kMaxPictureWidth || height > kMaxPictureHeight) return false;
  // The cast widens the product before it is compared with the byte count.
  return picture.size() == qsizetype(width) * height * 3;
}

QString attributePicture(const Kelm_AIFaceInfo_CV_Face& face) {
  // Zero and negative values count as not set; a male face with just a hat gives 1001.png.
  const auto bit = [](int32_t value) { return value > 0 ? QLatin1Char('1') : QLatin1Char('0'); };
  return WidgetEnvironment::current().applicationFolder() + QStringLiteral("/face/") +
         bit(face.CV_Attribute_male) + bit(face.CV_Attribute_glasses) + bit(face.CV_Attribute_smiling) +
         bit(face.CV_Attribute_hat) + QStringLiteral(".png");
}

QImage crop(const QByteArray& picture, int width, int height, const Kelm_AIFaceInfo_CV_Face& face) {
  if (width <= 0 || height <= 0 || picture.size() < qsizetype(width) * height * 3) return {};
  const int left = std::clamp(face.CV_Rect_left, 0, width);
  const int top = std::clamp(face.CV_Rect_top, 0, height);
  // Using left as the lower bound turns an inverted rectangle into width 0 instead of a negative
  // one. With a picture 100 wide, left -10 and right 53 become 0 and 53, and the width is cut to
  // 52.
  const int right = std::clamp(face.CV_Rect_right, left, width);
  const int bottom = std::clamp(face.CV_Rect_bottom, top, height);
  const int w = (right - left) / 4 * 4;
  const int h = bottom - top;
  if (w <= 0 || h <= 0) return {};
  QImage face24(w, h, QImage::Format_RGB888);
  for (int row = 0; row < h; ++row) {
    const auto* source =
        reinterpret_cast<const uchar*>(picture.constData()) + (qsizetype(top + row) * width + left) * 3;
    uchar* target = face24.scanLine(row);
    for (int x = 0; x < w; ++x) {
      // Swaps blue and red, as the source is BGR and the image RGB.
      target[3 * x] = source[3 * x + 2];
      target[3 * x + 1] = source[3 * x + 1];
      target[3 * x + 2] = source[3 * x];
    }
  }
  return face24;
}

QString cropFile(const QString& folder, int index) {
  return folder + QStringLiteral("/face_image_%1.png").arg(index);
}

}  // namespace FaceResults

// What the face panels read of a face-detection result: the attribute
// picture of a face, the crop of a face out of its picture, and the checks
// of a result set. Pictures are 3 bytes per pixel (blue, green, red), rows of
// exactly width * 3 bytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

#include "FacadeTypes.h"

namespace FaceResults {

// A set lists 1 to 29 faces.
constexpr int kMaxShownFaces = 29;
// The largest picture a result may carry.
constexpr int kMaxPictureWidth = 4096;
constexpr int kMaxPictureHeight = 2048;

// Whether a set's count, records and picture fit together: a count in
// 1..29 with as many records, and a picture of width * height * 3 bytes
// within the largest picture.
bool validSet(int count, const QVector<Kelm_AIFaceInfo_CV_Face>& faces, const QByteArray& picture, int width,
              int height);
// "<male><glasses><smiling><hat>.png" in the program's "face" folder.
QString attributePicture(const Kelm_AIFaceInfo_CV_Face& face);
// The face's rectangle clipped to the picture, its width cut to a multiple of
// 4, as an RGB picture; null when nothing of it is inside.
QImage crop(const QByteArray& picture, int width, int height, const Kelm_AIFaceInfo_CV_Face& face);
// "<folder>/face_image_<index>.png".
QString cropFile(const QString& folder, int index);

}  // namespace FaceResults

// Plain rules of the record panels that need no widget: the size and
// duration texts of a row, the picture numbers of a search, the progress
// image of a by-time download, record times and the local path limit.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace RecordTexts {

// Record types 0-6 are record files, 7-14 pictures; anything else shows as 0.
constexpr int kFirstPictureType = 7;
constexpr int kLastRecordType = 14;
// The images of a by-time download in progress: TimeDownload1..16.png.
constexpr int kProgressImages = 16;
// Local record paths go into a 108-byte zero-terminated field.
constexpr int kMaxLocalPathBytes = 107;

// "%0.1fGB" above 1048576 KB, "%0.1fMB" above 1024 KB, "<n>KB" otherwise,
// empty for 0.
QString sizeText(int64_t kiloBytes);
// "1Hours2Minutes", "59Minutes", "59Seconds"; whole hours leave the minutes out.
QString durationText(int64_t seconds);
// The type index of the type-name table: types outside 0..14 read as 0.
int typeIndex(int type);
// The picture number of a record type item: n + 7, and 6 gives 14.
int pictureType(int recordType);
// The by-time progress image (1..16) of a position in per mille: full and
// chosen are the record's and the requested span in seconds. A record of no
// span shows the last image.
int timeDownloadImage(int64_t fullSpan, int64_t chosenSpan, int position);
// A record time (seconds since 1970, 64-bit) as a local date-time.
QDateTime recordTime(int64_t seconds);
// Whether a local path fits the record's file-name field.
bool fitsLocalPath(const QString& path);

}  // namespace RecordTexts

#include "RecordTexts.h"

#include <QCoreApplication>

namespace RecordTexts {

namespace {

constexpr int64_t kKiloPerMega = 1024;
constexpr int64_t kKiloPerGiga = 1048576;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;
// Paths of 109 characters or more never fit, whatever their encoding.
constexpr int kMaxLocalPathChars = 108;

QString tr(const char* text) { return QCoreApplication::translate("CPlaybackRecordList", text); }

QString piece(int64_t number, const char* word) { return QStringLiteral("%1%2").arg(number).arg(tr(word)); }

}  // namespace

QString sizeText(int64_t kiloBytes) {
  if (kiloBytes > kKiloPerGiga) return QString::asprintf("%0.1fGB", double(kiloBytes) / double(kKiloPerGiga));
  if (kiloBytes > kKiloPerMega) return QString::asprintf("%0.1fMB", double(kiloBytes) / double(kKiloPerMega));
  if (kiloBytes != 0) return QStringLiteral("%1KB").arg(kiloBytes);
  return {};
}

QString durationText(int64_t seconds) {
  if (seconds >= kSecondsPerHour) {
    QString text = piece(seconds / kSecondsPerHour, "Hours");
    const int64_t minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    if (minutes != 0) text += piece(minutes, "Minutes");
    return text;
  }
  if (seconds >= kSecondsPerMinute) return piece(seconds / kSecondsPerMinute, "Minutes");
  return piece(seconds, "Seconds");
}

int typeIndex(int type) { return type < 0 || type > kLastRecordType ? 0 : type; }

int pictureType(int recordType) {
  constexpr int kAnalyse = 6;
  constexpr int kAnalysePicture = 14;
  return recordType == kAnalyse ? kAnalysePicture : recordType + kFirstPictureType;
}

int timeDownloadImage(int64_t fullSpan, int64_t chosenSpan, int position) {
  if (fullSpan <= 0) return kProgressImages;
  const int64_t s = chosenSpan * 1000 / fullSpan;
  for (int i = 0; i < kProgressImages; ++i) {
    if (s * i / kProgressImages <= position && position <= s * (i + 1) / kProgressImages) return i + 1;
  }
  return kProgressImages;
}

QDateTime recordTime(int64_t seconds) { return QDateTime::fromSecsSinceEpoch(seconds); }

bool fitsLocalPath(const QString& path) {
  return path.size() < kMaxLocalPathChars && path.toLocal8Bit().size() <= kMaxLocalPathBytes;
}

}  // namespace RecordTexts

#include "system/VersionRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <algorithm>
#include <memory>

#include "binding/RecordBytes.h"
#include "qrcode/CQREncoder.h"

namespace VersionRecord {
namespace {

constexpr int kModulePixels = 5;
constexpr int kLeadingMargin = 5;   // pixels left and above the symbol
constexpr int kTrailingMargin = 6;  // pixels right and below it
constexpr int kEccLevelM = 1;
constexpr int kSmallestVersion = 0;
constexpr int kMaskByPenalty = -1;

QByteArray fieldBytes(const char* record, int size, int offset, int end) {
  end = std::min(end, size);
  if (!record || offset < 0 || offset >= end) return {};
  const char* first = record + offset;
  const char* last = std::find(first, record + end, '\0');
  return QByteArray(first, int(last - first));
}

int32_t word(const char* record, int size, int offset) {
  return int32_t(RecordBytes::readInt(record, size, offset, 4, true));
}

QDate buildDate(const char* record, int size) {
  return QDate(word(record, size, kBuildDate), word(record, size, kBuildDate + 4),
               word(record, size, kBuildDate + 8));
}

}  // namespace

QString latin1Text(const char* record, int size, int offset, int end) {
  return QString::fromLatin1(fieldBytes(record, size, offset, end));
}

QString localText(const char* record, int size, int offset, int end) {
  return QString::fromUtf8(fieldBytes(record, size, offset, end));
}

int runningMinutes(int32_t seconds) { return seconds / 60; }

QString tutkVersionText(uint32_t word) {
  const QString hex = QString::number(word, 16);
  auto part = [&hex](int fromRight, int length) {
    const int at = int(hex.size()) - fromRight - length;
    const int start = std::max(at, 0);
    const int count = at + length - start;
    if (count <= 0) return 0;
    bool ok = false;
    const int value = hex.mid(start, count).toInt(&ok, 10);
    return ok ? value : 0;
  };
  // Part 1 takes what is left before the last six digits: two digits of
  // eight, one of seven.
  const int firstLength = std::clamp(int(hex.size()) - 6, 0, 2);
  return QStringLiteral("V%1.%2.%3.%4")
      .arg(part(6, firstLength))
      .arg(part(4, 2))
      .arg(part(2, 2))
      .arg(part(0, 2));
}

const char* natStateText(int32_t state) {
  static const char* const kTexts[] = {
      QT_TRANSLATE_NOOP("CSystemVersion", "Disabled"), QT_TRANSLATE_NOOP("CSystemVersion", "Detecting DNS"),
      QT_TRANSLATE_NOOP("CSystemVersion", "Connecting"), QT_TRANSLATE_NOOP("CSystemVersion", "Connected")};
  return state >= 0 && state < int32_t(std::size(kTexts)) ? kTexts[state] : nullptr;
}

QString buildTimeText(const char* record, int size) {
  const QTime time(word(record, size, kBuildTime), word(record, size, kBuildTime + 4),
                   word(record, size, kBuildTime + 8));
  const QDateTime at(buildDate(record, size), time);
  return at.date().isValid() && time.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                               : QString();
}

QString buildDateText(const char* record, int size) {
  const QDate date = buildDate(record, size);
  return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString cloudIdText(const char* record, int size, const QString& fromDeviceList) {
  const bool own = !fieldBytes(record, size, kSecondId, kLibraryPart).isEmpty() &&
                   RecordBytes::readInt(record, size, kCloudIdPresent, 1, false) != 0;
  return own ? localText(record, size, kCloudId, kSecondId) : fromDeviceList;
}

QImage qrPicture(const QString& text, int* modules) {
  if (modules) *modules = 0;
  const QByteArray bytes = text.toLatin1();
  if (bytes.isEmpty()) return {};
  // About 50 KB of fixed buffers: on the heap, not the GUI thread's stack.
  auto encoder = std::make_unique<CQREncoder>();
  if (!encoder->encodeData(kEccLevelM, kSmallestVersion, true, kMaskByPenalty, bytes.constData(),
                           int(bytes.size())))
    return {};
  const int n = encoder->symbolSize();
  if (modules) *modules = n;
  const int side = kModulePixels * n + kLeadingMargin + kTrailingMargin;
  QImage picture(side, side, QImage::Format_RGB888);
  picture.fill(Qt::white);
  for (int y = kLeadingMargin; y < kLeadingMargin + kModulePixels * n; ++y) {
    for (int x = kLeadingMargin; x < kLeadingMargin + kModulePixels * n; ++x) {
      if (encoder->isDark(x / kModulePixels - 1, y / kModulePixels - 1)) picture.setPixel(x, y, 0xff000000);
    }
  }
  return picture;
}

}  // namespace VersionRecord

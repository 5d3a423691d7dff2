#include "system/OutputModeRecord.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "binding/RecordBytes.h"
#include "editors/OverlayTextWidget.h"

namespace OutputModeRecord {
namespace {

constexpr int kInkBelow = 200;
constexpr int kBandHeight = 24;
constexpr int kBitmapPixelSize = 16;

int32_t word(const char* record, int size, int at) {
  return int32_t(RecordBytes::readInt(record, size, at, 4, true));
}

}  // namespace

int overlayAt(int channel) { return kOverlays + channel * kOverlayBytes; }
int osdAt(int channel) { return kOsdBlocks + channel * kOsdBlockBytes; }
int nameAt(int channel) { return kNames + channel * kNameBytes; }

int toPixels(int32_t value, int extent) {
  if (extent <= 0) return 0;
  return int(double(extent) * double(value) / double(kScale));
}

int32_t toRecord(int pixels, int extent) {
  if (extent <= 0) return 0;
  return int32_t(int64_t(pixels) * kScale / extent);
}

QString timeText(const char* record, int size) {
  const int year = word(record, size, kDate), month = word(record, size, kDate + 4),
            day = word(record, size, kDate + 8);
  const int hour = word(record, size, kTime), minute = word(record, size, kTime + 4),
            second = word(record, size, kTime + 8);
  static const char* const kSeparators[] = {".", "-", "/"};
  const int s = word(record, size, kDateSeparator);
  const QString sep = s >= 0 && s < 3 ? QString::fromLatin1(kSeparators[s]) : QString();
  // Joined piece by piece: a number next to a placeholder would read as one.
  auto joined = [&sep](int a, int b, int c) {
    return QString::number(a) + sep + QString::number(b) + sep + QString::number(c);
  };
  QString date;
  switch (word(record, size, kDateOrder)) {
    case 0: date = joined(year, month, day); break;
    case 1: date = joined(month, day, year); break;
    case 2: date = joined(day, month, year); break;
    default: break;
  }
  QString time;
  switch (word(record, size, kTimeFormat)) {
    case 0: time = QStringLiteral("%1:%2:%3").arg(hour).arg(minute).arg(second); break;
    case 1:
      time = QStringLiteral("%1:%2:%3 %4")
                 .arg(hour > 12 ? hour - 12 : hour)
                 .arg(minute)
                 .arg(second)
                 .arg(hour > 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
      break;
    default: break;
  }
  return date + QLatin1Char(' ') + time;
}

QStringList resolutions(const char* record, int size) {
  const int count = std::clamp(word(record, size, kResolutionCount), 0, kResolutionRoom);
  QStringList entries;
  for (int i = 0; i < count; ++i)
    entries << RecordBytes::readText(record, size, kResolutions + i * kResolutionBytes, kResolutionBytes);
  return entries;
}

int currentResolution(const char* record, int size, const QStringList& entries) {
  const QString current = QStringLiteral("%1*%2")
                              .arg(word(record, size, kResolutionFirst))
                              .arg(word(record, size, kResolutionSecond));
  int chosen = 0;
  for (int i = 0; i < entries.size(); ++i)
    if (!entries[i].isEmpty() && current.startsWith(entries[i])) chosen = i;
  return chosen;
}

void parseResolution(const QString& text, int32_t* first, int32_t* second) {
  const qsizetype star = text.indexOf(QLatin1Char('*'));
  const QString a = star < 0 ? text : text.left(star);
  const QString b = star < 0 ? QString() : text.mid(star + 1);
  if (first) *first = a.toInt();
  if (second) *second = b.toInt();
}

int bitmapWidth(const QString& text, const QFont& font) {
  return (QFontMetrics(font).horizontalAdvance(text) + 7) / 8 * 8;
}

QFont bitmapFont() {
  QFont font = OverlayTextWidget::overlayFont(12);
  font.setPixelSize(kBitmapPixelSize);
  return font;
}

QByteArray renderBitmap(const QStringList& lines, const QFont& font, int height, int* width) {
  QImage image(kBitmapWidthRoom, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  int used = 0;
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int j = 0; j < lines.size() && (j + 1) * kBandHeight <= height; ++j) {
      const int w = std::min(bitmapWidth(lines[j], font), kBitmapWidthRoom);
      painter.drawText(QRect(0, kBandHeight * j, w, kBandHeight), Qt::AlignLeft | Qt::AlignTop, lines[j]);
      used = std::max(used, w);
    }
  }
  if (width) *width = used;
  const int rowBytes = used / 8;
  QByteArray bits(rowBytes * height, '\0');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < used; ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) < kInkBelow && qGreen(p) < kInkBelow && qBlue(p) < kInkBelow)
        bits[y * rowBytes + x / 8] = char(uchar(bits[y * rowBytes + x / 8]) | (0x80 >> (x % 8)));
    }
  }
  return bits;
}

}  // namespace OutputModeRecord

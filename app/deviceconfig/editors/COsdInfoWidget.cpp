/*
 * Paints the first m_lineCount lines of its copied block one below the other. setArea must fill
 * m_block before it looks for the longest line, because line() decodes from that copy.
 */
#include "editors/COsdInfoWidget.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "binding/RecordBytes.h"

COsdInfoWidget::COsdInfoWidget(QWidget* parent) : OverlayTextWidget(parent, kPointSize) {}

QString COsdInfoWidget::line(int i) const {
  if (i < 0 || i >= kLines) return {};
  // The last line, 11, starts at 28 + 11 x 64 = 732 and ends at 796, exactly the end of the block.
  return RecordBytes::readText(m_block.data(), kBlockBytes, kFirstLine + i * kLineBytes, kLineBytes);
}

void COsdInfoWidget::setArea(int x, int y, int w, int h, int lineCount, const char* osdBlock) {
  // A null block keeps the lines already held; any other pointer must have the full 796 bytes
  // behind it.
  if (osdBlock) std::memcpy(m_block.data(), osdBlock, m_block.size());
  m_lineCount = std::clamp(lineCount, 0, kLines);
  int longest = -1;
  qsizetype longestBytes = 0;
  for (int i = 0; i < m_lineCount; ++i) {
    // Length is counted in UTF-8 bytes: three ideographs (9 bytes) beat eight Latin letters.
    const qsizetype bytes = line(i).toUtf8().size();
    if (bytes > longestBytes) {
      longest = i;
      longestBytes = bytes;
    }
  }
  if (longest >= 0) setLabelText(line(longest));
  takeArea(x, y, w, h);
}

void COsdInfoWidget::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  const QFont font = overlayFont(kPointSize);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetrics metrics(font);
  for (int i = 0; i < m_lineCount; ++i) {
    const QString text = line(i);
    // Rounds the width up to a multiple of 8: 41 becomes 48, while 40 stays 40.
    const int width = (metrics.horizontalAdvance(text) + 7) / 8 * 8;
    painter.drawText(QRect(0, kLineHeight * i, width, kLineHeight), Qt::AlignLeft | Qt::AlignTop, text);
  }
}

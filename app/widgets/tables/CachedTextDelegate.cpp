/*
 * Splits painting a cell in two: the style draws everything but the text, then the text is drawn
 * from prepared static lines. paint() builds a key from the text, the place's size, the font and
 * the options, and layoutOf() returns the kept lines for it or makes them. Line positions are
 * relative to the place's corner, so cells of equal size and content share one layout wherever
 * they stand. Colours are left out of the key because the pen is set at paint time.
 */
#include "widgets/tables/CachedTextDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace {

QStaticText staticLine(const QString& text, const QFont& font) {
  QStaticText line(text);
  line.setTextFormat(Qt::PlainText);
  line.setPerformanceHint(QStaticText::AggressiveCaching);
  // Prepared with the cell's font, because size() would otherwise measure in the default one.
  line.prepare(QTransform(), font);
  return line;
}

}  // namespace

CachedTextDelegate::CachedTextDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// The reference points into the cache and may dangle after the next insert evicts its entry, so
// use it before asking for another layout.
const CachedTextDelegate::Lines& CachedTextDelegate::layoutOf(const Key& key) const {
  if (const Lines* kept = m_layouts.object(key)) return *kept;
  const qreal width = key.place.width(), height = key.place.height();
  const Qt::Alignment align(key.alignment);
  auto* out = new Lines;
  ++m_made;
  // Most cells: one line that fits, shaped once.
  if (!key.text.contains(QLatin1Char('\n')) && !key.text.contains(QChar::LineSeparator)) {
    QStaticText line = staticLine(key.text, key.font);
    const QSizeF size = line.size();
    // Only the width decides: a single line taller than the place stays at y 0 and is clipped by
    // paint(). A line that is too wide goes on to the wrapping or eliding below.
    if (size.width() <= width) {
      qreal x = 0, y = 0;
      // A text 60 wide in a place of 100 starts at 20 when centred and at 40 when right-aligned.
      if (align & Qt::AlignHCenter) x = (width - size.width()) / 2;
      if (align & Qt::AlignRight) x = width - size.width();
      if (size.height() < height) {
        if (align & Qt::AlignVCenter) y = (height - size.height()) / 2;
        if (align & Qt::AlignBottom) y = height - size.height();
      }
      out->lines.emplace_back(QPointF(x, y), std::move(line));
      m_layouts.insert(key, out);  // owned by the cache from here on
      return *out;
    }
  }
  QTextOption option;
  option.setWrapMode(key.wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
  QString text = key.text;
  // QTextLayout breaks lines at the separator character, not at a newline. The swap is one
  // character for one, so positions stay valid.
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(text, key.font);
  layout.setTextOption(option);
  struct Span {
    int start, length;
  };
  std::vector<Span> spans;
  qreal used = 0;
  const qreal lineHeight = QFontMetricsF(key.font).height();
  bool left = false;  // text past the lines that fit
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // As many whole lines as the place holds, always the first.
    if (!spans.empty() && used + lineHeight > height) {
      // With a height of 40 and lines of 16, two lines use 32; a third would need 48, so the loop
      // stops and the second gets elided.
      left = true;
      break;
    }
    spans.push_back({line.textStart(), line.textLength()});
    used += lineHeight;
  }
  layout.endLayout();

  const QFontMetricsF metrics(key.font);
  qreal y = 0;
  if (used < height) {
    if (align & Qt::AlignVCenter) y = (height - used) / 2;
    if (align & Qt::AlignBottom) y = height - used;
  }
  for (size_t i = 0; i < spans.size(); ++i) {
    const bool last = i + 1 == spans.size();
    // The last line takes all the remaining text, not just its own span, so that eliding has
    // something to cut and shows the ellipsis.
    QString lineText = text.mid(spans[i].start, last ? -1 : spans[i].length);
    // Trailing spaces and separators of a wrapped line take no room.
    while (!lineText.isEmpty() && (lineText.back().isSpace() || lineText.back() == QChar::LineSeparator))
      lineText.chop(1);
    if (last && (left || metrics.horizontalAdvance(lineText) > width)) {
      // Later lines are joined with spaces, since the elided result must stay on one line.
      lineText.replace(QChar::LineSeparator, QLatin1Char(' '));
      lineText = metrics.elidedText(lineText, Qt::TextElideMode(key.elide), width);
    } else if (last) {
      lineText = lineText.section(QChar::LineSeparator, 0, 0);
    }
    const qreal advance = metrics.horizontalAdvance(lineText);
    qreal x = 0;
    if (align & Qt::AlignHCenter) x = (width - advance) / 2;
    if (align & Qt::AlignRight) x = width - advance;
    // A line wider than the place would get a negative x when centred or right-aligned; zero keeps
    // its beginning in sight.
    out->lines.emplace_back(QPointF(std::max<qreal>(0, x), y), staticLine(lineText, key.font));
    y += lineHeight;
  }
  m_layouts.insert(key, out);  // owned by the cache from here on
  return *out;
}

void CachedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
  // Decorated, checkable and right-to-left cells as the style paints them.
  if ((opt.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator)) ||
      opt.direction == Qt::RightToLeft) {
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    return;
  }
  // With neither, the text has the whole cell (the style would lay the
  // text out once more only to find that).
  const QRect textRect = opt.rect;
  const QString text = opt.text;
  // Emptied before the style draws, or the text would be painted twice.
  opt.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
  if (text.isEmpty()) return;

  // The margins the style keeps inside the text's place.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
  const QRect place = textRect.adjusted(margin, 0, -margin, 0);
  if (place.width() <= 0 || place.height() <= 0) return;
  const Lines& lines =
      layoutOf({text, place.size(), opt.font, int(opt.displayAlignment),
                bool(opt.features & QStyleOptionViewItem::WrapText), int(opt.textElideMode)});
  // Disabled is tested first, so a disabled cell in an active window still gets the disabled
  // colours.
  const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                          : QPalette::Inactive;
  painter->save();
  // Intersecting keeps whatever clip the view has already set on the painter.
  painter->setClipRect(place, Qt::IntersectClip);
  // This must be the font the lines were prepared with; a different one makes QStaticText lay them
  // out again.
  painter->setFont(opt.font);
  painter->setPen(opt.palette.color(
      group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
  for (const auto& [at, line] : lines.lines) painter->drawStaticText(place.topLeft() + at, line);
  painter->restore();
}

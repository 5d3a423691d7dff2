/*
 * Turns a progress number and a text into a painted bar, and into a tooltip when the text had to
 * be shortened. paint() and helpEvent() read the same two model roles and both go through
 * fittedText(), which builds on cellText(), so the tooltip decision follows what was drawn. A cell
 * without progress data reads as 0: no bar, and the text alone.
 */
#include "widgets/tables/CItemProcessbarDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {
const QColor kProgressColour(76, 185, 90);
const QColor kFailedColour(225, 70, 70);
constexpr int kShowPercentAbove = 10;  // tenths of a percent: a percentage shows above 1 %
// Room kept free at either side of the cell's text.
constexpr int kTextMargin = 3;

double fractionOf(int progress) {
  // Tested before the clamp, which would turn -1000 into 0 and draw an empty bar instead of a full
  // one.
  if (progress == CItemProcessbarDelegate::kFailed) return 1.0;
  return std::clamp(progress, 0, CItemProcessbarDelegate::kFull) / double(CItemProcessbarDelegate::kFull);
}
}  // namespace

CItemProcessbarDelegate::CItemProcessbarDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString CItemProcessbarDelegate::cellText(const QString& text, int progress) {
  if (progress == kFailed || std::min(progress, kFull) <= kShowPercentAbove) return text;
  // Integer division drops the tenths: 11 gives "(1%)", 999 gives "(99%)", and "(100%)" needs 1000
  // or more.
  return text + QStringLiteral("(%1%)").arg(std::min(progress, kFull) / 10);
}

QString CItemProcessbarDelegate::fittedText(const QString& text, int progress, const QFontMetrics& metrics,
                                            int width) {
  const QString whole = cellText(text, progress);
  const int room = std::max(0, width - 2 * kTextMargin);
  if (metrics.horizontalAdvance(whole) <= room) return whole;
  // The percentage is what the bar is read for: the text gives way first.
  const QString percent = whole.mid(text.size());
  // With 60 pixels of room and a percentage 25 wide, the text is elided to 35.
  const int left = room - metrics.horizontalAdvance(percent);
  // Without a percentage, or with no room left beside it, the string is elided as a whole.
  if (percent.isEmpty() || left <= 0) return metrics.elidedText(whole, Qt::ElideRight, room);
  return metrics.elidedText(text, Qt::ElideRight, left) + percent;
}

void CItemProcessbarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const QRect cell = option.rect;
  // The list's own colours, so the cell matches its row in every skin.
  const bool selected = option.state & QStyle::State_Selected;
  painter->fillRect(cell, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
  const int progress = index.data(Qt::UserRole).toInt();

  painter->save();
  painter->setPen(Qt::NoPen);
  painter->setBrush(progress == kFailed ? kFailedColour : kProgressColour);
  painter->drawRect(QRect(cell.left(), cell.top(), int(cell.width() * fractionOf(progress)), cell.height()));
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(option.font);
  painter->drawText(
      cell, Qt::AlignCenter,
      fittedText(index.data(Qt::EditRole).toString(), progress, QFontMetrics(option.font), cell.width()));
  painter->restore();
}

QSize CItemProcessbarDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return option.rect.size();
}

bool CItemProcessbarDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                        const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (!event || !view || event->type() != QEvent::ToolTip) {
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
  const QString text = index.data(Qt::EditRole).toString();
  const int progress = index.data(Qt::UserRole).toInt();
  const QString whole = cellText(text, progress);
  // Equal strings mean nothing was cut, so a tooltip left from another cell is hidden. The font
  // and width must be those paint() uses, or the two would disagree.
  if (fittedText(text, progress, QFontMetrics(option.font), option.rect.width()) == whole) {
    QToolTip::hideText();
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
  QToolTip::showText(event->globalPos(), whole, view);
  return true;
}

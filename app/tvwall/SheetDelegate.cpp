/*
 * Paints the top-level rows of a tree as shaded headers and leaves the others to the base
 * delegate. The view is needed to find the row above and for its style; without one, every row is
 * drawn the usual way.
 */
#include "tvwall/SheetDelegate.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTreeView>

SheetDelegate::SheetDelegate(QTreeView* view, QObject* parent) : QItemDelegate(parent), m_view(view) {}

void SheetDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  if (index.parent().isValid() || !m_view) {
    QItemDelegate::paint(painter, option, index);
    return;
  }
  QColor base(230, 230, 230, 255);
  const QBrush button = option.palette.button();
  // The grey stays in use when the button brush is a gradient or a texture, which has no single
  // colour to shade.
  if (!button.gradient() && button.texture().isNull()) base = button.color();
  const QRect r = option.rect;
  painter->save();
  QLinearGradient gradient(r.topLeft(), r.bottomLeft());
  gradient.setColorAt(0, base.lighter(102));
  gradient.setColorAt(1, base.darker(106));
  painter->setPen(Qt::NoPen);
  painter->setBrush(gradient);
  painter->drawRect(r);
  const QModelIndex above = m_view->indexAbove(index);
  // An expanded row directly above is one that shows no children, as these would otherwise lie in
  // between. The light line then moves down by one to make room for a dark one: with top 40, dark
  // at 40 and light at 41.
  const int d = above.isValid() && m_view->isExpanded(above) ? 1 : 0;
  painter->setPen(base.lighter(130));
  painter->drawLine(r.topLeft() + QPoint(0, d), r.topRight() + QPoint(0, d));
  painter->setPen(base.darker(150));
  if (d) painter->drawLine(r.topLeft(), r.topRight());
  painter->drawLine(r.bottomLeft(), r.bottomRight());
  // Leaves 18 pixels on the left and 4 on the right: a row 200 wide gives text 178, and the text
  // is elided to that width.
  const QRect textRect(r.left() + 18, r.top(), r.width() - 22, r.height());
  const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle,
                                                     textRect.width());
  m_view->style()->drawItemText(painter, textRect, Qt::AlignCenter, option.palette, m_view->isEnabled(),
                                text);
  painter->restore();
}

QSize SheetDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return QItemDelegate::sizeHint(option, index) + QSize(2, 4);
}

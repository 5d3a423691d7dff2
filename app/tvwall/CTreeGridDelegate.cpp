/*
 * Draws a cell's right and bottom edge in grey, then the standard item on top, and asks for
 * slightly larger cells.
 */
#include "tvwall/CTreeGridDelegate.h"

#include <QPainter>

CTreeGridDelegate::CTreeGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void CTreeGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // Save and restore keep the grey pen from leaking into the base class's painting.
  painter->save();
  QPen pen = painter->pen();
  pen.setColor(Qt::gray);
  painter->setPen(pen);
  const QRect r = option.rect;
  painter->drawLine(r.topRight(), r.bottomRight());
  painter->drawLine(r.bottomLeft(), r.bottomRight());
  painter->restore();
  QStyledItemDelegate::paint(painter, option, index);
}

QSize CTreeGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // An item of 80 x 16 asks for 82 x 22.
  return QStyledItemDelegate::sizeHint(option, index) + QSize(2, 6);
}

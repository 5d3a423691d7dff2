// Draws the top-level rows of a tree as sheet headers (a soft vertical
// gradient between lines, the text centred and elided); other rows as usual.
#pragma once

#include <QItemDelegate>

class QTreeView;

class SheetDelegate : public QItemDelegate {
  Q_OBJECT

 public:
  SheetDelegate(QTreeView* view, QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QTreeView* m_view;
};

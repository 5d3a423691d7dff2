// The base of the in-cell editors whose editor covers exactly the
// edited cell (the group chooser, the name editor). GUI thread only.
#pragma once

#include <QStyledItemDelegate>

class CellEditorDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
};

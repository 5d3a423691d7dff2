// The in-place name editor of the added-devices table's name column (the
// tour editor reuses it for group names): a one-line edit whose placeholder
// carries the edited row, so the page knows the row when the editor closes.
// GUI thread only.
#pragma once

#include "CellEditorDelegate.h"

class CItemDeviceNameDelegate : public CellEditorDelegate {
  Q_OBJECT

 public:
  using CellEditorDelegate::CellEditorDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

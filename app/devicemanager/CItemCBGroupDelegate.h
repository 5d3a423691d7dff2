// The group chooser of the searched-devices table's group column: a combo
// box of the device groups (the default group's stored name translated),
// writing the chosen name and its id (role 54) back into the cell.
// GUI thread only.
#pragma once

#include "widgets/editors/CellEditorDelegate.h"

class CItemCBGroupDelegate : public CellEditorDelegate {
  Q_OBJECT

 public:
  using CellEditorDelegate::CellEditorDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// The in-place name editor of the added-devices table's name column (the
// tour groups page reuses it for group names): a one-line edit whose placeholder
// carries the edited row, so the page knows the row when the editor closes.
// GUI thread only.
#pragma once

#include "CellEditorDelegate.h"

class CItemDeviceNameDelegate : public CellEditorDelegate {
  Q_OBJECT

 public:
  using CellEditorDelegate::CellEditorDelegate;

  // The edit text goes in and out through the line edit's text, the
  // delegate's standard behaviour for an editor's user property.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
};

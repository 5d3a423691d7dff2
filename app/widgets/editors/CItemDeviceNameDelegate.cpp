#include "CItemDeviceNameDelegate.h"

#include <QLineEdit>

QWidget* CItemDeviceNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                               const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setPlaceholderText(QStringLiteral("%1").arg(index.row()));
  return editor;
}

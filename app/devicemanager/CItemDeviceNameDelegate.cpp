#include "CItemDeviceNameDelegate.h"

#include <QLineEdit>

QWidget* CItemDeviceNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                               const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setPlaceholderText(QStringLiteral("%1").arg(index.row()));
  return editor;
}

void CItemDeviceNameDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(index.data(Qt::EditRole).toString());
}

void CItemDeviceNameDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                           const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) model->setData(index, line->text(), Qt::EditRole);
}

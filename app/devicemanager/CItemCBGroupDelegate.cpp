#include "CItemCBGroupDelegate.h"

#include <QComboBox>

#include "DeviceGroups.h"
#include "devicetree/ModelRoles.h"

QWidget* CItemCBGroupDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex&) const {
  auto* box = new QComboBox(parent);
  DeviceGroups::fill(*box);
  return box;
}

void CItemCBGroupDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor))
    box->setCurrentIndex(
        box->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CItemCBGroupDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
  auto* box = qobject_cast<QComboBox*>(editor);
  if (!box || box->currentIndex() < 0) return;
  model->setData(index, box->currentText(), Qt::EditRole);
  model->setData(index, box->currentData(), GroupIdRole);
}

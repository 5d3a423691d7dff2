#include "AlarmListModel.h"

#include <QStringList>

AlarmListModel::AlarmListModel(QObject* parent) : QStandardItemModel(parent) {}

const QStandardItem* AlarmListModel::rowItem(const QModelIndex& index) const {
  // item() never makes an item for an empty cell, as itemFromIndex() does.
  if (!index.isValid() || index.model() != this || index.parent().isValid()) return nullptr;
  if (item(index.row(), index.column())) return nullptr;
  const QStandardItem* row = item(index.row(), kItemColumn);
  return row && row->data(kRowTextsRole).isValid() ? row : nullptr;
}

QVariant AlarmListModel::data(const QModelIndex& index, int role) const {
  const QStandardItem* row = rowItem(index);
  if (!row) return QStandardItemModel::data(index, role);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return row->data(kRowTextsRole).toStringList().value(index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default: return {};
  }
}

Qt::ItemFlags AlarmListModel::flags(const QModelIndex& index) const {
  if (!rowItem(index)) return QStandardItemModel::flags(index);
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

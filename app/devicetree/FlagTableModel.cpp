#include "FlagTableModel.h"

#include <utility>

FlagTableModel::FlagTableModel(QObject* parent) : QStandardItemModel(parent) {
  // Connected before any view, so a table is gone before a view asks again.
  connect(this, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex& parent) { forget(parentItemOf(parent)); });
  connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &FlagTableModel::beforeRemoval);
  connect(this, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
    for (const void* key : std::as_const(m_doomed)) forget(key);
    m_doomed.clear();
    forget(parentItemOf(parent));
  });
  connect(this, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex&, const QList<int>& roles) {
            // QStandardItem keeps its flags as the data of Qt::UserRole - 1.
            if (roles.isEmpty() || roles.contains(Qt::UserRole - 1)) forget(topLeft.internalPointer());
          });
  connect(this, &QAbstractItemModel::rowsMoved, this, &FlagTableModel::forgetAll);
  connect(this, &QAbstractItemModel::columnsMoved, this, &FlagTableModel::forgetAll);
  connect(this, &QAbstractItemModel::columnsInserted, this, &FlagTableModel::forgetAll);
  connect(this, &QAbstractItemModel::columnsRemoved, this, &FlagTableModel::forgetAll);
  connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &FlagTableModel::forgetAll);
  connect(this, &QAbstractItemModel::modelReset, this, &FlagTableModel::forgetAll);
  connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, &FlagTableModel::forgetAll);
  connect(this, &QAbstractItemModel::layoutChanged, this, &FlagTableModel::forgetAll);
}

QStandardItem* FlagTableModel::parentItemOf(const QModelIndex& parent) const {
  QStandardItem* item = parent.isValid() ? itemFromIndex(parent) : nullptr;
  return item ? item : invisibleRootItem();
}

Qt::ItemFlags FlagTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this) return QStandardItemModel::flags(index);
  const Table& table = tableFor(index);
  if (index.row() >= table.rows || index.column() >= table.columns) return QStandardItemModel::flags(index);
  return table.flags[index.row() * table.columns + index.column()];
}

const FlagTableModel::Table& FlagTableModel::tableFor(const QModelIndex& index) const {
  const void* key = index.internalPointer();
  if (key == m_lastKey && m_last) return *m_last;
  // The key is the parent item of a valid index: alive.
  const auto* parentItem = static_cast<const QStandardItem*>(key);
  auto it = m_tables.find(key);
  if (it != m_tables.end() &&
      (it->rows != parentItem->rowCount() || it->columns != parentItem->columnCount() ||
       it->first != parentItem->child(0, 0)))
    it = m_tables.end();
  if (it == m_tables.end()) {
    const QModelIndex parent = index.parent();
    Table table;
    table.rows = parentItem->rowCount();
    table.columns = parentItem->columnCount();
    table.first = parentItem->child(0, 0);
    table.flags.reserve(table.rows * table.columns);
    for (int row = 0; row < table.rows; ++row)
      for (int column = 0; column < table.columns; ++column)
        table.flags.append(QStandardItemModel::flags(this->index(row, column, parent)));
    it = m_tables.insert(key, std::move(table));
  }
  m_lastKey = key;
  m_last = &it.value();
  return *m_last;
}

void FlagTableModel::forget(const void* parentItem) {
  m_tables.remove(parentItem);
  m_lastKey = nullptr;
  m_last = nullptr;
}

void FlagTableModel::forgetAll() {
  m_tables.clear();
  m_lastKey = nullptr;
  m_last = nullptr;
}

void FlagTableModel::beforeRemoval(const QModelIndex& parent, int first, int last) {
  QStandardItem* under = parentItemOf(parent);
  QVector<QStandardItem*> open;
  for (int row = first; row <= last && row < under->rowCount(); ++row)
    for (int column = 0; column < under->columnCount(); ++column)
      if (QStandardItem* item = under->child(row, column)) open.append(item);
  while (!open.isEmpty()) {
    QStandardItem* item = open.takeLast();
    if (!item->hasChildren()) continue;
    m_doomed.append(item);
    forget(item);
    for (int row = 0; row < item->rowCount(); ++row)
      for (int column = 0; column < item->columnCount(); ++column)
        if (QStandardItem* child = item->child(row, column)) open.append(child);
  }
}

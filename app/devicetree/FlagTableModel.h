// The model class of the manager's models: a QStandardItemModel that answers
// flags() from a table per parent item. A view's full layout asks every row
// it shows for its flags, and QStandardItem finds them by scanning the values
// the row stores; on a tree of 65,000 rows scattered over the heap that scan
// is most of the layout. The table of a parent holds the flags of all its
// cells, read once, and is dropped whenever its rows or their flags change
// (rows inserted, removed or moved, a flags change or a change without roles,
// a layout change or a reset), so every answer equals the item's own.
//
// Threads: GUI thread only, like the model.
#pragma once

#include <QHash>
#include <QStandardItemModel>
#include <QVector>

class FlagTableModel : public QStandardItemModel {
  Q_OBJECT

 public:
  explicit FlagTableModel(QObject* parent = nullptr);

  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  struct Table {
    int rows = 0;
    int columns = 0;
    // The first cell's item when the table was read: with the sizes, a
    // check that the parent still holds the rows it was read from.
    const QStandardItem* first = nullptr;
    QVector<Qt::ItemFlags> flags;  // row-major
  };

  const Table& tableFor(const QModelIndex& index) const;
  QStandardItem* parentItemOf(const QModelIndex& parent) const;
  void forget(const void* parentItem);
  void forgetAll();
  void beforeRemoval(const QModelIndex& parent, int first, int last);

  // Keyed by the parent item (a QStandardItemModel index's internal pointer).
  mutable QHash<const void*, Table> m_tables;
  // The table asked last: a layout asks the rows of one parent in turn.
  mutable const void* m_lastKey = nullptr;
  mutable const Table* m_last = nullptr;
  // Parent items under rows being removed: deleted with them, so their
  // tables go when the removal ends (before the address can come back).
  QVector<const void*> m_doomed;
};

// Finds the item of a group or device of one model without walking it:
// group id -> group item and device id -> device item (in a list model: the
// row's column-0 item). The manager registers items as it creates them; the
// index forgets them by itself when their rows leave the model, whoever
// removes them (it follows rowsAboutToBeRemoved and resets), so it never
// hands out a deleted item. The first item registered for an id wins, as a
// walk in row order would find it.
//
// Threads: GUI thread only, like the model.
#pragma once

#include <QHash>
#include <QObject>

class QModelIndex;
class QStandardItem;
class QStandardItemModel;

class ModelItemIndex : public QObject {
  Q_OBJECT

 public:
  enum class Shape {
    Tree,  // groups and devices by their kind
    List,  // every top-level column-0 item is a device row
  };

  ModelItemIndex(QStandardItemModel* model, Shape shape);

  void addGroup(int id, QStandardItem* item);
  void addDevice(int id, QStandardItem* item);
  QStandardItem* group(int id) const { return m_groups.value(id, nullptr); }
  QStandardItem* device(int id) const { return m_devices.value(id, nullptr); }
  int deviceCount() const { return int(m_devices.size()); }

 private:
  void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
  void forget(QStandardItem* item);

  QStandardItemModel* m_model;
  Shape m_shape;
  QHash<int, QStandardItem*> m_groups;
  QHash<int, QStandardItem*> m_devices;
};

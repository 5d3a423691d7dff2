/*
 * Keeps two id-to-item tables in step with a model: callers register items, and the model's
 * removal and reset signals take them out again. The removal signal comes before the rows go, so
 * an item can still be asked for its id and children. That id must still be the one it was
 * registered under.
 */
#include "ModelItemIndex.h"

#include <QStandardItemModel>

#include "ModelRoles.h"

ModelItemIndex::ModelItemIndex(QStandardItemModel* model, Shape shape)
    : QObject(model), m_model(model), m_shape(shape) {
  connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ModelItemIndex::onRowsAboutToBeRemoved);
  connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    m_groups.clear();
    m_devices.clear();
  });
}

void ModelItemIndex::addGroup(int id, QStandardItem* item) {
  if (item && !m_groups.contains(id)) m_groups.insert(id, item);
}

void ModelItemIndex::addDevice(int id, QStandardItem* item) {
  if (item && !m_devices.contains(id)) m_devices.insert(id, item);
}

void ModelItemIndex::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
  QStandardItem* owner = parent.isValid() ? m_model->itemFromIndex(parent) : m_model->invisibleRootItem();
  if (!owner) return;
  if (m_shape == Shape::List) {
    if (parent.isValid()) return;
    for (int row = first; row <= last; ++row) forget(owner->child(row, 0));
    return;
  }
  // Channel rows carry nothing the index holds.
  if (owner != m_model->invisibleRootItem() && owner->data(ItemKindRole).toInt() == DeviceItem) return;
  for (int row = first; row <= last; ++row) forget(owner->child(row, 0));
}

void ModelItemIndex::forget(QStandardItem* item) {
  if (!item) return;
  const int id = item->data(IdRole).toInt();
  if (m_shape == Shape::List) {
    // A later item with an id already registered was not stored, so its removal must leave the
    // first one's entry.
    if (m_devices.value(id) == item) m_devices.remove(id);
    return;
  }
  const QVariant kind = item->data(ItemKindRole);
  // An unset kind would convert to 0, which is GroupItem.
  if (!kind.isValid()) return;
  if (kind.toInt() == DeviceItem) {
    if (m_devices.value(id) == item) m_devices.remove(id);
    return;
  }
  if (kind.toInt() != GroupItem) return;
  if (m_groups.value(id) == item) m_groups.remove(id);
  // The signal names only the top removed rows, so whatever a group holds is dropped here.
  for (int row = 0; row < item->rowCount(); ++row) forget(item->child(row, 0));
}

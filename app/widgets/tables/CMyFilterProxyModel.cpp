/*
 * Puts a hide-all switch ahead of the inherited filter; changing it invalidates the filter, so
 * rows are tested again.
 */
#include "widgets/tables/CMyFilterProxyModel.h"

void CMyFilterProxyModel::setHideAll(bool hideAll) {
  m_hideAll = hideAll;
  invalidateFilter();
}

bool CMyFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (m_hideAll) return false;
  return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

// A sorting and filtering proxy with one more switch: hideAll hides every row
// whatever the filter. Otherwise a row is shown when the display text of its
// column 0 matches the filter expression, beneath a shown parent.
#pragma once

#include <QSortFilterProxyModel>

class CMyFilterProxyModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void setHideAll(bool hideAll);
  bool hideAll() const { return m_hideAll; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  bool m_hideAll = false;
};

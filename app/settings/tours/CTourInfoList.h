// The tour groups page (function 11, and the "Tour Config" tab of the system
// configuration page): a tree of the stored tour groups under the root
// "Tour List" on the left and the project list of the group pressed in the
// tree on the right. Groups are added, removed and renamed in place through
// the facade; the tree changes only on the facade's group signals, so the
// two hosts of the page show the same groups.
// Threads: GUI thread only. The facade's group signals arrive as direct
// calls inside the facade call that caused them.
#pragma once

#include <QAbstractItemDelegate>
#include <QModelIndex>
#include <QString>

#include "KelmRecords.h"
#include "widgets/frames/CDropWidget.h"

class CItemDeviceNameDelegate;
class CTourConfigWidget;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeView;

class CTourInfoList : public CDropWidget {
  Q_OBJECT

 public:
  // The group id of the tree's items; the root carries -1.
  static constexpr int GroupIdRole = Qt::UserRole + 3;

  explicit CTourInfoList(QWidget* parent = nullptr);

  QTreeView* tree() const { return m_tree; }
  QStandardItemModel* model() const { return m_model; }
  CTourConfigWidget* projectList() const { return m_projects; }

 public slots:
  void onTourGroupAdded(Kelm_TourGroupInfo group);
  void onTourGroupRemove(int groupId);
  void onAddGroup();
  void onGroupRemoved();
  void onCloseEditGroupName(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);
  void onEditClicked(const QModelIndex& index);
  void onEdit();
  void onCurrentChanged(const QModelIndex& index);
  void ShowContextMenu(const QPoint& pos);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QStandardItem* root() const;
  QStandardItem* groupItem(int groupId) const;
  void startEdit(const QModelIndex& index);
  // Shows the project list of the group with that id when the store has it,
  // else hides the list.
  void showGroupOrHide(int groupId);

  QStandardItemModel* m_model;
  QTreeView* m_tree;
  CItemDeviceNameDelegate* m_delegate;
  QToolButton* m_add;
  QToolButton* m_delete;
  CTourConfigWidget* m_projects;
  QString m_oldName;
};

// The dialog that creates a group of the bound device's accounts or changes
// one (type 56 or 58 as the opening says): the group's name, memo and
// authorities, chosen among every authority the device knows.
//
// Each opening starts from the page's list record (setUserManageInfo).
// Adding starts empty with every authority chosen; modifying shows the group
// chosen in its list, found by its name, with the authorities it holds
// (names the device no longer knows are dropped). OK checks the name rule
// (the name goes as typed), that the name fits its field (a longer one is
// refused, never cut) and that an authority is chosen, then sends the
// record through the page; the device's answer comes back through
// onUpdateAddGroupResult or onUpdateModifyGroupResult, and only a success
// closes the dialog. OK stays unusable while a save waits for its answer.
// Modifying on a device without groups sends nothing.
//
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QStringList>

#include "widgets/frames/CDialogWidget.h"

class CUserManagerConfig;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QToolButton;

class CUserManagerAddGroup : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CUserManagerAddGroup(CUserManagerConfig* page);

  // Prepares one opening (type 58 modifies, any other adds) from the page's
  // list record and its authority key and display lists; 1.
  int setUserManageInfo(int type, const QByteArray& list, const QStringList& keys,
                        const QStringList& displays);
  QStandardItemModel* model() const { return m_model; }
  bool modifying() const { return m_type == kTypeModify; }

 public slots:
  void onbtnOK();
  void onbtnCancel();
  void onIsSelectAll(int state);
  void onGroupNameChanged(int index);
  void onUpdateAddGroupResult(int result);
  void onUpdateModifyGroupResult(int result);

 private:
  static constexpr int kTypeModify = 58;
  void answered(int type, int result);

  CUserManagerConfig* m_page;
  int m_type = -1;
  QByteArray m_list;
  QStringList m_keys;
  QStringList m_displays;
  QLabel* m_groupLabel;
  QComboBox* m_group;
  QLineEdit* m_name;
  QLineEdit* m_memo;
  QCheckBox* m_selectAll;
  QStandardItemModel* m_model;
  QToolButton* m_ok;
  bool m_waiting = false;
};

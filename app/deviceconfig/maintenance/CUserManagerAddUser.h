// The dialog that creates an account on the bound device: name, password
// typed twice, memo, group, "Sharable" and the authorities of the new
// account, chosen among the chosen group's.
//
// Each opening starts from the page's list record (setUserManageInfo). OK
// checks the name rule, the password pair, that the name and password fit
// their fields (a longer text is refused, never cut: the device would keep
// another name or secret than the one typed) and that an authority is
// chosen, then sends the user record through the page; the device's answer
// comes back through onUpdateAddUserResult, and only a success closes the
// dialog. OK stays unusable while a save waits for its answer. A list
// without groups offers none and sends nothing.
//
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QStringList>

#include "widgets/frames/CDialogWidget.h"

class CUserManagerConfig;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CUserManagerAddUser : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CUserManagerAddUser(CUserManagerConfig* page);

  // Prepares one opening from the page's list record and its authority
  // key and display lists; 1.
  int setUserManageInfo(const QByteArray& list, const QStringList& keys, const QStringList& displays);
  QStandardItemModel* model() const { return m_model; }

 public slots:
  void onbtnOK();
  void onbtnCancel();
  void onIsSelectAll(int state);
  void onUpdateAddUserResult(int result);
  void onGroupNameChanged(int index);

 private:
  CUserManagerConfig* m_page;
  QByteArray m_list;
  QStringList m_keys;
  QStringList m_displays;
  QLineEdit* m_name;
  QLineEdit* m_password;
  QLineEdit* m_confirm;
  QLineEdit* m_memo;
  QComboBox* m_group;
  QCheckBox* m_sharable;
  QCheckBox* m_selectAll;
  QTableView* m_table;
  QStandardItemModel* m_model;
  QToolButton* m_ok;
  bool m_waiting = false;
};

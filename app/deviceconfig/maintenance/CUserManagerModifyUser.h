// The dialog that changes an account of the bound device: its name, memo,
// group, "Sharable" and authorities (never its password). Each account it
// loads shows its own sharable flag (it was left checked from the opening,
// so saving only a memo turned sharing on for a private account), the
// device flag goes back as the device reported it, and the built-in
// administrator account is shown but cannot be saved. A new name that does
// not fit its field is refused, never cut. Only a success closes the
// dialog; Modify stays unusable while a save waits for its answer.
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

class CUserManagerModifyUser : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CUserManagerModifyUser(CUserManagerConfig* page);

  // Prepares one opening from the page's list record (the accounts named
  // "default" left out when hideDefault) and its authority lists; 1.
  int setUserManageInfo(const QByteArray& list, bool hideDefault, const QStringList& keys,
                        const QStringList& displays);
  QStandardItemModel* model() const { return m_model; }

 public slots:
  void onbtnOK();
  void onbtnCancel();
  void onIsSelectAll(int state);
  void onUserNameChanged(int index);
  void onGroupNameChanged(int index);
  void onUpdateModifyUserResult(int result);

 private:
  // The account record the account list's current item names (empty for none).
  QByteArray currentUser() const;

  CUserManagerConfig* m_page;
  QByteArray m_list;
  QStringList m_keys;
  QStringList m_displays;
  QComboBox* m_user;
  QLineEdit* m_name;
  QLineEdit* m_memo;
  QComboBox* m_group;
  QCheckBox* m_sharable;
  QCheckBox* m_selectAll;
  QTableView* m_table;
  QStandardItemModel* m_model;
  QToolButton* m_modify;
  bool m_waiting = false;
};

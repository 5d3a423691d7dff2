// The dialog that deletes groups of the bound device one after another: the
// group chosen is found by its name in the dialog's copy of the list (never
// by a slot position that a deletion earlier in the opening moved), its
// record goes whole, and a success removes it from the copy and the list
// (the later groups move up and the count drops), so the next OK deletes
// the group it names. While a deletion waits for its answer, OK and the
// group list are unusable. The dialog stays open after every answer.
// GUI thread only.
#pragma once

#include <QByteArray>

#include "widgets/frames/CDialogWidget.h"

class CUserManagerConfig;
class QComboBox;
class QLineEdit;
class QToolButton;

class CUserManagerDeleteGroup : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CUserManagerDeleteGroup(CUserManagerConfig* page);

  // Prepares one opening from the page's list record; 1.
  int setUserManageInfo(const QByteArray& list);
  const QByteArray& list() const { return m_list; }

 public slots:
  void onbtnOK();
  void onbtnCancel();
  void onGroupNameChanged(int index);
  void onUpdateDeleteGroupResult(int result);

 private:
  void setWaiting(bool waiting);

  CUserManagerConfig* m_page;
  QByteArray m_list;
  QComboBox* m_group;
  QLineEdit* m_name;
  QToolButton* m_ok;
  QString m_sent;  // the group whose deletion waits for its answer
};

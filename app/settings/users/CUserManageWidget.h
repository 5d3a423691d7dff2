// The local users as a function page: a frameless window titled
// "User Management" whose content is one users list. The shell's user menu
// shows this page.
// Threads: GUI thread only.
#pragma once

#include "widgets/frames/CDialogWidget.h"

class CUserListWidget;

class CUserManageWidget : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CUserManageWidget(QWidget* parent = nullptr);

  CUserListWidget* list() const { return m_list; }

 private:
  CUserListWidget* m_list;
};

// The local accounts as cards in a flowing grid, followed by the Add tile
// while the administrator is logged in and fewer than six accounts exist.
// The list keeps no store of its own: it loads the user store once through
// the facade and then follows the facade's userAdded signal, so an account
// added in one list window shows in every other one. Add creates "operator"
// or the first free "operatorN" (N = 2 to 254) with an empty password and
// every right.
// Threads: GUI thread only; userAdded arrives as a direct call.
#pragma once

#include "KelmRecords.h"
#include "widgets/frames/CDialogWidget.h"

class CUserInfoWidget;
class FlowLayout;
class QFrame;
class QToolButton;

class CUserListWidget : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kAddWidth = 207;
  static constexpr int kAddHeight = 151;

  explicit CUserListWidget(QWidget* parent = nullptr);

  // The cards in the order the flow shows them.
  QList<CUserInfoWidget*> cards() const;
  QToolButton* addTile() const { return m_add; }
  // Whether the Add tile is the flow's last item.
  bool addTileInFlow() const;
  int userCount() const { return m_count; }

 public slots:
  void onUserAdded(Kelm_UserInfo user);
  void onAddUser();
  void onUserRemoved(long id);

 private:
  void placeAddTile();

  QFrame* m_cardFrame = nullptr;
  FlowLayout* m_flow = nullptr;
  QToolButton* m_add = nullptr;
  int m_count = 0;
  bool m_administrator = false;
};

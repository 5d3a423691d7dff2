/*
 * Shows the accounts as a flow of cards, followed by an add tile when the user may create more.
 * Cards are created in one place, onUserAdded, which the facade's signal reaches both for loaded
 * and for newly added accounts. Removal starts at a card's signal and goes through the store
 * before the card disappears. m_count follows the cards, and placeAddTile has to run after each
 * change of it.
 */
#include "CUserListWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "CUserInfoWidget.h"
#include "UserRules.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "widgets/layouts/FlowLayout.h"

namespace {
constexpr int kAdministratorType = 0;
}  // namespace

CUserListWidget::CUserListWidget(QWidget* parent) : CDialogWidget(parent, tr("User Management")) {
  auto* outer = new QFrame(this);
  outer->setObjectName(QStringLiteral("BoxDialog"));
  outer->resize(800, 494);
  outer->setMinimumSize(800, 450);
  contentLayout()->addWidget(outer);
  auto* row = new QHBoxLayout(outer);
  row->setSpacing(6);
  row->setContentsMargins(38, 30, 38, 18);
  m_cardFrame = new QFrame(outer);
  m_cardFrame->setObjectName(QStringLiteral("BoxDialog"));
  m_cardFrame->setFrameShape(QFrame::StyledPanel);
  m_cardFrame->setFrameShadow(QFrame::Raised);
  row->addWidget(m_cardFrame);
  m_flow = new FlowLayout(m_cardFrame);

  m_add = new QToolButton(m_cardFrame);
  m_add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_add->setFixedSize(kAddWidth, kAddHeight);
  m_add->setObjectName(QStringLiteral("AddUserButton"));
  m_add->setToolTip(tr("Add User"));
  m_add->hide();
  connect(m_add, &QToolButton::clicked, this, &CUserListWidget::onAddUser);

  Kelm_UserInfo me;
  std::memset(&me, 0, sizeof me);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  logic->getLoginedUser(&me);
  m_administrator = me.Type == kAdministratorType;
  placeAddTile();
  // Connected before loadUsers, because the accounts arrive through this signal and earlier ones
  // would be missed.
  connect(logic, &CGlobalLogic::userAdded, this, &CUserListWidget::onUserAdded, Qt::DirectConnection);
  logic->loadUsers();
}

// The cast drops the add tile, which sits in the same layout but is no card.
QList<CUserInfoWidget*> CUserListWidget::cards() const {
  QList<CUserInfoWidget*> found;
  for (int i = 0; i < m_flow->count(); ++i)
    if (auto* card = qobject_cast<CUserInfoWidget*>(m_flow->itemAt(i)->widget())) found << card;
  return found;
}

bool CUserListWidget::addTileInFlow() const {
  const int last = m_flow->count() - 1;
  return last >= 0 && m_flow->itemAt(last)->widget() == m_add;
}

// Taking the tile out first keeps it from being in the flow twice and puts it back behind the
// newest card. Leaving a layout does not hide a widget, so the other branch hides it explicitly.
void CUserListWidget::placeAddTile() {
  m_flow->removeWidget(m_add);
  if (m_count < UserRules::kMaxAccounts && m_administrator) {
    m_flow->addWidget(m_add);
    m_add->show();
  } else {
    m_add->hide();
  }
}

void CUserListWidget::onUserAdded(Kelm_UserInfo user) {
  // Another list window loading the store announces every account again.
  for (CUserInfoWidget* card : cards())
    if (card->userInfo().ID == user.ID) return;
  auto* card = new CUserInfoWidget(m_cardFrame);
  card->initUserInfo(user);
  m_flow->removeWidget(m_add);
  m_flow->addWidget(card);
  card->show();
  connect(card, &CUserInfoWidget::removeUser, this, &CUserListWidget::onUserRemoved);
  // Counted before placeAddTile, so the card that reaches the limit also removes the tile.
  ++m_count;
  placeAddTile();
}

// Gaps are filled first: with default names 1 and 3 taken, the new account gets 2. If every number
// is refused, nothing happens.
void CUserListWidget::onAddUser() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  // A taken name (or any refusal) moves on to the next default name; the
  // facade's userAdded brings the card.
  for (int n = 1; n <= UserRules::kLastDefaultNumber; ++n)
    if (logic->addUser(UserRules::defaultName(n), QString(), UserRules::kNewAccountRights) > 0) return;
}

void CUserListWidget::onUserRemoved(long id) {
  CUserInfoWidget* found = nullptr;
  for (CUserInfoWidget* card : cards())
    if (card->userInfo().ID == id) found = card;
  if (!found) return;
  // The store decides first; a refusal leaves card and count untouched. The name is current even
  // after a rename, because the card updates its record on each accepted save.
  if (!CGlobalLogic::Instance()->removeUser(EventPayload::field(found->userInfo().Name))) return;
  --m_count;
  m_flow->removeWidget(found);
  // Deletion waits for the event loop, so the card is hidden at once.
  found->hide();
  // The card is still inside its own signal.
  found->deleteLater();
  placeAddTile();
}

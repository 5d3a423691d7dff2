// The local users list as the administrator and an ordinary user see it: one
// card per stored account, the Add tile while fewer than six accounts exist,
// default names for new accounts, removal, and two list windows (the page
// and the user menu's window) following the same facade signal.
#include <QPointer>
#include <QTest>

#include "UserPageFixture.h"
#include "core/pages/PageRegistry.h"
#include "settings/users/CUserListWidget.h"
#include "settings/users/CUserManageWidget.h"

// Declared at global scope on purpose: inside the unnamed namespace below it would name a
// different function, one local to this file.
void registerPages_settings(PageRegistry& registry);

namespace {

using facadetest::fakeEngine;
using facadetest::storedUserNames;
using facadetest::userAnswers;
using settingstest::UserPageTest;

class UserListTest : public UserPageTest {
 protected:
  // Reads the name fields and not the account data, so tests compare what the operator sees, in
  // card order.
  static QStringList cardNames(const CUserListWidget& list) {
    QStringList names;
    for (CUserInfoWidget* card : list.cards()) names << field(*card, "lineEditName")->text();
    return names;
  }
  // The number includes the administrator: fillStore(5) gives "admin" and "user2" to "user5", with
  // ids 1 to 5.
  static void fillStore(int accounts) {
    storeAdministrator();
    for (int i = 2; i <= accounts; ++i) storeUser(i, QStringLiteral("user%1").arg(i), kOrdinary);
  }
};

TEST_F(UserListTest, AddTileShowsToTheAdministratorBelowSixAccounts) {
  // The last row has only three accounts, so there the tile is hidden by who is logged in and not
  // by the count. Eight accounts show that the limit hides the tile but no cards.
  const struct {
    const char* name;
    int accounts;
    int loggedIn;
    bool tile;
  } cases[] = {
      {"only the administrator", 1, 1, true},
      {"five accounts", 5, 1, true},
      {"six accounts", 6, 1, false},
      {"eight accounts", 8, 1, false},
      {"an ordinary user logged in", 3, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one fake store, so the accounts of the row before must go first.
    userAnswers().users.clear();
    userAnswers().loggedInId = c.loggedIn;
    fillStore(c.accounts);
    CUserListWidget list;
    list.show();
    EXPECT_EQ(list.cards().size(), c.accounts);
    EXPECT_EQ(list.userCount(), c.accounts);
    EXPECT_EQ(cardNames(list).first(), "admin");
    EXPECT_EQ(list.addTile()->isVisible(), c.tile);
    // Checked apart from visibility because a hidden tile must also leave the flow layout.
    EXPECT_EQ(list.addTileInFlow(), c.tile);
    EXPECT_EQ(list.addTile()->size(), QSize(207, 151));
  }
}

TEST_F(UserListTest, AddTakesTheFirstDefaultNameTheStoreAccepts) {
  // Each try counts as an attempt. With "operator" and "operator2" stored, both are tried and
  // refused and "operator3" is taken, so three. With "operator" and "operator3" stored, the second
  // try fits the gap, so two.
  const struct {
    const char* name;
    QStringList stored;
    QStringList refused;  // names the store answers -38 for
    int refusal;
    QString added;  // empty: nothing is added
    int attempts;
  } cases[] = {
      {"a fresh store", {}, {}, -38, "operator", 1},
      {"operator and operator2 stored", {"operator", "operator2"}, {}, -38, "operator3", 3},
      {"two names refused as existing", {}, {"operator", "operator2"}, -38, "operator3", 3},
      {"a refusal by -2 steps on too", {}, {"operator"}, -2, "operator2", 2},
      {"a gap is filled", {"operator", "operator3"}, {}, -38, "operator2", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    userAnswers().users.clear();
    userAnswers().addRefusals.clear();
    storeAdministrator();
    // Ids start at 2 because the administrator holds 1.
    for (int i = 0; i < c.stored.size(); ++i) storeUser(i + 2, c.stored[i], kOrdinary);
    // These names are refused though no such account is stored, so the list has to go by the
    // store's answer and not by its own cards.
    for (const QString& name : c.refused) userAnswers().addRefusals[name.toStdString()] = c.refusal;
    CUserListWidget list;
    list.show();
    fakeEngine().takeCalls();
    QTest::mouseClick(list.addTile(), Qt::LeftButton);
    const auto calls = fakeEngine().callsOf("AddUser");
    EXPECT_EQ(int(calls.size()), c.attempts);
    // Every new account: an empty password and all sixteen rights.
    EXPECT_EQ(calls.back(), "AddUser(\"" + c.added.toStdString() + "\",\"\",65535)");
    EXPECT_EQ(cardNames(list).last(), c.added);
    const CUserInfoWidget* card = list.cards().last();
    // 0xffff is the 65535 of the call above, now read from the new card's account.
    EXPECT_EQ(card->userInfo().Right, 0xffff);
    EXPECT_EQ(card->userInfo().Type, 1);
    // No row ends with more than four accounts, so the tile must stay.
    EXPECT_TRUE(list.addTileInFlow());
  }
}

TEST_F(UserListTest, AllDefaultNamesTakenAddsNothing) {
  storeAdministrator();
  // The first name carries no number, so the refused names run from "operator" through "operator2"
  // to "operator254".
  for (int n = 1; n <= 254; ++n)
    userAnswers().addRefusals[n == 1 ? "operator" : "operator" + std::to_string(n)] = -38;
  CUserListWidget list;
  fakeEngine().takeCalls();
  QTest::mouseClick(list.addTile(), Qt::LeftButton);
  const auto calls = fakeEngine().callsOf("AddUser");
  // An assertion that stops the test, since back() below needs a call to read. The count also
  // shows that the search ends after 254 names.
  ASSERT_EQ(calls.size(), 254u);
  EXPECT_EQ(calls.back(), "AddUser(\"operator254\",\"\",65535)");
  EXPECT_EQ(list.cards().size(), 1);
  EXPECT_EQ(toast(), "");
}

TEST_F(UserListTest, TheSixthAccountHidesTheTileAndARemovalBringsItBack) {
  fillStore(5);
  CUserListWidget list;
  list.show();
  // The sixth account is created through the tile itself, so the tile has to hide in answer to its
  // own click.
  QTest::mouseClick(list.addTile(), Qt::LeftButton);
  EXPECT_EQ(list.cards().size(), 6);
  EXPECT_FALSE(list.addTile()->isVisible());
  EXPECT_FALSE(list.addTileInFlow());

  CUserInfoWidget* third = list.cards().at(2);
  // Set before the click, while the card surely still exists.
  QPointer<CUserInfoWidget> gone(third);
  QTest::mouseClick(button(*third, "removeButton"), Qt::LeftButton);
  EXPECT_EQ(fakeEngine().callsOf("RemoveUser").back(), "RemoveUser(\"user3\")");
  // The other cards keep their order, and the new account stays last under its default name.
  EXPECT_EQ(cardNames(list), (QStringList{"admin", "user2", "user4", "user5", "operator"}));
  EXPECT_EQ(storedUserNames(), cardNames(list));
  EXPECT_TRUE(list.addTile()->isVisible());
  EXPECT_TRUE(list.addTileInFlow());
  // A closed card goes once it has left its own signal.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
}

TEST_F(UserListTest, ARefusedRemovalKeepsTheCard) {
  // The store answers a refusal with a negative code; the list must not
  // take that for success.
  for (const int refusal : {-8, -1, 0}) {
    SCOPED_TRACE(refusal);
    userAnswers().users.clear();
    fillStore(3);
    // Zero is among the refusals too, so only a positive answer may take the card away.
    userAnswers().removeResult = refusal;
    CUserListWidget list;
    list.show();
    QTest::mouseClick(button(*list.cards().at(1), "removeButton"), Qt::LeftButton);
    EXPECT_EQ(cardNames(list), (QStringList{"admin", "user2", "user3"}));
    EXPECT_EQ(list.userCount(), 3);
    EXPECT_EQ(storedUserNames(), cardNames(list));
  }
}

TEST_F(UserListTest, PageAndMenuWindowShowEachAccountOnce) {
  fillStore(2);
  PageRegistry registry;
  registerPages_settings(registry);
  ASSERT_TRUE(registry.contains(FunctionPageId::ClientUsers));
  EXPECT_EQ(registry.info(FunctionPageId::ClientUsers)->right, UserRight::None);
  // The test takes ownership of the created page, which is destroyed with this pointer.
  std::unique_ptr<QWidget> page(registry.create(FunctionPageId::ClientUsers));
  auto* manage = qobject_cast<CUserManageWidget*>(page.get());
  ASSERT_NE(manage, nullptr);
  EXPECT_EQ(manage->objectName(), "MainWidget_UserManageWidget");
  page->show();
  CUserListWidget& pageList = *manage->list();
  EXPECT_TRUE(pageList.isVisible());
  // Here the list is a child inside the page, while the second one below is a window of its own.
  EXPECT_FALSE(pageList.isWindow());

  // The second window's load announces every account again.
  CUserListWidget menuWindow;
  menuWindow.show();
  EXPECT_EQ(cardNames(pageList), (QStringList{"admin", "user2"}));
  EXPECT_EQ(cardNames(menuWindow), cardNames(pageList));

  // Adding in one window must give the other its card through the shared signal, once each. The
  // add from the page then checks the opposite direction and gets "operator2", as "operator" is
  // taken by now.
  QTest::mouseClick(menuWindow.addTile(), Qt::LeftButton);
  EXPECT_EQ(cardNames(pageList), (QStringList{"admin", "user2", "operator"}));
  EXPECT_EQ(cardNames(menuWindow), cardNames(pageList));
  QTest::mouseClick(pageList.addTile(), Qt::LeftButton);
  EXPECT_EQ(cardNames(menuWindow), (QStringList{"admin", "user2", "operator", "operator2"}));
  page->resize(900, 620);
  widgettest::saveScreenshot(*page);
}

}  // namespace

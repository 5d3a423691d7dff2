// Local accounts on the real engine, as the administrator keeps them: a new
// account added on the users page, given a password on its card and its
// client-log right cleared in the rights dialog; after a restart its login
// refuses a wrong password, takes the right one and the account may not open
// the log page.
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "PageOnEngineTest.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "core/pages/PageRegistry.h"
#include "settings/users/CUserAuthorityWidget.h"
#include "settings/users/CUserInfoWidget.h"
#include "settings/users/CUserListWidget.h"
#include "settings/users/CUserManageWidget.h"

void registerPages_settings(PageRegistry& registry);

namespace {

// The engine's answer to a wrong password.
constexpr int kWrongPassword = -7;

class UsersOnEngine : public pagetest::PageOnEngineTest {
 protected:
  template <typename T>
  static T* byName(QWidget& parent, const char* name) {
    for (T* w : parent.findChildren<T*>())
      if (w->objectName() == name || w->accessibleName() == name) return w;
    return nullptr;
  }
};

TEST_F(UsersOnEngine, ANewOperatorsPasswordAndRightsApplyAtItsNextLogin) {
  PageRegistry registry;
  registerPages_settings(registry);
  std::unique_ptr<QWidget> page(registry.create(FunctionPageId::ClientUsers));
  auto* manage = qobject_cast<CUserManageWidget*>(page.get());
  ASSERT_NE(manage, nullptr);
  page->resize(900, 620);
  page->show();
  CUserListWidget& list = *manage->list();
  ASSERT_EQ(list.cards().size(), 1);  // the administrator
  QTest::mouseClick(list.addTile(), Qt::LeftButton);
  ASSERT_EQ(list.cards().size(), 2);
  CUserInfoWidget& card = *list.cards().at(1);
  EXPECT_EQ(QString(card.userInfo().Name), "operator");
  EXPECT_EQ(card.userInfo().Right, 0xffff);

  QTest::mouseClick(byName<QToolButton>(card, "toolButtonEdit"), Qt::LeftButton);
  QTest::keyClicks(byName<QLineEdit>(card, "lineEditPassword"), "Gate42");
  QTest::keyClicks(byName<QLineEdit>(card, "lineEditConfirmPsw"), "Gate42");
  QTest::mouseClick(byName<QToolButton>(card, "toolButtonOK"), Qt::LeftButton);
  ASSERT_FALSE(card.editing());

  widgettest::whenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<CUserAuthorityWidget*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->model()->item(UserRight::ClientLog, 0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(byName<QToolButton>(*dialog, "toolButtonOK"), Qt::LeftButton);
  });
  card.onEditUserAuthority();
  EXPECT_EQ(card.userInfo().Right, 1023 & ~(1 << UserRight::ClientLog));
  widgettest::saveScreenshot(*page);
  page.reset();

  restartProgram();
  EXPECT_EQ(m_logic->userLogin("operator", "Gate24", 0), kWrongPassword);
  ASSERT_EQ(m_logic->userLogin("operator", "Gate42", 0), 1);
  Kelm_UserInfo me;
  ASSERT_EQ(m_logic->getLoginedUser(&me), 1);
  EXPECT_EQ(EventPayload::field(me.Name), "operator");
  EXPECT_EQ(me.Right, 1023 & ~(1 << UserRight::ClientLog));
  // The log page needs the cleared right; the live view still opens.
  EXPECT_EQ(m_logic->getUserPower(UserRight::forPage(FunctionPageId::Logs)), 0);
  EXPECT_EQ(m_logic->getUserPower(UserRight::forPage(FunctionPageId::LiveView1)), 1);
}

}  // namespace

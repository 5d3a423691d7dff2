// One account's rights dialog: the ticked rows of a mask, "Select All", the
// administrator's rights shown read-only, and the card saving what OK hands
// it, keeping its record when the store refuses.
#include <QCheckBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "UserPageFixture.h"
#include "WaitFor.h"
#include "settings/users/CUserAuthorityWidget.h"

namespace {

using facadetest::fakeEngine;
using facadetest::storedUser;
using facadetest::userAnswers;
using settingstest::UserPageTest;

class UserRightsTest : public UserPageTest {
 protected:
  void SetUp() override {
    UserPageTest::SetUp();
    storeAdministrator();
    storeUser(2, "user2", kOrdinary, 517, "pw");
  }
  // Rows (from 1) whose right is ticked.
  static QList<int> tickedRows(CUserAuthorityWidget& dialog) {
    QList<int> rows;
    for (const int bit : dialog.tickedBits()) rows << bit + 1;
    return rows;
  }
  static QCheckBox* selectAll(CUserAuthorityWidget& dialog) {
    return byName<QCheckBox>(dialog, "checkBoxSelectAll");
  }
  // Clicks the box's indicator (the box spans two columns, its middle is empty).
  static void clickSelectAll(CUserAuthorityWidget& dialog) {
    QCheckBox* box = selectAll(dialog);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  static QToolButton* okButton(CUserAuthorityWidget& dialog) {
    return byName<QToolButton>(dialog, "toolButtonOK");
  }
  static void tick(CUserAuthorityWidget& dialog, int row, Qt::CheckState state) {
    dialog.model()->item(row, 0)->setCheckState(state);
  }
};

TEST_F(UserRightsTest, RowsShowTheAccountsMask) {
  const struct {
    int rights;
    QList<int> rows;
  } cases[] = {
      {517, {1, 3, 10}},
      {0, {}},
      {1023, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {0xffff, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {1024 | 32, {6}},
  };
  CUserAuthorityWidget dialog;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rights);
    Kelm_UserInfo user = storedUser(2);
    user.Right = c.rights;
    dialog.onShowUserAuthority(user);
    EXPECT_EQ(dialog.model()->rowCount(), 10);
    EXPECT_EQ(tickedRows(dialog), c.rows);
    EXPECT_EQ(selectAll(dialog)->isChecked(), c.rows.size() == 10);
  }
  EXPECT_EQ(dialog.model()->item(5, 1)->text(), "ClientLog");
  EXPECT_EQ(dialog.model()->item(9, 0)->text(), "10");
}

TEST_F(UserRightsTest, OkSumsTheTickedRights) {
  const struct {
    const char* name;
    int rights;
    std::function<void(CUserAuthorityWidget&)> act;
    int sum;
  } cases[] = {
      {"Select All", 0, [](CUserAuthorityWidget& d) { clickSelectAll(d); }, 1023},
      {"Select All cleared", 517,
       [](CUserAuthorityWidget& d) {
         selectAll(d)->setChecked(true);
         selectAll(d)->setChecked(false);
       },
       0},
      {"bits 10 to 15 end 0", 0xffff, [](CUserAuthorityWidget&) {}, 1023},
      {"right 5 cleared", 0xffff, [](CUserAuthorityWidget& d) { tick(d, 5, Qt::Unchecked); }, 1023 - 32},
      {"unchanged", 517, [](CUserAuthorityWidget&) {}, 517},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CUserAuthorityWidget dialog;
    Kelm_UserInfo user = storedUser(2);
    user.Right = c.rights;
    dialog.onShowUserAuthority(user);
    dialog.show();
    c.act(dialog);
    QList<Kelm_UserInfo> handed;
    QObject::connect(&dialog, &CUserAuthorityWidget::setUserInfo, [&](Kelm_UserInfo u) { handed << u; });
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].Right, c.sum);
    EXPECT_EQ(handed[0].ID, 2);
    EXPECT_EQ(QString(handed[0].Name), "user2");
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST_F(UserRightsTest, TheAdministratorsRightsAreReadOnly) {
  CUserAuthorityWidget dialog;
  dialog.onShowUserAuthority(storedUser(1));
  EXPECT_FALSE(selectAll(dialog)->isEnabled());
  EXPECT_FALSE(dialog.table()->isEnabled());
  EXPECT_FALSE(okButton(dialog)->isEnabled());
  dialog.onShowUserAuthority(storedUser(2));
  EXPECT_TRUE(selectAll(dialog)->isEnabled());
  EXPECT_TRUE(dialog.table()->isEnabled());
  EXPECT_TRUE(okButton(dialog)->isEnabled());
}

TEST_F(UserRightsTest, TheCardSavesTheRightsFromTheDialog) {
  CUserInfoWidget card;
  card.initUserInfo(storedUser(2));
  card.show();
  CUserAuthorityWidget* dialog = card.authorityDialog();
  EXPECT_EQ(dialog->objectName(), "BoxDialog_CUserAuthorityDlg");
  EXPECT_EQ(dialog->size(), QSize(450, 430));
  EXPECT_EQ(dialog->cornerRadius(), 15);
  EXPECT_EQ(dialog->windowTitle(), "User Rights");
  fakeEngine().takeCalls();
  // The dialog runs modally from the card.
  bool shown = false;
  widgettest::whenModal([&](QWidget* modal) {
    shown = modal == dialog;
    EXPECT_EQ(tickedRows(*dialog), (QList<int>{1, 3, 10}));
    tick(*dialog, 1, Qt::Checked);
    widgettest::saveScreenshot(*dialog);
    QTest::mouseClick(okButton(*dialog), Qt::LeftButton);
  });
  card.onEditUserAuthority();
  EXPECT_TRUE(shown);
  EXPECT_EQ(fakeEngine().callsOf("EditUser"),
            std::vector<std::string>{"EditUser(\"user2\",\"user2\",\"pw\",519)"});
  EXPECT_EQ(card.userInfo().Right, 519);
  EXPECT_EQ(storedUser(2).Right, 519);
}

TEST_F(UserRightsTest, RefusedOrCancelledRightsKeepTheRecord) {
  const struct {
    const char* name;
    int editResult;
    bool ok;
    QString toast;
    size_t asked;
  } cases[] = {
      {"the store refuses", -1, true, "User edit error!-1", 1},
      {"the store fails with 0", 0, true, "User edit error!0", 1},
      {"Cancel", 1, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    userAnswers().editResult = c.editResult;
    CUserInfoWidget card;
    card.initUserInfo(storedUser(2));
    CUserAuthorityWidget* dialog = card.authorityDialog();
    emit card.showUserAuthority(card.userInfo());
    clickSelectAll(*dialog);
    ASSERT_EQ(dialog->tickedBits().size(), 10);
    clearToast();
    fakeEngine().takeCalls();
    QTest::mouseClick(byName<QToolButton>(*dialog, c.ok ? "toolButtonOK" : "toolButtonCancel"),
                      Qt::LeftButton);
    EXPECT_EQ(fakeEngine().callsOf("EditUser").size(), c.asked);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(card.userInfo().Right, 517);
    EXPECT_EQ(storedUser(2).Right, 517);
  }
}

}  // namespace

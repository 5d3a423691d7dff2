// The device user page and its add-user and password dialogs on the fake
// engine: the list as the device reports it (counts held to their arrays,
// "default" hidden on a channel), no action while the list is being read or
// after a failed read, the limits and refusals the page answers itself,
// user deletion by name with the administrator protected, the group dialog
// adding and modifying groups (found by name, names that do not fit
// refused), the records the dialogs send (a name or password that does not fit refused, never cut),
// the device's answers as their texts, and the reload after each success.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "ConfigFixture.h"
#include "SentRecords.h"
#include "binding/RecordBytes.h"
#include "maintenance/CUserManagerAddGroup.h"
#include "maintenance/CUserManagerAddUser.h"
#include "maintenance/CUserManagerConfig.h"
#include "maintenance/CUserManagerDeleteGroup.h"
#include "maintenance/CUserManagerModifyPassword.h"
#include "maintenance/CUserManagerModifyUser.h"
#include "maintenance/DeviceUserList.h"
#include "widgets/frames/CBoxDialog.h"

namespace {

namespace L = DeviceUserList;
constexpr int kDevice = 7;

void putText(QByteArray& r, int at, int width, const QByteArray& text) {
  r.replace(at, width, QByteArray(width, '\0'));
  r.replace(at, int(text.size()), text);
}
void putInt(QByteArray& r, int at, int value) {
  RecordBytes::writeInt(r.data(), int(r.size()), at, 4, value);
}

// A list record: the authorities, groups "admin" (all) and "user" (the first
// two), and users by name in group "user" ("admin" in "admin").
QByteArray listRecord(const QStringList& users, int groups = 2) {
  QByteArray r(L::kListSize, '\0');
  const QStringList all = {"Monitor_01", "Replay_01", "SysUpgrade", "NotAKey"};
  putInt(r, 0, int(all.size()));
  for (int i = 0; i < all.size(); ++i) putText(r, 4 + 32 * i, 32, all[i].toUtf8());
  putInt(r, L::kGroupCountAt, groups);
  for (int g = 0; g < groups; ++g) {
    const int at = L::kGroupsAt + g * L::kGroupSize;
    const QStringList names = g == 0 ? all : QStringList{"Monitor_01", "Replay_01"};
    putInt(r, at, int(names.size()));
    putText(r, at + L::kGroupNameAt, 32,
            g == 0   ? "admin"
            : g == 1 ? "user"
                     : QByteArray("g") + QByteArray::number(g));
    for (int i = 0; i < names.size(); ++i)
      putText(r, at + L::kGroupAuthoritiesAt + 32 * i, 32, names[i].toUtf8());
  }
  putInt(r, L::kUserCountAt, int(users.size()));
  for (int u = 0; u < users.size() && u < L::kMaxUsers; ++u) {
    const int at = L::kUsersAt + u * L::kUserSize;
    putText(r, at + L::kUserNameAt, 32, users[u].toUtf8());
    putText(r, at + L::kUserGroupAt, 32, users[u] == "admin" ? "admin" : "user");
    putText(r, at + L::kUserPasswordAt, 128, "pw");
  }
  return r;
}

// Closes any modal window shown while it lives and says whether one was:
// for the clicks that must open none (a pending whenModal would outlive
// them and take the next test's dialog).
class ModalWatch {
 public:
  ModalWatch() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        m_opened = true;
        modal->close();
      }
    });
    m_poll.start(5);
  }
  bool opened() const { return m_opened; }

 private:
  QTimer m_poll;
  bool m_opened = false;
};

class DeviceUserPage : public configtest::ConfigTest {
 protected:
  EngineApi engineApi() const override {
    return maintenancetest::withSentRecords(facadetest::fakeEngineApi());
  }
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(kDevice, 4, 0);
  }
  void TearDown() override {
    m_page.reset();
    ConfigTest::TearDown();
  }
  // Shows the page bound to channel and answers its read with list.
  void open(const QByteArray& list, int channel = -1) {
    bind(kDevice, channel);
    m_page = std::make_unique<CUserManagerConfig>();
    m_page->resize(786, 609);
    m_page->show();
    ASSERT_TRUE(m_page->reading());
    answer(L::kTypeReload, list);
  }
  QPushButton* button(const char* formName) const {
    for (QPushButton* b : m_page->findChildren<QPushButton*>())
      if (b->property("formName").toString() == QLatin1String(formName)) return b;
    return nullptr;
  }
  static QAbstractButton* dialogButton(QWidget* dialog, const char* formName) {
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
      if (b->property("formName").toString() == QLatin1String(formName)) return b;
    return nullptr;
  }
  QStringList rows() const {
    QStringList out;
    for (int r = 0; r < m_page->model()->rowCount(); ++r)
      out << m_page->model()->index(r, 0).data().toString() + ":" +
                 m_page->model()->index(r, 1).data().toString();
    return out;
  }
  void select(int row) {
    m_page->findChild<QTableView*>("tableViewUser")
        ->selectionModel()
        ->select(m_page->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  static std::vector<maintenancetest::SentRecord> sent() { return maintenancetest::sentRecords(); }
  static size_t reloads() { return callCount("GetDeviceConfig(7,-1,62,"); }

  std::unique_ptr<CUserManagerConfig> m_page;
};

TEST_F(DeviceUserPage, TheListShowsTheDevicesUsersWithDefaultHiddenOnAChannel) {
  open(listRecord({"admin", "default", "anna"}));
  EXPECT_EQ(rows(), QStringList({"1:admin", "2:default", "3:anna"}));
  EXPECT_EQ(m_page->model()->item(2, 0)->toolTip(), "anna");
  EXPECT_EQ(m_page->model()->item(2, 0)->statusTip(), "user");
  widgettest::saveScreenshot(*m_page, "_list");
  m_page.reset();
  open(listRecord({"admin", "default", "anna"}), 2);
  EXPECT_EQ(rows(), QStringList({"1:admin", "2:anna"})) << "numbers stay consecutive";
}

// A device's counts index fixed arrays: they are held to them.
TEST_F(DeviceUserPage, CountsFromTheDeviceAreHeldToTheirArrays) {
  QByteArray list = listRecord({"admin", "anna"});
  putInt(list, L::kUserCountAt, 100000);
  putInt(list, L::kGroupCountAt, -3);
  putInt(list, 0, 1 << 30);
  open(list);
  EXPECT_EQ(m_page->model()->rowCount(), L::kMaxUsers);
  EXPECT_EQ(L::groupCount(list), 0);
  EXPECT_EQ(L::authorityCount(list), L::kMaxAuthorities);
  EXPECT_TRUE(L::group(list, 0).isEmpty());
  EXPECT_EQ(L::user(list, L::kMaxUsers).size(), 0);
  // A dialog on a list without groups offers none and sends nothing.
  putInt(list, L::kUserCountAt, 2);
  m_page.reset();
  open(list);
  widgettest::whenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<CUserManagerAddUser*>(modal);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(modal->findChild<QComboBox*>("comboBoxGroup")->count(), 0);
    modal->findChild<QLineEdit*>("lineEditUserName")->setText("bob");
    clearToast();
    dialogButton(modal, "toolButtonOK")->click();
    EXPECT_EQ(toast(), "Add User Failed!");
    dialogButton(modal, "toolButtonCancel")->click();
  });
  button("toolButtonAddUser")->click();
  EXPECT_TRUE(sent().empty());
}

TEST_F(DeviceUserPage, NothingActsOnTheListWhileItIsReadOrAfterAFailedRead) {
  bind(kDevice, -1);
  m_page = std::make_unique<CUserManagerConfig>();
  m_page->show();
  ASSERT_TRUE(m_page->reading());
  for (const char* name :
       {"toolButtonAddUser", "toolButtonDeleteUser", "toolButtonModPassword", "toolButtonRefrush"})
    EXPECT_FALSE(button(name)->isEnabled()) << name;
  answer(L::kTypeReload, QByteArray(), 0);
  EXPECT_FALSE(m_page->reading());
  EXPECT_FALSE(button("toolButtonAddUser")->isEnabled()) << "a failed read allows no change";
  EXPECT_TRUE(button("toolButtonRefrush")->isEnabled());
  EXPECT_FALSE(toast().isEmpty());
  button("toolButtonRefrush")->click();
  ASSERT_TRUE(m_page->reading());
  answer(L::kTypeReload, listRecord({"admin"}));
  EXPECT_TRUE(button("toolButtonAddUser")->isEnabled());
  EXPECT_EQ(rows(), QStringList({"1:admin"}));
}

TEST_F(DeviceUserPage, TheUserLimitAndTheDeleteRulesAnswerOnThePage) {
  QStringList many{"admin"};
  for (int i = 1; i < CUserManagerConfig::kUserLimit; ++i) many << QStringLiteral("u%1").arg(i);
  open(listRecord(many));
  {
    ModalWatch watch;
    button("toolButtonAddUser")->click();
    EXPECT_EQ(toast(), "The number of users isn't more than 60 !");
    EXPECT_FALSE(watch.opened()) << "59 users: no dialog";
  }
  m_page.reset();
  many.removeLast();
  open(listRecord(many));
  {
    ModalWatch watch;
    button("toolButtonAddUser")->click();
    EXPECT_TRUE(watch.opened()) << "58 users: the dialog opens";
  }
  clearToast();
  button("toolButtonDeleteUser")->click();
  EXPECT_EQ(toast(), "Please Select One User!");
  select(0);
  {
    ModalWatch watch;
    button("toolButtonDeleteUser")->click();
    EXPECT_EQ(toast(), "Admin are not allowed to delete!");
    EXPECT_FALSE(watch.opened()) << "no prompt for the administrator";
  }
  EXPECT_TRUE(sent().empty());
}

TEST_F(DeviceUserPage, ADeletedUserGoesByItsRecordAndASuccessReloadsTheList) {
  open(listRecord({"admin", "anna", "bob"}));
  select(2);
  widgettest::whenModal([&](QWidget* modal) {
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
      if (b->text() == "OK") b->click();
  });
  const size_t before = reloads();
  button("toolButtonDeleteUser")->click();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].type, L::kTypeDeleteUser);
  EXPECT_EQ(sent()[0].bytes.size(), L::kUserSize);
  EXPECT_EQ(L::userName(sent()[0].bytes), "bob");
  EXPECT_EQ(RecordBytes::readText(sent()[0].bytes.constData(), L::kUserSize, L::kUserPasswordAt, 128), "pw")
      << "the record goes whole, as read";
  saved(L::kTypeDeleteUser, 0);
  EXPECT_EQ(toast(), "Delete User Failed!");
  EXPECT_EQ(reloads(), before) << "no reload after a failure";
  widgettest::whenModal([&](QWidget* modal) {
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
      if (b->text() == "OK") b->click();
  });
  button("toolButtonDeleteUser")->click();
  ASSERT_EQ(sent().size(), 2u);
  saved(L::kTypeDeleteUser, 1);
  EXPECT_EQ(toast(), "Delete User Success!");
  EXPECT_EQ(reloads(), before + 1);
  EXPECT_FALSE(button("toolButtonDeleteUser")->isEnabled()) << "nothing acts on the list while it is read";
}

TEST_F(DeviceUserPage, TheAddUserDialogSendsItsRecordOnlyWhenEveryRuleHolds) {
  open(listRecord({"admin"}));
  struct Case {
    const char* name;
    QString user, password, confirm;
    bool uncheckAll;
    QString toast;  // empty: sent
  };
  const QString rule = "User name can not contain .[ ] %\\ can not begin with &, also can not be empty";
  const Case cases[] = {
      {"blank name", "   ", "", "", false, rule},
      {"leading ampersand", "&bob", "", "", false, rule},
      {"a double quote", "bo\"b", "", "", false, rule},
      {"a full stop", "bo.b", "", "", false, rule},
      {"passwords differ", "bob", "a", "b", false,
       "The Password is not the same with the Confirm Password !"},
      {"no authority", "bob", "", "", true, "Empty Authority"},
      {"a name longer than its field", QString(15, QChar(0x5B57)), "", "", false,
       "UserName is too long for the device"},
      {"a password longer than its field", "bob", QString(64, QChar(0xE9)), QString(64, QChar(0xE9)), false,
       "User Password is too long for the device"},
      {"an inner ampersand, empty passwords", "b&ob", "", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    widgettest::whenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<CUserManagerAddUser*>(modal);
      ASSERT_TRUE(dialog);
      EXPECT_TRUE(modal->findChild<QCheckBox*>("checkBoxSharable")->isChecked());
      auto* group = modal->findChild<QComboBox*>("comboBoxGroup");
      EXPECT_EQ(group->count(), 2);
      group->setCurrentIndex(1);
      EXPECT_EQ(dialog->model()->rowCount(), 2);
      modal->findChild<QLineEdit*>("lineEditUserName")->setText(c.user);
      modal->findChild<QLineEdit*>("lineEditUserPassword")->setText(c.password);
      modal->findChild<QLineEdit*>("lineEditConfirmPassword")->setText(c.confirm);
      modal->findChild<QLineEdit*>("lineEditDescribe")->setText("memo");
      if (c.uncheckAll) {
        modal->findChild<QCheckBox*>("checkBoxSelectAll")->setChecked(true);
        modal->findChild<QCheckBox*>("checkBoxSelectAll")->setChecked(false);
      }
      clearToast();
      widgettest::saveScreenshot(*modal, "_adduser");
      dialogButton(modal, "toolButtonOK")->click();
      if (!c.toast.isEmpty()) { EXPECT_EQ(toast(), c.toast); }
      dialogButton(modal, "toolButtonCancel")->click();
    });
    const size_t before = sent().size();
    button("toolButtonAddUser")->click();
    EXPECT_EQ(sent().size(), before + (c.toast.isEmpty() ? 1 : 0));
  }
  ASSERT_EQ(sent().size(), 1u);
  const QByteArray user = sent()[0].bytes;
  EXPECT_EQ(sent()[0].type, L::kTypeAddUser);
  EXPECT_EQ(user.size(), L::kUserSize);
  EXPECT_EQ(L::userName(user), "b&ob");
  EXPECT_EQ(L::userGroup(user), "user");
  EXPECT_EQ(L::userMemo(user), "memo");
  EXPECT_TRUE(L::userSharable(user));
  EXPECT_EQ(L::userAuthorities(user), QStringList({"Monitor_01", "Replay_01"}));
  EXPECT_EQ(user[L::kUserDeviceFlagAt], 0);
}

TEST_F(DeviceUserPage, TheDevicesAnswersShowTheirTextsAndOnlyASuccessClosesAndReloads) {
  open(listRecord({"admin", "anna"}));
  struct Answer {
    int result;
    const char* toast;
  };
  const Answer answers[] = {{-1006, "The User is Existing!"},
                            {-1, "Unknown Error!"},
                            {-1010, "Add User Failed!"},
                            {0, "Add User Failed!"},
                            {1, "Add User Success!"}};
  int accepted = -1;
  widgettest::whenModal([&](QWidget* modal) {
    modal->findChild<QLineEdit*>("lineEditUserName")->setText("bob");
    for (const Answer& a : answers) {
      SCOPED_TRACE(a.result);
      dialogButton(modal, "toolButtonOK")->click();
      EXPECT_FALSE(dialogButton(modal, "toolButtonOK")->isEnabled()) << "one save at a time";
      saved(L::kTypeAddUser, a.result);
      EXPECT_EQ(toast(), a.toast);
      if (a.result <= 0) { EXPECT_TRUE(modal->isVisible()); }
    }
  });
  const size_t before = reloads();
  button("toolButtonAddUser")->click();
  accepted = m_page->addUserDialog()->result();
  EXPECT_EQ(accepted, QDialog::Accepted);
  EXPECT_EQ(sent().size(), 5u);
  EXPECT_EQ(reloads(), before + 1) << "the success reloads the list";
  answer(L::kTypeReload, listRecord({"admin", "anna", "bob"}));
  EXPECT_EQ(rows().last(), "3:bob");
}

TEST_F(DeviceUserPage, AWrongOldPasswordIsTheDevicesAnswerAndKeepsTheDialogOpen) {
  open(listRecord({"admin", "default", "anna"}), 1);
  widgettest::whenModal([&](QWidget* modal) {
    auto* users = modal->findChild<QComboBox*>("comboBoxUserName");
    EXPECT_EQ(users->count(), 2) << "default is not offered on a channel";
    users->setCurrentIndex(1);
    modal->findChild<QLineEdit*>("lineEditOldPassword")->setText("old");
    modal->findChild<QLineEdit*>("lineEditNewPassword")->setText("new");
    modal->findChild<QLineEdit*>("lineEditConfirmPassword")->setText("other");
    dialogButton(modal, "toolButtonOK")->click();
    EXPECT_EQ(toast(), "The New Password is not the same with the Confirm Password !");
    modal->findChild<QLineEdit*>("lineEditConfirmPassword")->setText("new");
    widgettest::saveScreenshot(*modal, "_password");
    dialogButton(modal, "toolButtonOK")->click();
    saved(L::kTypeModifyPassword, -1009);
    EXPECT_EQ(toast(), "The Password is Error!");
    EXPECT_TRUE(modal->isVisible());
    modal->findChild<QLineEdit*>("lineEditNewPassword")->setText(QString(64, QChar(0xE9)));
    modal->findChild<QLineEdit*>("lineEditConfirmPassword")->setText(QString(64, QChar(0xE9)));
    clearToast();
    dialogButton(modal, "toolButtonOK")->click();
    EXPECT_EQ(toast(), "New Password is too long for the device");
    dialogButton(modal, "toolButtonCancel")->click();
  });
  button("toolButtonModPassword")->click();
  ASSERT_EQ(sent().size(), 1u);
  const QByteArray record = sent()[0].bytes;
  EXPECT_EQ(sent()[0].type, L::kTypeModifyPassword);
  EXPECT_EQ(record.size(), L::kPasswordChangeSize);
  EXPECT_EQ(RecordBytes::readText(record.constData(), 288, 0, 32), "anna");
  EXPECT_EQ(RecordBytes::readText(record.constData(), 288, 32, 128), "old");
  EXPECT_EQ(RecordBytes::readText(record.constData(), 288, 160, 128), "new");
  EXPECT_FALSE(m_page->passwordDialog()->builtinAccountModified);
}

// Groups deleted one after another in one opening: each OK sends the group
// its item names, also after an earlier deletion moved the records of a
// list where a group holds no authority.
TEST_F(DeviceUserPage, TheDeleteGroupDialogDeletesTheGroupItNamesOneAfterAnother) {
  QByteArray list = listRecord({"admin"}, 4);
  const char* names[] = {"A", "B", "C", "D"};
  for (int g = 0; g < 4; ++g) {
    const int at = L::kGroupsAt + g * L::kGroupSize;
    putText(list, at + L::kGroupNameAt, 32, names[g]);
    putInt(list, at, g == 1 ? 0 : 2);  // B holds no authority
  }
  open(list);
  QStringList deleted;
  widgettest::whenModal([&](QWidget* modal) {
    auto* groups = modal->findChild<QComboBox*>("comboBoxGroup");
    auto* name = modal->findChild<QLineEdit*>("lineEditGroupName");
    ASSERT_EQ(groups->count(), 4);
    EXPECT_EQ(name->text(), "A");
    const auto remove = [&](const QString& group, int result, const char* toastText) {
      groups->setCurrentIndex(groups->findData(group));
      name->setText("typed, not used");
      dialogButton(modal, "toolButtonOK")->click();
      ASSERT_FALSE(sent().empty());
      deleted << L::groupName(sent().back().bytes);
      EXPECT_FALSE(dialogButton(modal, "toolButtonOK")->isEnabled()) << "one deletion at a time";
      EXPECT_FALSE(groups->isEnabled());
      saved(L::kTypeDeleteGroup, result);
      EXPECT_EQ(toast(), toastText);
      // The page's reload after a success, answered with what the device now holds.
      if (result > 0) answer(L::kTypeReload, list);
    };
    remove("A", 1, "Delete Group Success!");
    EXPECT_EQ(groups->count(), 3);
    EXPECT_EQ(name->text(), "B") << "the first group left is shown";
    remove("C", -1013, "It exists Users in this Group!");
    EXPECT_EQ(groups->count(), 3) << "a refused group stays listed";
    remove("C", 1, "Delete Group Success!");
    remove("D", -1, "Delete Group Failed!");
    EXPECT_EQ(L::groupCount(m_page->deleteGroupDialog()->list()), 2);
    widgettest::saveScreenshot(*modal, "_deletegroup");
    dialogButton(modal, "toolButtonCancel")->click();
  });
  button("toolButtonDeleteGroup")->click();
  EXPECT_EQ(deleted, QStringList({"A", "C", "C", "D"}));
  EXPECT_EQ(sent().back().bytes.size(), L::kGroupSize);
}

// An account modified keeps what the operator did not change: its own
// sharable flag (a private account edited for its memo stays private), the
// device's flag; the administrator account cannot be saved here.
TEST_F(DeviceUserPage, AModifiedUserKeepsItsOwnSharingAndTheDevicesFlag) {
  QByteArray list = listRecord({"admin", "anna", "bob"});
  const int anna = L::kUsersAt + L::kUserSize;
  list[anna + L::kUserDeviceFlagAt] = 7;
  list[anna + L::kUserSharableAt] = 0;
  list[anna + L::kUserSize + L::kUserSharableAt] = 1;  // bob shares
  putInt(list, anna, 1);
  putText(list, anna + 4, 32, "Replay_01");
  open(list);
  widgettest::whenModal([&](QWidget* modal) {
    auto* users = modal->findChild<QComboBox*>("comboBoxUserName");
    auto* sharable = modal->findChild<QCheckBox*>("checkBoxSharable");
    EXPECT_FALSE(dialogButton(modal, "toolButtonModify")->isEnabled())
        << "the administrator is not saved here";
    users->setCurrentIndex(2);
    EXPECT_TRUE(sharable->isChecked()) << "bob shares";
    users->setCurrentIndex(1);
    EXPECT_FALSE(sharable->isChecked()) << "anna does not";
    EXPECT_TRUE(dialogButton(modal, "toolButtonModify")->isEnabled());
    EXPECT_EQ(modal->findChild<QComboBox*>("comboBoxGroup")->currentText(), "user");
    auto* model = qobject_cast<CUserManagerModifyUser*>(modal)->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->item(0, 0)->checkState(), Qt::Unchecked) << "Monitor_01 is not anna's";
    EXPECT_EQ(model->item(1, 0)->checkState(), Qt::Checked);
    modal->findChild<QLineEdit*>("lineEditUser")->setText("an.na");
    dialogButton(modal, "toolButtonModify")->click();
    EXPECT_EQ(toast(), "User name can not contain .[ ] %\\ can not begin with &, also can not be empty");
    modal->findChild<QLineEdit*>("lineEditUser")->setText("anna");
    modal->findChild<QLineEdit*>("lineEditDescribe")->setText("new memo");
    widgettest::saveScreenshot(*modal, "_modifyuser");
    dialogButton(modal, "toolButtonModify")->click();
    saved(L::kTypeModifyUser, -1006);
    EXPECT_EQ(toast(), "The User is Existing!");
    dialogButton(modal, "toolButtonModify")->click();
    saved(L::kTypeModifyUser, 1);
    EXPECT_EQ(toast(), "Modify User Success!");
  });
  button("toolButtonModUser")->click();
  EXPECT_EQ(m_page->modifyUserDialog()->result(), QDialog::Accepted);
  ASSERT_EQ(sent().size(), 2u);
  const QByteArray record = sent().back().bytes;
  EXPECT_EQ(sent().back().type, L::kTypeModifyUser);
  ASSERT_EQ(record.size(), L::kModifyUserSize);
  const QByteArray user = record.mid(L::kNameBytes);
  EXPECT_EQ(RecordBytes::readText(record.constData(), L::kModifyUserSize, 0, 32), "anna");
  EXPECT_EQ(L::userMemo(user), "new memo");
  EXPECT_FALSE(L::userSharable(user)) << "saving a memo leaves sharing off";
  EXPECT_EQ(user[L::kUserDeviceFlagAt], 7);
  EXPECT_EQ(L::userAuthorities(user), QStringList({"Replay_01"}));
  EXPECT_EQ(RecordBytes::readText(user.constData(), L::kUserSize, L::kUserPasswordAt, 128), "")
      << "no password";
}

TEST(DeviceUserTexts, AuthorityKeysAndResultTextsAreTheDevicesOwn) {
  EXPECT_EQ(L::authorityKeys().size(), 100);
  EXPECT_EQ(L::authorityKeys().indexOf("Replay_16"), L::authorityKeys().indexOf("Replay_20") + 1);
  EXPECT_EQ(L::displayText("NotAKey", L::authorityKeys(), L::authorityKeys()), "NotAKey");
  struct Case {
    int type, result;
    const char* text;
  };
  const Case cases[] = {
      {L::kTypeModifyPassword, -1009, "The Password is Error!"},
      {L::kTypeModifyPassword, 0, "Modify Password Failed!"},
      {L::kTypeDeleteGroup, -1013, "It exists Users in this Group!"},
      {L::kTypeDeleteGroup, -1010, "This Group is not existing!"},
      {L::kTypeDeleteGroup, -1006, "Delete Group Failed!"},
      {L::kTypeAddGroup, -1013, "Add Group Failed!"},
      {L::kTypeDeleteUser, -1011, "Delete User Failed!"},
      {L::kTypeModifyUser, 1, "Modify User Success!"},
  };
  for (const Case& c : cases) EXPECT_EQ(L::resultText(c.type, c.result), c.text) << c.type << " " << c.result;
}

// The group dialog's authority rows: their check marks and texts.
QStringList authorityRows(const CUserManagerAddGroup& dialog) {
  QStringList out;
  const QStandardItemModel* model = dialog.model();
  for (int r = 0; r < model->rowCount(); ++r)
    out << (model->item(r, 0)->checkState() == Qt::Checked ? "x " : "- ") + model->item(r, 1)->text();
  return out;
}

TEST_F(DeviceUserPage, TheGroupLimitAnswersOnThePage) {
  open(listRecord({"admin"}, CUserManagerConfig::kGroupLimit));
  {
    ModalWatch watch;
    button("toolButtonAddGroup")->click();
    EXPECT_EQ(toast(), "The number of groups isn't more than 50 !");
    EXPECT_FALSE(watch.opened()) << "49 groups: no dialog";
  }
  m_page.reset();
  open(listRecord({"admin"}, CUserManagerConfig::kGroupLimit - 1));
  ModalWatch watch;
  button("toolButtonAddGroup")->click();
  EXPECT_TRUE(watch.opened()) << "48 groups: the dialog opens";
  EXPECT_TRUE(sent().empty());
}

TEST_F(DeviceUserPage, TheGroupDialogAddsAGroupOnlyWhenEveryRuleHolds) {
  open(listRecord({"admin"}));
  struct Case {
    const char* name;
    QString group;
    bool uncheckAll;
    QString toast;  // empty: sent
  };
  const QString rule = "Group name can not contain .[ ] %\\ can not begin with &, also can not be empty";
  const Case cases[] = {
      {"only blanks", "   ", false, rule},
      {"leading ampersand", "&ops", false, rule},
      {"a double quote", "o\"ps", false, rule},
      {"a bracket", "o[ps", false, rule},
      {"no authority", "ops", true, "Empty Authority"},
      {"a name longer than its field", QString(15, QChar(0x5B57)), false,
       "GroupName is too long for the device"},
      {"blanks around", " ops ", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    widgettest::whenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<CUserManagerAddGroup*>(modal);
      ASSERT_TRUE(dialog);
      EXPECT_EQ(modal->windowTitle(), "Add Group Dlg");
      EXPECT_FALSE(modal->findChild<QComboBox*>("comboBoxGroupName")->isVisible());
      EXPECT_EQ(dialogButton(modal, "toolButtonOK")->text(), "Add");
      EXPECT_TRUE(modal->findChild<QLineEdit*>("lineEditGroup")->text().isEmpty());
      EXPECT_EQ(authorityRows(*dialog),
                QStringList({"x " + L::displayText("Monitor_01", L::authorityKeys(), L::authorityDisplays()),
                             "x " + L::displayText("Replay_01", L::authorityKeys(), L::authorityDisplays()),
                             "x " + L::displayText("SysUpgrade", L::authorityKeys(), L::authorityDisplays()),
                             "x NotAKey"}));
      modal->findChild<QLineEdit*>("lineEditGroup")->setText(c.group);
      modal->findChild<QLineEdit*>("lineEditDescribe")->setText("night shift");
      if (c.uncheckAll) {
        modal->findChild<QCheckBox*>("checkBoxSelectAll")->setChecked(true);
        modal->findChild<QCheckBox*>("checkBoxSelectAll")->setChecked(false);
      }
      dialog->model()->item(1, 0)->setCheckState(Qt::Unchecked);
      clearToast();
      widgettest::saveScreenshot(*modal, "_addgroup");
      dialogButton(modal, "toolButtonOK")->click();
      if (!c.toast.isEmpty()) { EXPECT_EQ(toast(), c.toast); }
      dialogButton(modal, "toolButtonCancel")->click();
    });
    const size_t before = sent().size();
    button("toolButtonAddGroup")->click();
    EXPECT_EQ(sent().size(), before + (c.toast.isEmpty() ? 1 : 0));
  }
  ASSERT_EQ(sent().size(), 1u);
  const QByteArray group = sent()[0].bytes;
  EXPECT_EQ(sent()[0].type, L::kTypeAddGroup);
  ASSERT_EQ(group.size(), L::kGroupSize);
  EXPECT_EQ(L::groupName(group), " ops ");
  EXPECT_EQ(L::groupMemo(group), "night shift");
  EXPECT_EQ(L::groupAuthorities(group), QStringList({"Monitor_01", "SysUpgrade", "NotAKey"}));
}

TEST_F(DeviceUserPage, TheGroupDialogModifiesTheGroupItNamesAndKeepsItsInputOnARefusal) {
  QByteArray list = listRecord({"admin"}, 3);
  // The third group holds an authority the device no longer lists.
  const int third = L::kGroupsAt + 2 * L::kGroupSize;
  putInt(list, third, 2);
  putText(list, third + L::kGroupAuthoritiesAt, 32, "Replay_01");
  putText(list, third + L::kGroupAuthoritiesAt + 32, 32, "Gone_01");
  putText(list, third + L::kGroupMemoAt, 32, "third memo");
  open(list);
  const QString replay = L::displayText("Replay_01", L::authorityKeys(), L::authorityDisplays());
  const QString monitor = L::displayText("Monitor_01", L::authorityKeys(), L::authorityDisplays());
  const QString upgrade = L::displayText("SysUpgrade", L::authorityKeys(), L::authorityDisplays());
  widgettest::whenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<CUserManagerAddGroup*>(modal);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(modal->windowTitle(), "Modify Group Dlg");
    EXPECT_EQ(dialogButton(modal, "toolButtonOK")->text(), "Modify");
    auto* groups = modal->findChild<QComboBox*>("comboBoxGroupName");
    ASSERT_EQ(groups->count(), 3);
    EXPECT_EQ(groups->currentText(), "admin");
    EXPECT_EQ(modal->findChild<QLineEdit*>("lineEditGroup")->text(), "admin");
    EXPECT_EQ(authorityRows(*dialog),
              QStringList({"x " + monitor, "x " + replay, "x " + upgrade, "x NotAKey"}));
    dialog->model()->item(0, 0)->setCheckState(Qt::Unchecked);
    groups->setCurrentIndex(2);
    EXPECT_EQ(modal->findChild<QLineEdit*>("lineEditGroup")->text(), "g2");
    EXPECT_EQ(modal->findChild<QLineEdit*>("lineEditDescribe")->text(), "third memo");
    EXPECT_EQ(authorityRows(*dialog),
              QStringList({"- " + monitor, "x " + replay, "- " + upgrade, "- NotAKey"}))
        << "the unknown authority shows no mark";
    modal->findChild<QLineEdit*>("lineEditGroup")->setText("night");
    widgettest::saveScreenshot(*modal, "_modifygroup");
    dialogButton(modal, "toolButtonOK")->click();
    EXPECT_FALSE(dialogButton(modal, "toolButtonOK")->isEnabled()) << "one save at a time";
    dialogButton(modal, "toolButtonOK")->click();
    EXPECT_EQ(sent().size(), 1u);
    saved(L::kTypeModifyGroup, -1007);
    EXPECT_EQ(toast(), "This Group is Existing!");
    EXPECT_TRUE(modal->isVisible()) << "a refusal keeps the dialog and its input";
    EXPECT_EQ(modal->findChild<QLineEdit*>("lineEditGroup")->text(), "night");
    dialogButton(modal, "toolButtonOK")->click();
    ASSERT_EQ(sent().size(), 2u);
    saved(L::kTypeModifyGroup, 0);
    EXPECT_EQ(toast(), "Modify Group Failed!");
    dialogButton(modal, "toolButtonOK")->click();
    saved(L::kTypeModifyGroup, 1);
    EXPECT_EQ(toast(), "Modify Group Success!");
  });
  const size_t before = reloads();
  button("toolButtonModGroup")->click();
  EXPECT_EQ(m_page->groupDialog()->result(), QDialog::Accepted);
  EXPECT_EQ(reloads(), before + 1) << "the list is read again";
  ASSERT_EQ(sent().size(), 3u);
  const QByteArray record = sent()[0].bytes;
  EXPECT_EQ(sent()[0].type, L::kTypeModifyGroup);
  ASSERT_EQ(record.size(), L::kModifyGroupSize);
  EXPECT_EQ(RecordBytes::readText(record.constData(), int(record.size()), 0, 32), "g2") << "the present name";
  const QByteArray inner = record.mid(32);
  EXPECT_EQ(L::groupName(inner), "night");
  EXPECT_EQ(L::groupMemo(inner), "third memo");
  EXPECT_EQ(L::groupAuthorities(inner), QStringList({"Replay_01"})) << "the unknown authority is dropped";
}

TEST_F(DeviceUserPage, ModifyingOnADeviceWithoutGroupsSendsNothing) {
  open(listRecord({"admin"}, 0));
  widgettest::whenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<CUserManagerAddGroup*>(modal);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(modal->findChild<QComboBox*>("comboBoxGroupName")->count(), 0);
    EXPECT_TRUE(modal->findChild<QLineEdit*>("lineEditGroup")->text().isEmpty());
    EXPECT_FALSE(authorityRows(*dialog).join("").contains("x "));
    modal->findChild<QLineEdit*>("lineEditGroup")->setText("ops");
    modal->findChild<QCheckBox*>("checkBoxSelectAll")->setChecked(true);
    clearToast();
    dialogButton(modal, "toolButtonOK")->click();
    EXPECT_EQ(toast(), "Modify Group Failed!");
    dialogButton(modal, "toolButtonCancel")->click();
  });
  button("toolButtonModGroup")->click();
  EXPECT_TRUE(sent().empty());
}

// The page and each of its dialogs in both skins, every window built once
// its skin is loaded, filled from a list of three users and two groups.
TEST_F(DeviceUserPage, ThePageAndEveryDialogInBothSkins) {
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    open(listRecord({"admin", "default", "anna"}));
    select(2);
    const QString in = QStringLiteral("_%1").arg(QLatin1String(skin));
    widgettest::saveScreenshot(*m_page, in + "_list");
    for (const char* name : {"toolButtonAddUser", "toolButtonModUser", "toolButtonModPassword",
                             "toolButtonAddGroup", "toolButtonModGroup", "toolButtonDeleteGroup"}) {
      SCOPED_TRACE(name);
      bool shown = false;
      widgettest::whenModal([&](QWidget* modal) {
        shown = true;
        widgettest::saveScreenshot(*modal, in + "_" + QLatin1String(name));
        modal->close();
      });
      button(name)->click();
      EXPECT_TRUE(shown);
    }
    m_page->on_btnSafeQuestion_clicked();
    ASSERT_TRUE(m_page->safeQuestionWindow());
    widgettest::saveScreenshot(*m_page->safeQuestionWindow(), in + "_safe_question");
    m_page.reset();
  }
}

}  // namespace

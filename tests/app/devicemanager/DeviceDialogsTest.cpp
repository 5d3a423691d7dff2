// The device dialogs on the fake engine: the edit dialog's refusals, what
// it adds and saves per login type; the initialisation dialog's request text
// and the device's answers; the group dialogs' names.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "CGlobalLogic.h"
#include "KelmChannelCounts.h"
#include "ManagerFixture.h"
#include "devicemanager/CAddGroupDlg.h"
#include "devicemanager/CChoiceGroupdlg.h"
#include "devicemanager/CDeviceEditDlg.h"
#include "devicemanager/CInitUserInfoDlg.h"
#include "devicemanager/DeviceGroups.h"

namespace {

using managertest::managerEngine;
using managertest::ManagerTest;

// Fixture for the edit, initialisation and group dialogs. Its helpers reach the widgets by object
// name, so tests fill in and read the dialogs as a user sees them; the outcome is then checked
// through the calls the fake engine recorded and the last notice shown.
class DeviceDialogs : public ManagerTest {
 protected:
  // The type defaults to a line edit, the most frequent case here. A wrong name or type gives
  // null, which the callers dereference, so renaming a widget in a dialog breaks these tests.
  template <typename T = QLineEdit>
  static T* field(QWidget& dialog, const char* name) {
    return dialog.findChild<T*>(QLatin1String(name));
  }
  // Looks the type up by the item's data, since the order of the entries need not match the login
  // type numbers. A type that is not offered gives index -1 and clears the choice.
  static void chooseLoginType(CDeviceEditDlg& dialog, int loginType) {
    auto* box = field<QComboBox>(dialog, "LoginType");
    box->setCurrentIndex(box->findData(loginType));
  }
};

// Tests the form check without opening a dialog: an empty return means the form may be saved, any
// other text is the notice to show.
TEST_F(DeviceDialogs, EditDialogRefusesWhatCannotBeSaved) {
  struct Case {
    int loginType;
    QString name;
    QString address;
    QString cloudId;
    QString ipv6;
    QString user;
    QString password;
    const char* notice;
  };
  // The longest name that passes. The notice speaks of 64, but a name of 64 is already refused.
  const QString name63 = QString(63, 'n');
  // The letter takes two bytes in UTF-8, so 32 of them make 64 bytes. The name is refused although
  // it has few characters: the limit counts bytes.
  const QString twoByte32 = QString(32, QChar(0x00e9));
  // Each row breaks one rule and leaves the fields checked before it valid, so the notice belongs
  // to that rule. An IPv6 address of one blank counts as empty, and a serial of 11 characters is
  // refused while 10 and 12 pass below.
  const Case cases[] = {
      {0, "", "127.0.0.1", "", "", "admin", "", "Device name is Empty!"},
      {0, QString(64, 'n'), "127.0.0.1", "", "", "admin", "", "Device name Maximum character limit is 64"},
      {0, twoByte32, "127.0.0.1", "", "", "admin", "", "Device name Maximum character limit is 64"},
      {2, "cam", "", "12345678901", "", "admin", "", "Wrong serial format!"},
      {0, "cam", "", "", "", "admin", "", "Input IP!"},
      {0, "cam", "127.0.0", "", "", "admin", "", "IP format is incorrect !"},
      {0, "cam", "127.0.0.300", "", "", "admin", "", "IP format is incorrect !"},
      {6, "cam", "ab", "", "", "admin", "", "The length of the domain name can not be less than 3!"},
      {5, "cam", "", "", " ", "admin", "", "Input ipv6 address!"},
      {0, "cam", "127.0.0.1", "", "", "", "", "User name is Empty!"},
      {0, "cam", "127.0.0.1", "", "", "admin", QString(64, 'p'),
       "User name and password take at most 63 bytes"},
      {6, "cam", QString(64, 'd'), "", "", "admin", "", "The address is too long"},
  };
  for (const Case& c : cases) {
    // The form is filled in the order of its members; the empty braces leave the fifth at its
    // default. It is not const because the check may rewrite it.
    CDeviceEditDlg::Form form{c.loginType, c.name, c.address, c.cloudId, {}, c.ipv6, c.user, c.password};
    EXPECT_EQ(CDeviceEditDlg::checkForm(form), c.notice) << c.name.left(8).toStdString() << " " << c.notice;
  }
  const Case passing[] = {
      {0, name63, "127.0.0.1", "", "", "admin", "", ""},
      {6, "cam", "abc", "", "", "admin", "", ""},
      {2, "cam", "", "0123456789", "", "admin", "", ""},
      {2, "cam", "", "0123456789ab", "", "admin", "", ""},
  };
  for (const Case& c : passing) {
    CDeviceEditDlg::Form form{c.loginType, c.name, c.address, c.cloudId, {}, c.ipv6, c.user, c.password};
    EXPECT_EQ(CDeviceEditDlg::checkForm(form), "") << c.name.left(8).toStdString();
    // Types 6 and 0 differ for the user, who picks domain or IP, but are stored alike. The check
    // therefore changes the form's type as well as approving it.
    if (c.loginType == 6) { EXPECT_EQ(form.loginType, 0) << "a domain is saved as login type 0"; }
    // A serial is completed with a fixed suffix during the check, so the caller must save the form
    // it gets back and not the text that was typed.
    if (c.loginType == 2) { EXPECT_EQ(form.cloudId, c.cloudId + "_000000000000"); }
  }
}

// One dialog adds five devices in turn, which also shows that nothing typed for one device is left
// over for the next.
TEST_F(DeviceDialogs, EditDialogAddsByEachLoginType) {
  struct Case {
    int loginType;
    const char* typed;  // into the field of that login type
    int vendorIndex;
    const char* expected;
  };
  // A serial goes out through a call of its own, with the suffix on the id but not on the name.
  // The other types share the address call. The last row has vendor 1, whose port becomes 80 and
  // whose channel count, 4, comes from the form.
  const Case cases[] = {
      {0, "127.0.0.10", 0, "AddDeviceByIP(\"127.0.0.10\",34567,\"admin\",\"\",0,\"127.0.0.10\",0,1,2,1)"},
      {6, "cams.example", 0,
       "AddDeviceByIP(\"cams.example\",34567,\"admin\",\"\",0,\"cams.example\",0,1,2,1)"},
      {2, "1234567890abcdef", 0,
       "AddDeviceByID(\"1234567890abcdef_000000000000\",\"admin\",\"\",0,\"1234567890abcdef\",0)"},
      {5, "fe80::20", 0, "AddDeviceByIP(\"fe80::20\",34567,\"admin\",\"\",0,\"fe80::20\",0,1,2,1)"},
      {0, "127.0.0.11", 1, "AddDeviceByIP(\"127.0.0.11\",80,\"admin\",\"\",1,\"127.0.0.11\",0,4,1,1)"},
  };
  CDeviceEditDlg dialog;
  for (const Case& c : cases) {
    // Drops what earlier rounds recorded, so the exact comparison below sees this round's call
    // alone.
    facadetest::fakeEngine().takeCalls();
    // An id of -1 puts the dialog in its add mode; it is set again each round because the dialog
    // is reused.
    dialog.setDeviceID(-1);
    dialog.show();
    field<QComboBox>(dialog, "comboBoxVendor")->setCurrentIndex(c.vendorIndex);
    chooseLoginType(dialog, c.loginType);
    const char* input = c.loginType == 2   ? "CloudID"
                        : c.loginType == 5 ? "lineEditIPV6Address"
                                           : "IPorDomain";
    // Typed key by key, because a line edit tells text entered by a user from text set by code,
    // and the name has to follow real typing.
    QTest::keyClicks(field(dialog, input), QString::fromUtf8(c.typed));
    EXPECT_EQ(field(dialog, "DeviceName")->text(), c.typed) << "the name follows the address";
    if (c.vendorIndex == 1) {
      EXPECT_EQ(field(dialog, "Port")->text(), "80");
      field<QComboBox>(dialog, "comboBoxDeviceType")->setCurrentIndex(2);  // NVR
      field(dialog, "lineEditChannelNum")->setText("4");
      widgettest::saveScreenshot(dialog, "-onvif");
    }
    // The hidden port field still counts: the expected call for this address carries 34567.
    if (c.loginType == 5) { EXPECT_FALSE(field(dialog, "Port")->isVisible()) << "IPv6 hides the port"; }
    EXPECT_TRUE(dialog.onSaveDeviceInfo()) << c.typed;
    EXPECT_EQ(calls("AddDevice"), std::vector<std::string>{c.expected});
    dialog.hide();
  }
  // With the engine at its limit nothing is added and the limit is told.
  managerEngine().addResults = {-100};
  // The engine's next answer to an add is -100, which here stands for a full device list.
  dialog.setDeviceID(-1);
  dialog.show();
  QTest::keyClicks(field(dialog, "IPorDomain"), "127.0.0.12");
  // The save reports false, so whoever called it must keep the dialog open and the input can be
  // used again.
  EXPECT_FALSE(dialog.onSaveDeviceInfo());
  EXPECT_EQ(lastNotice(), "The maximum of 1000 devices has been reached");
  EXPECT_EQ(field(dialog, "IPorDomain")->text(), "127.0.0.12") << "what was typed stays";
}

// Opens an existing device of each login type, changes one value and saves, to show that the type
// survives the round trip even where the chooser shows another.
TEST_F(DeviceDialogs, EditDialogShowsAndSavesEachLoginType) {
  struct Case {
    int loginType;
    const char* address;
    const char* visible;  // the address-like field shown
    int chooser;          // login type the chooser shows (-2: unchanged)
  };
  // A device of type -1 with a domain address is shown as type 6. Type 4 has a field but no
  // chooser value to compare, hence the -2.
  const Case cases[] = {
      {0, "127.0.0.5", "IPorDomain", 0},        {-1, "cams.example", "IPorDomain", 6}, {2, "", "CloudID", 2},
      {5, "fe80::5", "lineEditIPV6Address", 5}, {4, "", "lineEditUUID", -2},
  };
  CDeviceEditDlg dialog;
  int id = 1;
  for (const Case& c : cases) {
    addDevice(id, "gate", c.address, 0, c.loginType, "secret1");
    {
      // The device table is shared with the engine's own code, so it is changed under the engine's
      // mutex. The inner block releases the lock before the dialog starts to read the device.
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      // All five devices get a cloud id, though only the one of type 2 shows it.
      std::snprintf(facadetest::fakeEngine().devices[id].CloudID, 64, "0123456789");
    }
    dialog.setDeviceID(id);
    dialog.show();
    EXPECT_EQ(dialog.title(), "Edit Device");
    EXPECT_TRUE(field(dialog, c.visible)->isVisible()) << c.loginType;
    if (c.chooser != -2) {
      EXPECT_EQ(field<QComboBox>(dialog, "LoginType")->currentData().toInt(), c.chooser) << c.loginType;
    }
    EXPECT_EQ(field(dialog, "Password")->text(), "secret1");
    widgettest::saveScreenshot(dialog, QStringLiteral("-login%1").arg(c.loginType));
    facadetest::fakeEngine().takeCalls();
    // Changing the port gives the search below something new to find, so an edit call that sent
    // the old values would fail. The text can be set even where the field is hidden.
    field(dialog, "Port")->setText("34600");
    EXPECT_TRUE(dialog.onSaveDeviceInfo()) << c.loginType;
    const auto edits = calls("EditDevice");
    ASSERT_EQ(edits.size(), 1u) << c.loginType;
    // The login type is kept for -1 and saved as 4 for a UID device.
    const int saved = c.loginType == 6 ? 0 : c.loginType;
    // In the edit call the login type follows the port. The commas on both sides make the match
    // exact, so that type 0 is not found inside a longer number.
    EXPECT_NE(edits[0].find(",34600," + std::to_string(saved) + ","), std::string::npos) << edits[0];
    dialog.hide();
    ++id;
  }
}

// An ONVIF device's channel field shows its total: counts no login gives
// (here their sum overflows an int) show what a device can have.
TEST_F(DeviceDialogs, EditDialogShowsABoundedChannelTotal) {
  addDevice(1, "onvif", "127.0.0.5", 1);
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    // Twice 2147483647 is 4294967294, which no longer fits an int, so each count has to be bounded
    // before the two are added.
    facadetest::fakeEngine().devices[1].AnalogChan = 2147483647;
    facadetest::fakeEngine().devices[1].DigitalChan = 2147483647;
  }
  CDeviceEditDlg dialog;
  dialog.setDeviceID(1);
  dialog.show();
  // Both kinds are at their limit, so the total is twice the limit for one kind.
  EXPECT_EQ(field(dialog, "lineEditChannelNum")->text(), QString::number(2 * KELM_MAX_CHANNELS_PER_KIND));
  widgettest::saveScreenshot(dialog);
}

TEST_F(DeviceDialogs, EditDialogNameRules) {
  CDeviceEditDlg dialog;
  dialog.setDeviceID(-1);
  dialog.show();
  QLineEdit* name = field(dialog, "DeviceName");
  QTest::keyClicks(name, "porch");
  // The character is refused as it is typed: the rest of the name stays and the notice lists what
  // is not allowed.
  QTest::keyClicks(name, "\"");
  EXPECT_EQ(name->text(), "porch");
  EXPECT_EQ(lastNotice(), "Device name can't contains ?\\/*\"<>|'");
  // Blanks stay while typed, so a name can hold one; the name is trimmed
  // once, when it is taken.
  QTest::keyClicks(name, " light ");
  EXPECT_EQ(name->text(), "porch light ");
  // Until a name is typed by hand it copies the address. This one was typed first, so entering the
  // address must not replace it.
  QTest::keyClicks(field(dialog, "IPorDomain"), "127.0.0.3");
  EXPECT_EQ(name->text(), "porch light ") << "a name typed by hand stays";
  facadetest::fakeEngine().takeCalls();
  EXPECT_TRUE(dialog.onSaveDeviceInfo());
  const std::vector<std::string> adds = calls("AddDevice");
  ASSERT_EQ(adds.size(), 1u);
  // The trailing blank is gone from the call while the blank inside the name remains.
  EXPECT_NE(adds[0].find(",\"porch light\","), std::string::npos) << adds[0];
  EXPECT_EQ(DeviceGroups::popupWidth(30), 350);
  EXPECT_EQ(DeviceGroups::popupWidth(25), 250);
  EXPECT_EQ(DeviceGroups::popupWidth(70), 650);
}

// The request is compared as exact text, the space after the last colon included, so a change in
// formatting fails here as well.
TEST_F(DeviceDialogs, InitRequestQuotesEveryValue) {
  struct Case {
    QString user;
    QString password;
    const char* text;
  };
  // Each value is escaped on its own: a quote gets a backslash, a backslash is doubled and a tab
  // becomes \t. Unescaped, a quote in a user name would end the string early and break the
  // request.
  const Case cases[] = {
      {"keeper", "", R"({"RandomName":"r","RandomPwd":"p","NewName":"keeper","NewPwd": ""})"},
      {"a\"b", "c\\d", R"({"RandomName":"r","RandomPwd":"p","NewName":"a\"b","NewPwd": "c\\d"})"},
      {"tab\tx", "x", R"({"RandomName":"r","RandomPwd":"p","NewName":"tab\tx","NewPwd": "x"})"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CInitUserInfoDlg::requestText("r", "p", c.user, c.password).toStdString(), c.text);
}

// Goes through three refusals, one request that fails and a second that succeeds. The checks run
// on the same open dialog, so each step corrects just the fields the previous refusal was about.
TEST_F(DeviceDialogs, InitDialogChecksSendsOnceAndFollowsTheAnswer) {
  CInitUserInfoDlg dialog;
  dialog.setDeviceInfo("127.0.0.8", 34567, "r4nd0m", "s3cr3t");
  dialog.show();
  EXPECT_TRUE(field(dialog, "lineEditIP")->isReadOnly());
  widgettest::saveScreenshot(dialog);
  field(dialog, "lineEditUserName")->clear();
  button(&dialog, "btnOK")->click();
  EXPECT_EQ(lastNotice(), "Username can not be empty");
  field(dialog, "lineEditUserName")->setText("keeper");
  field(dialog, "lineEditPassword")->setText("one");
  field(dialog, "lineEditConfirm")->setText("two");
  button(&dialog, "btnOK")->click();
  EXPECT_EQ(lastNotice(), "Two passwords do not match");
  field(dialog, "lineEditUserName")->setText(QString(300, 'u'));
  // Makes the passwords equal again, so the length of the user name is the one thing left to
  // refuse.
  field(dialog, "lineEditConfirm")->setText("one");
  button(&dialog, "btnOK")->click();
  EXPECT_EQ(lastNotice(), "The user name or password is too long");
  EXPECT_TRUE(managerEngine().jsonWrites.empty());

  field(dialog, "lineEditUserName")->setText("keeper");
  button(&dialog, "btnOK")->click();
  ASSERT_EQ(managerEngine().jsonWrites.size(), 1u);
  const auto& sent = managerEngine().jsonWrites[0];
  // The device is not in the list yet, so there is no id to send; the address and port in the
  // request name it instead.
  EXPECT_EQ(sent.device, -1);
  EXPECT_EQ(sent.type, 373);
  EXPECT_EQ(sent.size, int(sizeof(RestorePasswordRequest)));
  EXPECT_EQ(sent.address, "127.0.0.8");
  EXPECT_EQ(sent.port, 34567);
  EXPECT_EQ(sent.command, "ChangeRandomUser");
  EXPECT_FALSE(button(&dialog, "btnOK")->isEnabled()) << "OK waits for the answer";
  // Clicking a disabled button does nothing, so the count stays at one and a request cannot go out
  // twice while its answer is due.
  button(&dialog, "btnOK")->click();
  EXPECT_EQ(managerEngine().jsonWrites.size(), 1u);

  struct Answer {
    int result;
    const char* notice;
  };
  // Zero and negative results share one network text. An unlisted code such as 150 falls through
  // to the last text, which carries the number so that it can be reported.
  const Answer answers[] = {
      {0, "Network error"},
      {-3, "Network error"},
      {102, "This feature is not supported or the user name and password are no longer the default"},
      {103, "Doesn't support this feature"},
      {117, "Data format error"},
      {129, "Does not support external IP to use this function"},
      {203, "Random username or password is wrong"},
      {206,
       "If the password is incorrect for more than 5 times, it is locked, restart the device and try again"},
      {217, "The new username is a reserved user and is not allowed"},
      {150, "Unkonwn Error Err=150"},
  };
  for (const Answer& a : answers) EXPECT_EQ(CInitUserInfoDlg::answerText(a.result), a.notice);
  // The result 100 would mean success, but the type is 372 and not the 373 that was sent. Closing
  // on it would report a change that was not confirmed.
  emit CGlobalLogic::Instance()->deviceConfigSaved(-1, -1, 372, 100);
  EXPECT_TRUE(dialog.isVisible()) << "another type's answer is not ours";
  // A refusal keeps the dialog and its fields and turns OK back on, so the user can try again; the
  // next click sends the request once more.
  emit CGlobalLogic::Instance()->deviceConfigSaved(-1, -1, 373, 203);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(button(&dialog, "btnOK")->isEnabled());
  button(&dialog, "btnOK")->click();
  emit CGlobalLogic::Instance()->deviceConfigSaved(-1, -1, 373, 100);
  EXPECT_EQ(lastNotice(), "The modification is successful");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The accepted name and password can still be read after the dialog has closed, so the caller
  // can take them over for the device.
  EXPECT_EQ(dialog.newUserName(), "keeper");
  EXPECT_EQ(dialog.newPassword(), "one");
}

// Unlike a device name, which is trimmed when it is saved, a group name is corrected in the field
// as soon as its text changes.
TEST_F(DeviceDialogs, GroupNamesAreTrimmedBoundedAndUnique) {
  addGroup(3, "Yard");
  CAddGroupDlg dialog;
  dialog.show();
  widgettest::saveScreenshot(dialog);
  QLineEdit* name = field(dialog, "lineEditGroupName");
  name->setText("  Porch  ");
  EXPECT_EQ(name->text(), "Porch");
  name->setText(QString(63, 'g'));
  // The refused text is not cut to length: the field goes back to the 63 letters it held before.
  name->setText(QString(64, 'g'));
  EXPECT_EQ(name->text(), QString(63, 'g')) << "the 64th byte is refused";
  EXPECT_EQ(lastNotice(), "Group name Maximum character limit is 64");

  struct Case {
    QString name;
    const char* notice;
    bool closes;
  };
  // The first two names keep the dialog open for a correction. A name that exists closes it as a
  // new one does, though nothing is added.
  const Case cases[] = {
      {"", "Input group name!", false},
      {"Tom's", "Group name can't contains American single quotes!", false},
      {"Yard", "Group name exist!", true},
      {"Garden", "Added Success!", true},
  };
  for (const Case& c : cases) {
    // Shown again each time because an earlier case may have closed it; without this the
    // visibility check could pass on a dialog that was already hidden.
    dialog.show();
    name->setText(c.name);
    button(&dialog, "btnSave")->click();
    EXPECT_EQ(lastNotice(), c.notice) << c.name.toStdString();
    EXPECT_EQ(!dialog.isVisible(), c.closes) << c.name.toStdString();
  }
  // Checked over all four cases at once: the single call proves that neither the invalid names nor
  // the duplicate reached the engine.
  EXPECT_EQ(calls("AddGroup"), std::vector<std::string>{"AddGroup(\"Garden\")"});
}

TEST_F(DeviceDialogs, ChoiceDialogListsGroupsAndReportsTheChosenId) {
  addGroup(4, "Yard");
  addGroup(5, "Garden");
  CChoiceGroupdlg dialog;
  // Two added groups and the default one make three; the default group comes first in the box.
  EXPECT_EQ(dialog.loadGroups(), 3);
  QComboBox* box = dialog.groups();
  ASSERT_EQ(box->count(), 3);
  EXPECT_EQ(box->itemText(0), "Default Group");
  EXPECT_EQ(box->itemText(2), "Garden");
  dialog.show();
  widgettest::saveScreenshot(dialog);
  // The spy has to be connected before the click, as it records only what is emitted afterwards.
  QSignalSpy chosen(&dialog, &CChoiceGroupdlg::choiceGroupInfo);
  box->setCurrentIndex(2);
  button(&dialog, "btnSave")->click();
  ASSERT_EQ(chosen.count(), 1);
  // The signal carries the group's id, 5, and not its place in the box, 2. The ids were picked to
  // differ from the places so that a mix-up shows.
  EXPECT_EQ(chosen[0][0].toLongLong(), 5);
}

}  // namespace

// One account's card as an operator uses it: the name rules applied key by
// key, the byte bound of the store's fields, password fields that allow no
// selecting, copying or pasting, saving with its refusals, and who may edit
// and remove which account.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include "UserPageFixture.h"

namespace {

using facadetest::fakeEngine;
using facadetest::storedUser;
using facadetest::userAnswers;
using settingstest::UserPageTest;

// One text serves every forbidden character and also a pasted inner space, so typed and pasted
// names are compared with the same toast.
const QString kForbiddenText = QStringLiteral("User name can not contain <>.[ ] %\"\\ /|:*'?");

class UserCardTest : public UserPageTest {
 protected:
  // The base set-up runs before anything is stored. User2 gets the rights 517 instead of the
  // default 65535, so a save that replaced the rights with the default would be noticed.
  void SetUp() override {
    UserPageTest::SetUp();
    storeAdministrator();
    m_user2 = storeUser(2, "user2", kOrdinary, 517);
    storeUser(3, "user3", kOrdinary, 1);
  }
  // A shown card of user2 in edit mode.
  std::unique_ptr<CUserInfoWidget> editingCard() {
    // A new card for each call, so a table row never inherits text or edit state from the row
    // before it.
    auto card = std::make_unique<CUserInfoWidget>();
    card->initUserInfo(m_user2);
    card->show();
    QTest::mouseClick(button(*card, "toolButtonEdit"), Qt::LeftButton);
    return card;
  }
  // The account as first stored. Later saves change the store and the card, not this copy, so
  // tests read the store through storedUser.
  Kelm_UserInfo m_user2;
};

TEST_F(UserCardTest, NameRulesUndoAKeystrokeThatBreaksThem) {
  struct Case {
    QString typed;
    QString shown;
    QString toast;  // empty: none
  };
  // The ampersand is refused only in front: "&Gate" loses it with a toast, "Gate&" keeps it. The
  // accented name shows that letters beyond ASCII are allowed.
  std::vector<Case> cases = {
      {"Gate", "Gate", ""},   {" Gate", "Gate", ""},  // a space at either end disappears without a toast
      {"Ga te", "Gate", ""},  {"&Gate", "Gate", "user name an not begin with &"},
      {"Gate&", "Gate&", ""}, {QString::fromUtf8("Géte"), QString::fromUtf8("Géte"), ""},
  };
  // One row for each forbidden character, typed after "Ga", so only that last keystroke may be
  // undone. The space is left out because a typed one disappears without this toast.
  for (const QChar c : QStringLiteral("<>.[]%\\/|:*'?\""))
    cases.push_back({QString("Ga") + c, "Ga", kForbiddenText});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    auto card = editingCard();
    QLineEdit* name = field(*card, "lineEditName");
    name->clear();
    // Cleared after the field is emptied, so only a toast raised by the typing is compared.
    clearToast();
    // The rules run after each key. In "Ga te" the space is at the end at the moment it is typed
    // and goes at once, so the "t" follows "Ga" directly and the result is "Gate".
    type(name, c.typed);
    EXPECT_EQ(name->text(), c.shown);
    EXPECT_EQ(toast(), c.toast);
  }
}

TEST_F(UserCardTest, PastedNameWithAnInnerSpaceIsRefused) {
  auto card = editingCard();
  QLineEdit* name = field(*card, "lineEditName");
  QApplication::clipboard()->setText("gate keeper");
  // Puts the cursor behind "user2", so the paste would give "user2gate keeper".
  QTest::keyClick(name, Qt::Key_End);
  QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
  // The pasted space arrives with letters on both sides, so it is not trimmed as an end space: the
  // whole paste is undone and the toast appears.
  EXPECT_EQ(name->text(), "user2");
  EXPECT_EQ(toast(), kForbiddenText);
}

TEST_F(UserCardTest, NamesStayBelowSixtyFourBytes) {
  const QString e = QString::fromUtf8("é");  // two bytes
  // The bound counts UTF-8 bytes. Thirty-one two-byte letters are 62 bytes: one ASCII letter makes
  // 63 and is accepted, one more two-byte letter makes 64 and is refused although the name has
  // only 32 characters.
  const struct {
    const char* name;
    QString start;
    QString key;
    bool accepted;
  } cases[] = {
      {"63 ascii bytes", QString(62, 'a'), "b", true},
      {"64 ascii bytes", QString(63, 'a'), "b", false},
      {"63 bytes with two-byte characters", e.repeated(31), "b", true},
      {"64 bytes with two-byte characters", e.repeated(31), e, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto card = editingCard();
    QLineEdit* name = field(*card, "lineEditName");
    // Sets the long start in one step; the toast is then cleared so that only the last key is
    // judged.
    name->setText(c.start);
    clearToast();
    type(name, c.key);
    EXPECT_EQ(name->text(), c.accepted ? c.start + c.key : c.start);
    EXPECT_EQ(toast(), c.accepted ? "" : "User name cannot be longer than 64 bits");
  }
}

TEST_F(UserCardTest, PasswordFieldsAllowNoSelectingCopyingOrPasting) {
  auto card = editingCard();
  for (const char* fieldName : {"lineEditPassword", "lineEditConfirmPsw"}) {
    SCOPED_TRACE(fieldName);
    QLineEdit* password = field(*card, fieldName);
    EXPECT_EQ(password->maxLength(), 32);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->contextMenuPolicy(), Qt::NoContextMenu);
    password->clear();
    QTest::keyClicks(password, "abc");
    // A known clipboard text serves twice: it must not get into the field here, and it must still
    // be there after the copy attempt below.
    QApplication::clipboard()->setText("pasted");
    QTest::keyClick(password, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(password->text(), "abc");
    QTest::keyClick(password, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(password->hasSelectedText());
    QTest::keyClick(password, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "pasted");
    QTest::mouseDClick(password, Qt::LeftButton);
    EXPECT_FALSE(password->hasSelectedText());
    // A plain key after the double click shows that nothing was selected and the cursor stayed at
    // the end: a selection would have been replaced by the "x".
    QTest::keyClick(password, Qt::Key_X);
    EXPECT_EQ(password->text(), "abcx");
  }
}

TEST_F(UserCardTest, OkWaitsForMatchingPasswordsAndSavesKeepingTheRights) {
  auto card = editingCard();
  QToolButton* ok = button(*card, "toolButtonOK");
  auto* tick = byName<QLabel>(*card, "labelConfirmRight");
  EXPECT_EQ(card->size(), QSize(210, 220));
  // A new account's empty password can be saved at once.
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_TRUE(tick->isVisible());
  // The two fields differ from the first key on, so OK goes off at once. A confirmation of "k" is
  // only the beginning of "k9" and is not enough.
  QTest::keyClicks(field(*card, "lineEditPassword"), "k9");
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_FALSE(tick->isVisible());
  QTest::keyClicks(field(*card, "lineEditConfirmPsw"), "k");
  EXPECT_FALSE(ok->isEnabled());
  QTest::keyClicks(field(*card, "lineEditConfirmPsw"), "9");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_TRUE(tick->isVisible());
  QLineEdit* name = field(*card, "lineEditName");
  name->clear();
  QTest::keyClicks(name, "gatekeeper");
  widgettest::saveScreenshot(*card, "-editing");
  // Drops the calls recorded so far, so the check below sees only what the save asks for.
  fakeEngine().takeCalls();
  QTest::mouseClick(ok, Qt::LeftButton);
  // The old name tells the store which account to change, followed by the new name and password.
  // The 517 is the account's stored right, which the card does not let the user edit here but must
  // pass on.
  EXPECT_EQ(fakeEngine().callsOf("EditUser"),
            std::vector<std::string>{"EditUser(\"user2\",\"gatekeeper\",\"k9\",517)"});
  EXPECT_FALSE(card->editing());
  EXPECT_EQ(card->size(), QSize(210, 150));
  // The card's own copy must follow the save too, not only the store.
  EXPECT_EQ(QString(card->userInfo().Name), "gatekeeper");
  EXPECT_EQ(QString(card->userInfo().Password), "k9");
  EXPECT_EQ(card->userInfo().Right, 517);
  EXPECT_EQ(QString(storedUser(2).Name), "gatekeeper");
  widgettest::saveScreenshot(*card, "-saved");
}

TEST_F(UserCardTest, ARefusedSaveStoresNothing) {
  const QString e = QString::fromUtf8("é");
  // The first three rows are refused before the store is asked, so their editResult of 1 plays no
  // part. Seventeen two-byte letters fit the field's limit of 32 characters but make 34 bytes. The
  // name "user3" is refused by the store itself, as that account exists. Of the store's own
  // errors, -2 keeps the card in edit mode and -5 ends it.
  const struct {
    const char* name;
    QString newName;
    QString password;
    QString confirm;
    int editResult;
    QString toast;
    bool asked;  // the store was asked
    bool editing;
  } cases[] = {
      {"empty name", "", "", "", 1, "Input username please!", false, true},
      {"unequal passwords", "user2", "a", "b", 1, "Two input password inconsistency!", false, true},
      {"33 bytes of password", "user2", e.repeated(17), e.repeated(17), 1,
       "Password cannot be longer than 32 bytes", false, true},
      {"another account's name", "user3", "", "", 1, "the user was exist", true, true},
      {"the store answers -2", "other", "", "", -2, "the user was exist", true, true},
      {"the store fails", "other", "", "", -5, "User edit error!-5", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    userAnswers().editResult = c.editResult;
    auto card = editingCard();
    field(*card, "lineEditName")->setText(c.newName);
    field(*card, "lineEditPassword")->setText(c.password);
    field(*card, "lineEditConfirmPsw")->setText(c.confirm);
    clearToast();
    fakeEngine().takeCalls();
    // Called directly because unequal passwords disable the OK button, and a click on it would
    // never reach the check.
    card->onOK();
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(fakeEngine().callsOf("EditUser").size(), c.asked ? 1u : 0u);
    EXPECT_EQ(card->editing(), c.editing);
    // Whatever the reason for the refusal, neither the card's copy nor the stored account may take
    // the typed values.
    EXPECT_EQ(QString(card->userInfo().Name), "user2");
    EXPECT_EQ(QString(storedUser(2).Name), "user2");
    EXPECT_EQ(QString(storedUser(2).Password), "");
    if (c.asked) {
      // The stored name and password are back in the fields.
      EXPECT_EQ(field(*card, "lineEditName")->text(), "user2");
      EXPECT_EQ(field(*card, "lineEditPassword")->text(), "");
      EXPECT_EQ(field(*card, "lineEditConfirmPsw")->text(), "");
    }
  }
}

TEST_F(UserCardTest, TheLoggedInAccountKeepsItsNameButMayChangeItsPassword) {
  CUserInfoWidget card;
  // Account 1 is the one logged in, so renaming it must be refused without asking the store.
  card.initUserInfo(storedUser(1));
  card.show();
  QTest::mouseClick(button(card, "toolButtonEdit"), Qt::LeftButton);
  field(card, "lineEditName")->setText("chief");
  fakeEngine().takeCalls();
  QTest::mouseClick(button(card, "toolButtonOK"), Qt::LeftButton);
  EXPECT_EQ(toast(), "The logged-in user cannot be renamed");
  EXPECT_TRUE(fakeEngine().callsOf("EditUser").empty());
  EXPECT_EQ(field(card, "lineEditName")->text(), "admin");
  // Edit mode stays on after the refusal, so the password can be typed below without pressing Edit
  // again.
  EXPECT_TRUE(card.editing());

  field(card, "lineEditPassword")->setText("s3");
  field(card, "lineEditConfirmPsw")->setText("s3");
  QTest::mouseClick(button(card, "toolButtonOK"), Qt::LeftButton);
  // Old and new name are equal here, which is how a change of password alone is sent.
  EXPECT_EQ(fakeEngine().callsOf("EditUser"),
            std::vector<std::string>{"EditUser(\"admin\",\"admin\",\"s3\",65535)"});
  EXPECT_FALSE(card.editing());
  EXPECT_EQ(QString(storedUser(1).Password), "s3");
}

TEST_F(UserCardTest, CancelPutsTheStoredNameBack) {
  auto card = editingCard();
  field(*card, "lineEditName")->setText("other");
  field(*card, "lineEditPassword")->setText("x");
  fakeEngine().takeCalls();
  QTest::mouseClick(button(*card, "toolButtonCancel"), Qt::LeftButton);
  // The typed values are dropped in favour of the stored ones, and the store is not asked.
  EXPECT_EQ(field(*card, "lineEditName")->text(), "user2");
  EXPECT_EQ(field(*card, "lineEditPassword")->text(), "");
  EXPECT_FALSE(card->editing());
  EXPECT_TRUE(fakeEngine().callsOf("EditUser").empty());
}

TEST_F(UserCardTest, EditAndRemoveByTheAdministratorOrTheUserHimself) {
  // Three rules are crossed: only the administrator removes, and never his own account; the tag
  // marks the card of whoever is logged in; editing is for the administrator on any card and for a
  // user on his own.
  const struct {
    const char* name;
    int loggedIn;
    int card;
    bool remove;
    bool tag;
    bool edit;
  } cases[] = {
      {"administrator on his own card", 1, 1, false, true, true},
      {"administrator on another's card", 1, 2, true, false, true},
      {"a user on his own card", 2, 2, false, true, true},
      {"a user on another user's card", 2, 3, false, false, false},
      {"a user on the administrator's card", 2, 1, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the card is built, so the card is filled with this account as the one logged in.
    userAnswers().loggedInId = c.loggedIn;
    CUserInfoWidget card;
    card.initUserInfo(storedUser(c.card));
    card.show();
    EXPECT_EQ(button(card, "removeButton")->isVisible(), c.remove);
    EXPECT_EQ(byName<QToolButton>(card, "ButtonUserTag")->isVisible(), c.tag);
    EXPECT_EQ(button(card, "toolButtonEdit")->isEnabled(), c.edit);
    // A card that is only shown stays small and locked, even for someone who may edit it.
    EXPECT_FALSE(button(card, "toolButtonUser")->isEnabled());
    EXPECT_FALSE(field(card, "lineEditName")->isEnabled());
    EXPECT_EQ(card.size(), QSize(210, 150));
  }
}

}  // namespace

// The security questions on the fake engine: the device's list (held to
// seven), the stored questions with their answers masked, the checks in
// their order, answers left alone going back byte for byte and typed ones
// only as their hash, the contact written only while the code goes to it
// and nothing the operator never saw changed, no save after a failed read,
// and the device user page offering the window by capability and login.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>

#include "ConfigFixture.h"
#include "SentRecords.h"
#include "binding/RecordBytes.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/Md5Digest.h"
#include "maintenance/CUserManagerConfig.h"
#include "maintenance/CUserManagerModifyPassword.h"
#include "maintenance/CUserManagerSafeQuestion.h"
#include "maintenance/DeviceUserList.h"
#include "widgets/frames/CBoxDialog.h"

namespace {

using P = CUserManagerSafeQuestion;
// The engine call checks further down spell this number out in their text, as in
// GetDeviceConfig(7,-1,75, so a new value has to be changed there as well.
constexpr int kDevice = 7;

// A record of count questions "q0".."qN", questions 1 and 2 chosen, their
// answers with bytes after the terminator, delivery to the contact.
QByteArray questions(int count, int first = 1, int second = 2) {
  // The record starts as filler and the fields are laid over it, so bytes that belong to no field
  // written here hold something a whole-record comparison can catch when the page alters it.
  QByteArray r = configtest::randomBytes(P::kSize, 75);
  const auto put = [&](int at, int v) { RecordBytes::writeInt(r.data(), P::kSize, at, 4, v); };
  // Clears the whole field before writing, so a zero follows any text shorter than the field. Both
  // replacements swap equal lengths, which keeps the record at kSize; a text longer than width
  // would run into the next field.
  const auto text = [&](int at, int width, const QByteArray& t) {
    r.replace(at, width, QByteArray(width, '\0'));
    r.replace(at, int(t.size()), t);
  };
  // The count goes in as given while the loop stops at kMaxQuestions. With count 12 the record
  // claims twelve questions but carries only q0 to q6, which is how the limit of the list gets
  // tested.
  put(P::kQuestionCount, count);
  for (int i = 0; i < std::min(count, P::kMaxQuestions); ++i)
    text(P::kQuestions + i * P::kTextBytes, P::kTextBytes, "q" + QByteArray::number(i));
  put(P::kIndex1, first);
  put(P::kIndex2, second);
  text(P::kAnswer1, P::kTextBytes, "Rex");
  // Rex takes bytes 0 to 2 and its terminator byte 3, so a page that rewrote the answer from its
  // text would lose this byte 10. Only sending the field back as it was read keeps it.
  r[P::kAnswer1 + 10] = 'x';  // the device's bytes past the answer
  text(P::kAnswer2, P::kTextBytes, "Rome");
  put(P::kDelivery, 1);
  text(P::kEmail, P::kContactBytes, "a@b.cd");
  text(P::kPhone, P::kContactBytes, "13800000000");
  return r;
}

// Drives one page through load() and ok(): the first feeds it a record as the device's reply, the
// second presses OK and hands back the bytes that went out. The page is built once per test and
// loaded repeatedly, so each load also has to clear what the last one left.
class SafeQuestionPage : public configtest::ConfigTest {
 protected:
  EngineApi engineApi() const override {
    return maintenancetest::withSentRecords(facadetest::fakeEngineApi());
  }
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(kDevice, 4, 0);
    bind(kDevice, -1);
    m_page = std::make_unique<P>();
    m_page->resize(630, 600);
  }
  void TearDown() override {
    // The page goes first, while the fixture it was built on is still set up.
    m_page.reset();
    ConfigTest::TearDown();
  }
  void load(const QByteArray& record, bool verification, int result = 1) {
    // Set before the page is shown, since the form's layout for this load depends on it.
    m_capabilities[P::kCapVerification] = verification ? 1 : 0;
    // Showing a visible widget does nothing in Qt, so the page is hidden first to make each load a
    // fresh showing that starts a new read for answer() to complete.
    m_page->hide();
    m_page->show();
    answer(P::kType, record, result);
  }
  template <typename T>
  T* w(const char* name) const {
    return configtest::formWidget<T>(*m_page, name);
  }
  void type(const char* answer, const char* confirm, const QString& text) {
    w<QLineEdit>(answer)->setText(text);
    w<QLineEdit>(confirm)->setText(text);
  }
  // What OK sent, or empty.
  QByteArray ok() {
    // A save is recognised by the list of sent records growing by exactly one. A refused press
    // leaves it unchanged and gives an empty result, and the toast is cleared beforehand so that
    // any text found afterwards comes from this press.
    const size_t before = maintenancetest::sentRecords().size();
    clearToast();
    w<QPushButton>("btnOK")->click();
    const auto sent = maintenancetest::sentRecords();
    if (sent.size() != before + 1) return QByteArray();
    // Success is reported only when something went out, so the page is not left waiting for a
    // reply when the next load begins.
    saved(P::kType, 1);
    return sent.back().bytes;
  }
  // Builds the whole field a typed answer should become: the hash at the front and zeros up to
  // kTextBytes. Comparing the full width also shows that no old answer bytes remain behind the
  // hash.
  static QByteArray hashed(const QByteArray& answer) {
    char hash[kDevicePasswordHashSize];
    devicePasswordHash(hash, answer.constData());
    return QByteArray(hash, int(sizeof hash)) + QByteArray(P::kTextBytes - int(sizeof hash), '\0');
  }

  std::unique_ptr<P> m_page;
};

TEST_F(SafeQuestionPage, TheFormShowsTheDevicesQuestionsWithTheirAnswersMasked) {
  // Twelve questions exceed the list, and the choices 3 and 1 differ from each other and from the
  // default 1 and 2, so swapped or ignored indexes would show.
  const QByteArray record = questions(12, 3, 1);
  load(record, true);
  auto* first = w<QComboBox>("comboBoxQuestion1");
  ASSERT_EQ(first->count(), P::kMaxQuestions) << "the list holds seven at most";
  EXPECT_EQ(first->itemText(6), "q6");
  EXPECT_EQ(first->currentIndex(), 3);
  EXPECT_EQ(w<QComboBox>("comboBoxQuestion2")->currentIndex(), 1);
  for (const char* name : {"lineEditAnswer1", "lineEditConfirm1", "lineEditAnswer2", "lineEditConfirm2"})
    EXPECT_EQ(w<QLineEdit>(name)->echoMode(), QLineEdit::Password) << name;
  EXPECT_EQ(w<QLineEdit>("lineEditAnswer1")->text(), "Rex");
  EXPECT_EQ(w<QLineEdit>("lineEditContent")->text(), "a@b.cd");
  EXPECT_TRUE(w<QRadioButton>("radioButtonContact")->isChecked());
  EXPECT_TRUE(w<QWidget>("groupBoxVerify")->isVisible());
  EXPECT_FALSE(w<QPushButton>("btnCancel")->isVisible()) << "no Cancel with verification codes";
  widgettest::saveScreenshot(*m_page, "_verification");
  // Another question empties its answer; the stored one brings it back.
  first->setCurrentIndex(2);
  EXPECT_TRUE(w<QLineEdit>("lineEditAnswer1")->text().isEmpty());
  // Row 0 counts as no question chosen, so its answer field is disabled. Going from there back to
  // row 3 must restore the stored answer even after two other choices.
  first->setCurrentIndex(0);
  EXPECT_FALSE(w<QLineEdit>("lineEditAnswer1")->isEnabled());
  first->setCurrentIndex(3);
  EXPECT_EQ(w<QLineEdit>("lineEditAnswer1")->text(), "Rex");

  m_page->resize(630, 380);
  // The same page is loaded again without the capability, so the groups shown by the first load
  // have to disappear and Cancel has to come back.
  load(questions(3), false);
  EXPECT_FALSE(w<QWidget>("groupBoxContact")->isVisible());
  EXPECT_FALSE(w<QWidget>("groupBoxVerify")->isVisible());
  EXPECT_TRUE(w<QPushButton>("btnCancel")->isVisible());
  widgettest::saveScreenshot(*m_page, "_plain");
}

TEST_F(SafeQuestionPage, TheChecksRunInTheirOrderAndAFailureSendsNothing) {
  struct Case {
    const char* name;
    int count, first, second;
    QString answer1, confirm1, answer2;
    bool toContact;
    QString contact;
    QString toast;  // empty: sent
  };
  // Two equal choices give this message even when both are at none, because sameness is checked
  // before whether a question is set. With no questions offered the two lists are equal as well.
  const QString same = "Security issues cannot be the same!";
  // Each row passes the checks before the one it names. In the empty answer row, for example, the
  // questions are 1 and 2 and the second answer matches its empty confirmation, so only emptiness
  // is left to refuse it.
  const Case cases[] = {
      {"no questions offered", 0, 0, 0, "", "", "", false, "", same},
      {"both at none", 4, 0, 0, "", "", "", false, "", same},
      {"one at none", 4, 1, 0, "a", "a", "b", false, "", "Security issues must be set!"},
      {"answers differ", 4, 1, 2, "a", "b", "c", false, "", "Answer do not match!"},
      {"an empty answer", 4, 1, 2, "a", "a", "", false, "", "Answer cannot be empty!"},
      {"no contact", 4, 1, 2, "a", "a", "b", true, "", "Contact cannot be empty!"},
      {"a bad address", 4, 1, 2, "a", "a", "b", true, "a@b", "Email Format Error!"},
      {"the app, any contact", 4, 1, 2, "a", "a", "b", false, "not checked", ""},
      {"a good address", 4, 1, 2, "a", "a", "b", true, "x@y.z", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(questions(c.count, c.first, c.second), true);
    // The first answer and its confirmation are set separately because one row needs them to
    // differ; the second pair is the same in every row.
    w<QLineEdit>("lineEditAnswer1")->setText(c.answer1);
    w<QLineEdit>("lineEditConfirm1")->setText(c.confirm1);
    type("lineEditAnswer2", "lineEditConfirm2", c.answer2);
    w<QRadioButton>(c.toContact ? "radioButtonContact" : "radioButtonApp")->click();
    w<QLineEdit>("lineEditContent")->setText(c.contact);
    const QByteArray sent = ok();
    // Holds in both directions: a row with a message must send nothing, and a row without one must
    // send a record.
    EXPECT_EQ(sent.isEmpty(), !c.toast.isEmpty());
    if (!c.toast.isEmpty()) { EXPECT_EQ(toast(), c.toast); }
  }
}

TEST_F(SafeQuestionPage, TheEmailAndPhoneRules) {
  // Refused are an at sign at either end or twice, a closing dot, a quote, a backslash, and an
  // address with no dot after the at sign. A dot right after the at sign is accepted in a@.cd, but
  // a@.c, one character shorter, is refused.
  const std::pair<const char*, bool> emails[] = {
      {"a@b.c", true},  {"ab@c.", false},   {"@ab.c", false},    {"ab.c@", false},
      {".a@bc", false}, {"a@b@c.d", false}, {"a\"b@c.d", false}, {"a\\b@c.d", false},
      {"ab@cd", false}, {"a@.cd", true},    {"a@.c", false},
  };
  for (const auto& [text, allowed] : emails) EXPECT_EQ(P::emailAllowed(text), allowed) << text;
  // The accepted number has eleven digits and the first row only ten. The last two rows are eleven
  // characters long too, so it is the space and the plus sign that refuse them, not the length.
  const std::pair<const char*, bool> phones[] = {
      {"1380000000", false}, {"13800000000", true}, {"1380000 000", false}, {"+1380000000", false}};
  for (const auto& [text, allowed] : phones) EXPECT_EQ(P::phoneAllowed(text), allowed) << text;
}

TEST_F(SafeQuestionPage, AnswersLeftAloneGoBackAsReadAndTypedOnesOnlyAsTheirHash) {
  const QByteArray record = questions(4);
  load(record, false);
  QByteArray sent = ok();
  ASSERT_EQ(sent.size(), P::kSize) << toast().toStdString();
  // The whole record is compared, filler and the byte past the first answer included, so a save
  // without edits must not rebuild any field from its text.
  EXPECT_EQ(sent.toHex(), record.toHex()) << "nothing changed, nothing differs";
  // Loading again puts the stored answers back, so that only the second one is typed over before
  // the next save.
  load(record, false);
  type("lineEditAnswer2", "lineEditConfirm2", "Paris");
  sent = ok();
  ASSERT_EQ(sent.size(), P::kSize);
  // Editing one answer must not touch the other: the first field is compared at full width,
  // including the byte past its terminator, while the second becomes the hash.
  EXPECT_EQ(sent.mid(P::kAnswer1, P::kTextBytes).toHex(), record.mid(P::kAnswer1, P::kTextBytes).toHex());
  EXPECT_EQ(sent.mid(P::kAnswer2, P::kTextBytes).toHex(), hashed("Paris").toHex());
  EXPECT_FALSE(sent.contains("Paris")) << "the answer itself never leaves";
}

TEST_F(SafeQuestionPage, OnlyTheContactTheCodeGoesToIsWrittenAndNothingUnseenChanges) {
  struct Case {
    const char* name;
    bool verification;
    const char* radio;  // null: none clicked
    const char* contact;
    int delivery;
    const char* email;
  };
  const QByteArray record = questions(4);
  const Case cases[] = {
      {"to the contact", true, "radioButtonContact", "x@y.z", 1, "x@y.z"},
      {"through the app", true, "radioButtonApp", "", 0, "a@b.cd"},
      {"no verification codes", false, nullptr, "", 1, "a@b.cd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(record, c.verification);
    if (c.radio) w<QRadioButton>(c.radio)->click();
    // An empty contact in a row means the field is left alone, not that it is cleared.
    if (*c.contact) w<QLineEdit>("lineEditContent")->setText(c.contact);
    const QByteArray sent = ok();
    ASSERT_EQ(sent.size(), P::kSize) << toast().toStdString();
    EXPECT_EQ(RecordBytes::readInt(sent.constData(), P::kSize, P::kDelivery, 4, true), c.delivery);
    EXPECT_EQ(RecordBytes::readText(sent.constData(), P::kSize, P::kEmail, P::kContactBytes), c.email);
    EXPECT_EQ(sent.mid(P::kPhone, P::kContactBytes).toHex(), record.mid(P::kPhone, P::kContactBytes).toHex())
        << "the phone number nobody saw stays";
  }
}

TEST_F(SafeQuestionPage, AFailedReadAllowsNoSave) {
  // A good read comes first so that the form is full when the next one fails. The page must then
  // refuse to save the older record it still had.
  load(questions(4), false);
  load(QByteArray(), false, 0);
  EXPECT_TRUE(ok().isEmpty());
  EXPECT_TRUE(maintenancetest::sentRecords().empty());
}

TEST_F(SafeQuestionPage, TheUserPageOffersTheWindowByCapabilityAndLogin) {
  // The user page makes its own question page, so the fixture's is removed to leave only that one
  // reading and saving.
  m_page.reset();
  QByteArray list(DeviceUserList::kListSize, '\0');
  RecordBytes::writeInt(list.data(), int(list.size()), DeviceUserList::kUserCountAt, 4, 1);
  RecordBytes::writeText(list.data(), int(list.size()),
                         DeviceUserList::kUsersAt + DeviceUserList::kUserNameAt, 32, CMainIni::defaultUser());
  struct Case {
    const char* name;
    bool capability;
    const char* login;
    bool shown;
  };
  // Kept in a variable because the rows below hold plain pointers into its bytes, which must stay
  // alive for the whole loop.
  const QByteArray admin = CMainIni::defaultUser().toUtf8();
  const Case cases[] = {
      {"the administrator logged in", true, admin.constData(), true},
      {"another login", true, "guest", false},
      {"no security questions", false, admin.constData(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_capabilities[177] = c.capability ? 1 : 0;
    {
      // The engine's device table is shared, so the login is written under its mutex. The lock
      // ends with this block, before the user page is built and starts calling the engine.
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      std::strncpy(facadetest::fakeEngine().devices[kDevice].UserName, c.login, 63);
    }
    CUserManagerConfig users;
    users.show();
    answer(DeviceUserList::kTypeReload, list);
    auto* button = configtest::formWidget<QPushButton>(users, "btnSafeQuestion");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->isVisible(), c.shown);
    // Only the administrator row gets past here, which is why the read counts below can be exact
    // numbers although nothing resets them between rows.
    if (!c.shown) continue;
    button->click();
    ASSERT_TRUE(users.safeQuestionWindow());
    EXPECT_TRUE(users.safeQuestionWindow()->isVisible());
    // Without a parent it is a window of its own, not a panel inside the user page.
    EXPECT_EQ(users.safeQuestionWindow()->parent(), nullptr);
    EXPECT_EQ(callCount("GetDeviceConfig(7,-1,75,"), 1u);
    answer(P::kType, questions(4), 1);
    P* page = users.safeQuestionPage();
    ASSERT_TRUE(page);
    widgettest::saveScreenshot(*users.safeQuestionWindow(), "_window");
    // No saved() reply is given before the next check, so the window has to close on sending,
    // without waiting for the device's result.
    configtest::formWidget<QPushButton>(*page, "btnOK")->click();
    EXPECT_FALSE(users.safeQuestionWindow()->isVisible()) << "OK closes the window once sent";
    button->click();
    EXPECT_EQ(callCount("GetDeviceConfig(7,-1,75,"), 2u) << "every showing reads again";
  }
}

// A changed administrator password leads on to the questions; another
// account's does not.
TEST_F(SafeQuestionPage, ANewAdministratorPasswordLeadsOnToTheQuestions) {
  m_page.reset();
  m_capabilities[177] = 1;
  const QByteArray admin = CMainIni::defaultUser().toUtf8();
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    std::strncpy(facadetest::fakeEngine().devices[kDevice].UserName, admin.constData(), 63);
  }
  QByteArray list(DeviceUserList::kListSize, '\0');
  RecordBytes::writeInt(list.data(), int(list.size()), DeviceUserList::kUserCountAt, 4, 2);
  // User entries follow one another at kUserSize steps, so the second name lies one step after the
  // first.
  const int second = DeviceUserList::kUsersAt + DeviceUserList::kUserSize;
  RecordBytes::writeText(list.data(), int(list.size()),
                         DeviceUserList::kUsersAt + DeviceUserList::kUserNameAt, 32, CMainIni::defaultUser());
  RecordBytes::writeText(list.data(), int(list.size()), second + DeviceUserList::kUserNameAt, 32, "anna");
  // The account that must not open the questions runs first, and each round builds a new user
  // page, so a window from one round cannot satisfy the other.
  for (const auto& [account, opens] :
       {std::pair{QString("anna"), false}, std::pair{CMainIni::defaultUser(), true}}) {
    SCOPED_TRACE(account.toStdString());
    CUserManagerConfig users;
    users.show();
    answer(DeviceUserList::kTypeReload, list);
    // Registered before the click, because the password dialog is modal and the click does not
    // return until it closes. Everything done inside the dialog therefore has to happen in this
    // callback.
    widgettest::whenModal([&](QWidget* modal) {
      auto* names = modal->findChild<QComboBox*>("comboBoxUserName");
      // Looks the account up by the item's data, so the check does not depend on how the list
      // displays the name.
      names->setCurrentIndex(names->findData(account));
      for (const char* field : {"lineEditOldPassword", "lineEditNewPassword", "lineEditConfirmPassword"})
        modal->findChild<QLineEdit*>(field)->setText("pw");
      for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
        if (b->property("formName") == QLatin1String("toolButtonOK")) b->click();
      // The device's success is delivered while the dialog is still open, as its Accepted result
      // is checked once the click returns.
      saved(DeviceUserList::kTypeModifyPassword, 1);
    });
    configtest::formWidget<QPushButton>(users, "toolButtonModPassword")->click();
    EXPECT_EQ(users.passwordDialog()->result(), QDialog::Accepted);
    // The window may not exist at all for the other account, so the pointer is tested before its
    // visibility.
    EXPECT_EQ(users.safeQuestionWindow() != nullptr && users.safeQuestionWindow()->isVisible(), opens);
    // The reload that follows the change.
    answer(DeviceUserList::kTypeReload, list);
  }
}

}  // namespace

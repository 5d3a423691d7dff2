// The password retrieval on the fake engine: the QR-code record decoding, the
// request texts and answer notices, and the command chain as the device
// answers it (questions, QR codes, new password), with the engine's answers
// injected as the facade delivers them.
#include <json/json.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStackedWidget>
#include <climits>
#include <cstring>
#include <sstream>

#include "CGlobalLogic.h"
#include "ManagerFixture.h"
#include "core/settings/CMainIni.h"
#include "devicemanager/tools/CRetrievePswDlg.h"
#include "devicemanager/tools/RetrievePswTexts.h"
#include "devicemanager/tools/RetrieveQrCode.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

using managertest::managerEngine;
using managertest::ManagerTest;

constexpr int kDevice = 7;

// A 21-module record: the first word sets modules 0 and 31, the rest light.
QByteArray firstAndLastOfWordCode() { return "0x80000001" + QByteArray(104, '0'); }

TEST(RetrieveQrCodeTest, SizesThatAreSymbols) {
  const std::pair<int, bool> cases[] = {{21, true}, {25, true},  {177, true},  {20, false},      {22, false},
                                        {0, false}, {-3, false}, {181, false}, {INT_MAX, false}, {173, true}};
  for (auto [size, valid] : cases) EXPECT_EQ(RetrieveQrCode::validSize(size), valid) << size;
}

TEST(RetrieveQrCodeTest, WordsAreReadMostSignificantByteFirstModulesLeastSignificantBitFirst) {
  const QByteArray code = firstAndLastOfWordCode();
  const QByteArray stream = RetrieveQrCode::moduleStream(code.constData(), size_t(code.size()));
  ASSERT_EQ(stream.size(), 56);
  EXPECT_EQ(stream.left(4), QByteArray::fromHex("01000080"));
  for (int n = 0; n < 441; ++n) {
    const bool dark = n == 0 || n == 31;
    EXPECT_EQ(RetrieveQrCode::isDark(stream, 21, n / 21, n % 21), dark) << n;
  }
  const QImage picture = RetrieveQrCode::picture(21, code.constData(), size_t(code.size()));
  ASSERT_EQ(picture.size(), QSize(69, 69));
  EXPECT_EQ(picture.pixel(3, 3), qRgb(0, 0, 0));
  EXPECT_EQ(picture.pixel(5, 5), qRgb(0, 0, 0));
  EXPECT_EQ(picture.pixel(5, 6), qRgb(255, 255, 255))
      << "the next row's light square covers the last pixel row";
  EXPECT_EQ(picture.pixel(6, 3), qRgb(255, 255, 255)) << "the next module's square overlaps by one pixel";
  EXPECT_EQ(picture.pixel(34, 7), qRgb(0, 0, 0)) << "module 31: row 1, column 10";
  EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(68, 68), qRgb(255, 255, 255));
}

TEST(RetrieveQrCodeTest, ShortOrBrokenTextsLeaveModulesLight) {
  struct Case {
    const char* code;
    QByteArray stream;
  };
  const Case cases[] = {
      {"", {}},
      {"0", {}},
      {"0x", {}},
      {"0x01", QByteArray::fromHex("00000001")},   // a partial word keeps its place
      {"0x123", QByteArray::fromHex("00000012")},  // a lone last digit is ignored
      {"0xZZ01", {}},                              // the stream ends at the first bad pair
      {"0x0102030405", QByteArray::fromHex("0403020100000005")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const QByteArray stream = RetrieveQrCode::moduleStream(c.code, std::strlen(c.code));
    EXPECT_EQ(stream.toHex(), c.stream.toHex());
    EXPECT_FALSE(RetrieveQrCode::isDark(stream, 177, 176, 176));
    EXPECT_EQ(RetrieveQrCode::picture(177, c.code, std::strlen(c.code)).width(), 537);
  }
  const char unterminated[4] = {'0', 'x', 'f', 'f'};
  EXPECT_EQ(RetrieveQrCode::moduleStream(unterminated, 4).toHex(), "000000ff");
  EXPECT_TRUE(RetrieveQrCode::picture(2000, "0xff", 4).isNull());
  EXPECT_TRUE(RetrieveQrCode::picture(0, "0xff", 4).isNull());
}

TEST(RetrievePswTextsTest, RequestsAreExactAndValidJson) {
  using namespace RetrievePswTexts;
  struct Case {
    QByteArray text;
    const char* expected;
  };
  const Case cases[] = {
      {languageRequest("en_us"), R"({"Language": "en_us"})"},
      {answerRequest("cat", "Rome"), R"({"Answer": ["cat", "Rome"]})"},
      {answerRequest("say \"hi\"", "back\\slash"), R"({"Answer": ["say \"hi\"", "back\\slash"]})"},
      {verifyCodeRequest("123456"), R"({"VerifyCode": "123456"})"},
      {newPasswordRequest("admin", "n3w"), R"({"UserName":"admin","NewPassword": "n3w"})"},
      {newPasswordRequest("admin", ""), R"({"UserName":"admin","NewPassword": ""})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text.toStdString(), c.expected);
    Json::Value parsed;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(c.text.constData(), c.text.constData() + c.text.size(), &parsed, &errors))
        << c.expected;
  }
  Json::Value parsed;
  const QByteArray tricky = answerRequest("a\"b\\c\n", "d");
  std::istringstream in(tricky.toStdString());
  in >> parsed;
  EXPECT_EQ(parsed["Answer"][0].asString(), "a\"b\\c\n");
}

TEST(RetrievePswTextsTest, NoticesFollowTheCommandInFlight) {
  struct Case {
    const char* command;
    int result;
    const char* notice;
  };
  const Case cases[] = {
      {"CheckSafetyAnswer", 0, "Network error"},
      {"CheckSafetyAnswer", -11, "Network error"},
      {"CheckSafetyAnswer", 219, "The number of verifications exceeds the limit."},
      {"CheckSafetyAnswer", 220, "wrong answer"},
      {"CheckSafetyAnswer", 222, ""},
      {"CheckSafetyAnswer", 100, ""},
      {"CheckVerifyCode", -1, "Network error"},
      {"CheckVerifyCode", 221, "The number of verifications exceeds the limit."},
      {"CheckVerifyCode", 222, "wrong answer"},
      {"CheckVerifyCode", 220, ""},
      {"SetNewPassword", 0, "Network error"},
      {"SetNewPassword", 100, "The modification is successful. Please login again."},
      {"SetNewPassword", 103, "Data format error"},
      {"SetNewPassword", 205, "Username does not exist"},
      {"SetNewPassword", 206,
       "There are too many user name errors, you need to restart the device before setting"},
      {"SetNewPassword", 220, "Need to answer the safety question first or take in the correct check code"},
      {"SetNewPassword", 150, "fail to modify"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RetrievePswTexts::resultNotice(c.command, c.result), c.notice) << c.command << " " << c.result;
}

class RetrievePassword : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    addDevice(kDevice, "Gate", "127.0.0.9");
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    Kelm_DeviceInfo& d = facadetest::fakeEngine().devices[kDevice];
    std::snprintf(d.UserName, sizeof d.UserName, "keeper");
    d.Port = 34600;
    d.LoginResult = -7;
  }

  static RestorePasswordRequest* lastRead() {
    auto& reads = managerEngine().configReads;
    return reads.empty() ? nullptr : static_cast<RestorePasswordRequest*>(reads.back().record);
  }
  static std::string lastReadCommand() {
    auto& reads = managerEngine().configReads;
    return reads.empty() ? "" : reads.back().command;
  }
  static std::string lastWriteCommand() {
    auto& writes = managerEngine().jsonWrites;
    return writes.empty() ? "" : writes.back().command;
  }
  // The engine fills the newest read's area and answers with a copy of its block.
  template <typename T>
  static void answerRead(const T& answer, int result = 1, int device = kDevice) {
    RestorePasswordRequest* block = lastRead();
    ASSERT_TRUE(block);
    ASSERT_GE(block->dataSize, int(sizeof answer));
    std::memcpy(block->data, &answer, sizeof answer);
    emit CGlobalLogic::Instance()->deviceConfigUpdated(
        device, -1, 372, QByteArray(reinterpret_cast<const char*>(block), sizeof *block), sizeof *block,
        result);
  }
  static void answerWrite(int result, int device = kDevice) {
    emit CGlobalLogic::Instance()->deviceConfigSaved(device, -1, 373, result);
  }
  static RestorePwdQrCode qrRecord(int size, const QByteArray& code) {
    RestorePwdQrCode r{};
    r.size = size;
    std::memcpy(r.code, code.constData(), size_t(std::min<qsizetype>(code.size(), sizeof r.code - 1)));
    return r;
  }
  // Opens the dialog and answers the opening until the device's abilities.
  void open(CRetrievePswDlg& dialog, RestorePwdAbility ability, int result = 1) {
    dialog.setDeviceID(kDevice);
    dialog.show();
    ASSERT_EQ(lastWriteCommand(), "SetLanguage");
    answerWrite(1);
    ASSERT_EQ(lastReadCommand(), "GetSafetyAbility");
    answerRead(ability, result);
  }
  template <typename T = QLineEdit>
  static T* field(QWidget& dialog, const char* name) {
    return dialog.findChild<T*>(QLatin1String(name));
  }
};

TEST_F(RetrievePassword, OpeningSendsTheLanguageThenAsksTheAbilities) {
  CRetrievePswDlg dialog;
  EXPECT_EQ(dialog.deviceID(), -1);
  EXPECT_EQ(dialog.currentPage(), CRetrievePswDlg::kNewPasswordPage);
  dialog.setDeviceID(kDevice);
  dialog.show();
  ASSERT_EQ(managerEngine().jsonWrites.size(), 1u);
  const auto& language = managerEngine().jsonWrites[0];
  EXPECT_EQ(language.device, kDevice);
  EXPECT_EQ(language.type, 373);
  EXPECT_EQ(language.address, "127.0.0.9");
  EXPECT_EQ(language.port, 34600);
  EXPECT_EQ(language.text, "{\"Language\": \"" + CMainIni::language().toStdString() + "\"}");
  const auto* sent = static_cast<const RestorePasswordRequest*>(language.record);
  EXPECT_EQ(sent->parseReply, 0) << "the first language request leaves the reply flag as it is";
  EXPECT_EQ(sent->dataSize, 256);
  answerWrite(-3, kDevice + 1);
  EXPECT_TRUE(managerEngine().configReads.empty()) << "another device's answer is not ours";
  answerWrite(-3);
  ASSERT_EQ(lastReadCommand(), "GetSafetyAbility");
  EXPECT_EQ(lastRead()->dataSize, int(sizeof(RestorePwdAbility)));
  EXPECT_EQ(lastRead()->parseReply, 1);
  EXPECT_EQ(managerEngine().configReads.back().type, 372);
  EXPECT_EQ(managerEngine().configReads.back().size, int(sizeof(RestorePasswordRequest)));
  widgettest::saveScreenshot(dialog);
}

TEST_F(RetrievePassword, TheAbilitiesChooseThePage) {
  struct Case {
    RestorePwdAbility ability;
    int result;
    bool open;
    int page;
    bool forget;
    const char* nextRead;
    const char* notice;
  };
  const Case cases[] = {
      {{1, 1, 0}, 1, true, 0, true, "GetSafetyQuestion", ""},
      {{0, 1, 0}, 1, true, 1, false, "GetVerifyQRCode", ""},
      {{1, 0, 0}, 1, true, 0, false, "GetSafetyQuestion", ""},
      {{0, 0, 0}, 1, false, 2, false, "GetSafetyAbility", "Device Not Support Retrieve Password"},
      {{1, 1, 0}, -1, true, 2, false, "GetSafetyAbility", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ability.question << c.ability.verifyQrCode << " " << c.result);
    managerEngine().configReads.clear();
    FancyMessageBox::showMessage("");
    CRetrievePswDlg dialog;
    open(dialog, c.ability, c.result);
    EXPECT_EQ(dialog.isVisible(), c.open);
    EXPECT_EQ(dialog.currentPage(), c.page);
    if (c.page == 0) { EXPECT_EQ(button(&dialog, "btnSafeQsForget")->isVisibleTo(&dialog), c.forget); }
    EXPECT_EQ(lastReadCommand(), c.nextRead);
    EXPECT_EQ(lastNotice(), c.notice);
  }
}

TEST_F(RetrievePassword, QuestionsAnsweredThenANewPassword) {
  CRetrievePswDlg dialog;
  open(dialog, RestorePwdAbility{1, 1, 0});
  EXPECT_EQ(field(dialog, "lineEditUserName")->text(), "admin");
  EXPECT_FALSE(field(dialog, "lineEditUserName")->isEnabled());
  EXPECT_EQ(field(dialog, "lineEditAnswer")->echoMode(), QLineEdit::Password);
  RestorePwdQuestions questions{};
  std::strcpy(questions.questions[0], "Name of your first pet?");
  std::memset(questions.questions[1], 'q', sizeof questions.questions[1]);  // no terminator: 255 kept
  answerRead(questions);
  EXPECT_EQ(field<QComboBox>(dialog, "comboBoxQuestion")->currentText(), "Name of your first pet?");
  EXPECT_EQ(field<QComboBox>(dialog, "comboBoxQuestion2")->currentText(), QString(255, 'q'));
  widgettest::saveScreenshot(dialog, "_questions");

  const size_t writes = managerEngine().jsonWrites.size();
  field(dialog, "lineEditAnswer")->setText("Rex");
  button(&dialog, "btnSafeQsConfirm")->click();
  EXPECT_EQ(lastNotice(), "The answer can't be empty!");
  field(dialog, "lineEditAnswer2")->setText(QString(240, 'x'));
  button(&dialog, "btnSafeQsConfirm")->click();
  EXPECT_EQ(lastNotice(), "The input is too long");
  EXPECT_EQ(managerEngine().jsonWrites.size(), writes);

  field(dialog, "lineEditAnswer2")->setText("say \"Rome\"");
  button(&dialog, "btnSafeQsConfirm")->click();
  ASSERT_EQ(lastWriteCommand(), "CheckSafetyAnswer");
  EXPECT_EQ(managerEngine().jsonWrites.back().text, R"({"Answer": ["Rex", "say \"Rome\""]})");
  EXPECT_FALSE(button(&dialog, "btnSafeQsConfirm")->isEnabled()) << "OK waits for the answer";
  EXPECT_FALSE(button(&dialog, "btnSafeQsForget")->isEnabled());
  button(&dialog, "btnSafeQsConfirm")->click();
  EXPECT_EQ(managerEngine().jsonWrites.size(), writes + 1);
  emit CGlobalLogic::Instance()->deviceConfigSaved(kDevice, -1, 372, 100);
  EXPECT_EQ(dialog.currentPage(), 0) << "another type's answer is not ours";
  answerWrite(220);
  EXPECT_EQ(lastNotice(), "wrong answer");
  EXPECT_EQ(dialog.currentPage(), 0);
  EXPECT_TRUE(button(&dialog, "btnSafeQsConfirm")->isEnabled());

  button(&dialog, "btnSafeQsConfirm")->click();
  answerWrite(100);
  ASSERT_EQ(dialog.currentPage(), 2);
  field(dialog, "lineEditPsw")->setText("n3w");
  field(dialog, "lineEditConfirmPsw")->setText("n3W");
  button(&dialog, "btnModifyPsw")->click();
  EXPECT_EQ(lastNotice(), "Two passwords do not match");
  EXPECT_EQ(lastWriteCommand(), "CheckSafetyAnswer");
  field(dialog, "lineEditConfirmPsw")->setText("n3w");
  button(&dialog, "btnModifyPsw")->click();
  ASSERT_EQ(lastWriteCommand(), "SetNewPassword");
  EXPECT_EQ(managerEngine().jsonWrites.back().text, R"({"UserName":"admin","NewPassword": "n3w"})");
  answerWrite(220);
  EXPECT_EQ(lastNotice(), "Need to answer the safety question first or take in the correct check code");
  EXPECT_TRUE(dialog.isVisible());
  widgettest::saveScreenshot(dialog, "_password");
  button(&dialog, "btnModifyPsw")->click();
  answerWrite(100);
  EXPECT_EQ(lastNotice(), "The modification is successful. Please login again.");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(RetrievePassword, QrCodesAreFetchedInTurnThenTheCodeIsChecked) {
  CRetrievePswDlg dialog;
  open(dialog, RestorePwdAbility{0, 1, 1});
  EXPECT_EQ(dialog.currentPage(), 1);
  EXPECT_EQ(field(dialog, "lineEditUserName")->text(), "keeper");
  EXPECT_TRUE(field(dialog, "lineEditUserName")->isEnabled());
  ASSERT_EQ(lastReadCommand(), "GetVerifyQRCode");
  EXPECT_EQ(lastRead()->dataSize, int(sizeof(RestorePwdQrCode)));
  answerRead(qrRecord(21, firstAndLastOfWordCode()));
  EXPECT_FALSE(field<QLabel>(dialog, "labVertifyRSCode")->pixmap().isNull());
  ASSERT_EQ(lastReadCommand(), "GetAppQRCode");
  answerRead(qrRecord(21, firstAndLastOfWordCode()));
  EXPECT_TRUE(field<QLabel>(dialog, "labAppQRCode")->isVisibleTo(&dialog));
  ASSERT_EQ(lastReadCommand(), "GetIOSAppQRCode");
  answerRead(qrRecord(0, ""));
  EXPECT_FALSE(field<QLabel>(dialog, "labelIosQRCode")->isVisibleTo(&dialog));
  EXPECT_FALSE(field<QLabel>(dialog, "labelIOS")->isVisibleTo(&dialog));
  EXPECT_EQ(field<QLabel>(dialog, "labelAPP")->text(), "Mobile client");
  widgettest::saveScreenshot(dialog, "_codes");

  const size_t writes = managerEngine().jsonWrites.size();
  button(&dialog, "btnQSCodeConfirm")->click();
  EXPECT_EQ(lastNotice(), "The verify code can't be empty!");
  field(dialog, "editQSCode")->setText(QString(120, '7'));
  button(&dialog, "btnQSCodeConfirm")->click();
  EXPECT_EQ(lastNotice(), "The input is too long");
  EXPECT_EQ(managerEngine().jsonWrites.size(), writes);
  field(dialog, "editQSCode")->setText("123456");
  button(&dialog, "btnQSCodeConfirm")->click();
  ASSERT_EQ(lastWriteCommand(), "CheckVerifyCode");
  EXPECT_EQ(managerEngine().jsonWrites.back().text, R"({"VerifyCode": "123456"})");
  EXPECT_EQ(static_cast<const RestorePasswordRequest*>(managerEngine().jsonWrites.back().record)->dataSize,
            128);
  answerWrite(222);
  EXPECT_EQ(lastNotice(), "wrong answer");
  button(&dialog, "btnQSCodeConfirm")->click();
  answerWrite(100);
  EXPECT_EQ(dialog.currentPage(), 2);
  EXPECT_EQ(field(dialog, "lineEditUserName")->text(), "keeper");
}

TEST_F(RetrievePassword, AppCodesShowTheirCaptionsAndBadSizesShowNothing) {
  CRetrievePswDlg dialog;
  open(dialog, RestorePwdAbility{1, 1, 0});
  answerRead(RestorePwdQuestions{});
  button(&dialog, "btnSafeQsForget")->click();
  ASSERT_EQ(dialog.currentPage(), 1);
  ASSERT_EQ(lastReadCommand(), "GetVerifyQRCode");
  answerRead(qrRecord(5000, "0xffffffff"));
  EXPECT_TRUE(field<QLabel>(dialog, "labVertifyRSCode")->pixmap().isNull()) << "no symbol has 5000 modules";
  answerRead(qrRecord(25, "0xffffffff"));
  answerRead(qrRecord(29, "0xffffffff"));
  EXPECT_TRUE(field<QLabel>(dialog, "labelIosQRCode")->isVisibleTo(&dialog));
  EXPECT_FALSE(field<QLabel>(dialog, "labelIosQRCode")->pixmap().isNull());
  EXPECT_EQ(field<QLabel>(dialog, "labelAPP")->text(), "Android APP");
  EXPECT_EQ(field<QLabel>(dialog, "labelIOS")->text(), "IOS APP");
  widgettest::saveScreenshot(dialog);
}

TEST_F(RetrievePassword, AnAnswerAfterTheDialogIsGoneTouchesNothing) {
  auto dialog = std::make_unique<CRetrievePswDlg>();
  dialog->setDeviceID(kDevice);
  dialog->show();
  answerWrite(1);
  ASSERT_EQ(lastReadCommand(), "GetSafetyAbility");
  dialog.reset();
  // The engine still fills the area it was given, then answers.
  answerRead(RestorePwdAbility{1, 1, 1});
  EXPECT_EQ(lastReadCommand(), "GetSafetyAbility");
}

}  // namespace

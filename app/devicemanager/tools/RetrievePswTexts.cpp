#include "tools/RetrievePswTexts.h"

#include <json/json.h>

#include <QCoreApplication>

namespace RetrievePswTexts {

namespace {
std::string quoted(const QString& value) { return Json::valueToQuotedString(value.toUtf8().constData()); }

QString tr(const char* text) { return QCoreApplication::translate("CRetrievePswDlg", text); }

// Answers of the checks.
constexpr int kCheckLimit = 219;
constexpr int kWrongAnswer = 220;
constexpr int kCodeLimit = 221;
constexpr int kWrongCode = 222;
// Answers of "SetNewPassword".
constexpr int kDataFormat = 103;
constexpr int kNoSuchUser = 205;
constexpr int kUserLocked = 206;
constexpr int kNotChecked = 220;
}  // namespace

QByteArray languageRequest(const QString& language) {
  return QByteArray::fromStdString("{\"Language\": " + quoted(language) + "}");
}

QByteArray answerRequest(const QString& first, const QString& second) {
  return QByteArray::fromStdString("{\"Answer\": [" + quoted(first) + ", " + quoted(second) + "]}");
}

QByteArray verifyCodeRequest(const QString& code) {
  return QByteArray::fromStdString("{\"VerifyCode\": " + quoted(code) + "}");
}

QByteArray newPasswordRequest(const QString& user, const QString& password) {
  return QByteArray::fromStdString("{\"UserName\":" + quoted(user) + ",\"NewPassword\": " + quoted(password) +
                                   "}");
}

QString resultNotice(const QByteArray& command, int result) {
  if (result <= 0) return tr("Network error");
  if (command == "CheckSafetyAnswer" || command == "CheckVerifyCode") {
    const bool answer = command == "CheckSafetyAnswer";
    if (result == (answer ? kCheckLimit : kCodeLimit))
      return tr("The number of verifications exceeds the limit.");
    if (result == (answer ? kWrongAnswer : kWrongCode)) return tr("wrong answer");
    return {};
  }
  if (command == "SetNewPassword") {
    switch (result) {
      case kPassed: return tr("The modification is successful. Please login again.");
      case kDataFormat: return tr("Data format error");
      case kNoSuchUser: return tr("Username does not exist");
      case kUserLocked:
        return tr("There are too many user name errors, you need to restart the device before setting");
      case kNotChecked:
        return tr("Need to answer the safety question first or take in the correct check code");
      default: return tr("fail to modify");
    }
  }
  return {};
}

}  // namespace RetrievePswTexts

#include "RestoreProcedure.h"

#include <cstdio>

#include "kelmbase/JsonReader.h"
#include "qrcode/CQREncoder.h"

namespace devicesim {

namespace {
constexpr int kEccLevelM = 1;
constexpr int kAnyVersion = 0;
constexpr int kMaskByPenalty = -1;
constexpr int kWordBits = 32;
}  // namespace

RestoreProcedure::RestoreProcedure(std::string serial) : m_serial(std::move(serial)) {}

bool RestoreProcedure::script(const Json::Value& s, std::string& error) {
  if (!s.isObject()) {
    error = "the script is no JSON object";
    return false;
  }
  for (const char* key : {"question", "verifyQRCode", "setResetUser"})
    if (s.isMember(key) && !s[key].isInt()) {
      error = std::string(key) + " is no integer";
      return false;
    }
  for (const char* key : {"questions", "answers"})
    if (s.isMember(key) &&
        (!s[key].isArray() || s[key].size() != 2 || !s[key][0].isString() || !s[key][1].isString())) {
      error = std::string(key) + " is no pair of texts";
      return false;
    }
  if (s.isMember("verifyCode") && !s["verifyCode"].isString()) {
    error = "verifyCode is no text";
    return false;
  }
  if (s.isMember("iosApp") && !s["iosApp"].isBool()) {
    error = "iosApp is no boolean";
    return false;
  }
  std::lock_guard lock(m_mutex);
  if (s.isMember("question")) m_question = s["question"].asInt();
  if (s.isMember("verifyQRCode")) m_verifyQrCode = s["verifyQRCode"].asInt();
  if (s.isMember("setResetUser")) m_setResetUser = s["setResetUser"].asInt();
  for (int i = 0; i < 2; ++i) {
    if (s.isMember("questions")) m_questions[i] = s["questions"][i].asString();
    if (s.isMember("answers")) m_answers[i] = s["answers"][i].asString();
  }
  if (s.isMember("verifyCode")) m_verifyCode = s["verifyCode"].asString();
  if (s.isMember("iosApp")) m_iosApp = s["iosApp"].asBool();
  return true;
}

std::string RestoreProcedure::codeText(const std::string& command) const {
  return "devicesim:" + m_serial + ":" + command;
}

bool RestoreProcedure::matrixText(const std::string& text, int& size, std::string& code) {
  CQREncoder encoder;
  if (!encoder.encodeData(kEccLevelM, kAnyVersion, true, kMaskByPenalty, text.data(), int(text.size())))
    return false;
  size = encoder.symbolSize();
  const int modules = size * size;
  code = "0x";
  for (int first = 0; first < modules; first += kWordBits) {
    uint32_t word = 0;
    for (int bit = 0; bit < kWordBits && first + bit < modules; ++bit) {
      const int n = first + bit;
      if (encoder.isDark(n % size, n / size)) word |= uint32_t(1) << bit;
    }
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", word);
    code += digits;
  }
  return true;
}

Json::Value RestoreProcedure::answer(const std::string& command, const std::string& parameter,
                                     const PasswordSetter& setPassword) {
  Json::Value doc;
  doc["Name"] = command;
  doc["Ret"] = kOk;
  Json::Value request;
  const bool parsed = kelmbase::parseJson(parameter, request) && request.isObject();
  std::lock_guard lock(m_mutex);
  if (command == "GetSafetyAbility") {
    doc[command]["Question"] = m_question;
    doc[command]["VerifyQRCode"] = m_verifyQrCode;
    doc[command]["SetResetUser"] = m_setResetUser;
  } else if (command == "GetSafetyQuestion") {
    Json::Value q(Json::arrayValue);
    q.append(m_questions[0]);
    q.append(m_questions[1]);
    doc[command]["Question"] = q;
  } else if (command == "GetVerifyQRCode" || command == "GetAppQRCode" || command == "GetIOSAppQRCode") {
    const std::string inner = command.substr(3);
    int size = 0;
    std::string code;
    if (command == "GetIOSAppQRCode" && !m_iosApp) {
      doc[inner]["size"] = 0;
      doc[inner]["code"] = "";
    } else if (matrixText(codeText(command), size, code)) {
      doc[inner]["size"] = size;
      doc[inner]["code"] = code;
    } else {
      doc["Ret"] = kDataFormat;
    }
  } else if (command == "CheckSafetyAnswer") {
    const Json::Value& a = request["Answer"];
    m_checked = parsed && a.isArray() && a.size() == 2 && a[0].isString() && a[1].isString() &&
                a[0].asString() == m_answers[0] && a[1].asString() == m_answers[1];
    doc["Ret"] = m_checked ? kOk : kWrongAnswer;
  } else if (command == "CheckVerifyCode") {
    m_checked =
        parsed && request["VerifyCode"].isString() && request["VerifyCode"].asString() == m_verifyCode;
    doc["Ret"] = m_checked ? kOk : kWrongCode;
  } else if (command == "SetNewPassword") {
    if (!parsed || !request["UserName"].isString() || !request["NewPassword"].isString()) {
      doc["Ret"] = kDataFormat;
    } else if (!m_checked) {
      doc["Ret"] = kNotChecked;
    } else {
      const int ret = setPassword(request["UserName"].asString(), request["NewPassword"].asString());
      if (ret == kOk) m_checked = false;
      doc["Ret"] = ret;
    }
  } else if (command != "SetLanguage" && command != "ChangeRandomUser") {
    doc["Ret"] = kUnknownCommand;
  }
  return doc;
}

}  // namespace devicesim

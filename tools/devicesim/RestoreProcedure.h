// A device's password restore procedure, as devicesim answers it without a
// login: which checks it offers, its two safety questions and their answers,
// the verification code the mobile app would compute, and three QR codes
// (verification, Android app, iOS app) as real QR matrices in the device's
// text form ("0x" and 32-bit words, module n at bit n mod 32 of word n / 32).
// A check that passes lets one "SetNewPassword" through, which changes the
// user's password on the device. Tests script all of it with the control
// command `restore DEV JSON`. Thread-safe.
#pragma once

#include <json/json.h>

#include <functional>
#include <mutex>
#include <string>

namespace devicesim {

class RestoreProcedure {
 public:
  // Changes a user's password; the device's answer ("Ret") comes back.
  using PasswordSetter = std::function<int(const std::string& user, const std::string& password)>;

  // Answers of the procedure (the devices' own numbers).
  static constexpr int kOk = 100;
  static constexpr int kWrongAnswer = 220;
  static constexpr int kWrongCode = 222;
  static constexpr int kNotChecked = 220;
  static constexpr int kDataFormat = 103;
  static constexpr int kUnknownCommand = 607;

  explicit RestoreProcedure(std::string serial);

  // Replaces the members the script names: "question", "verifyQRCode",
  // "setResetUser" (ints), "questions" and "answers" (two strings each),
  // "verifyCode" (string), "iosApp" (bool). False, and nothing changed, when
  // a member has the wrong type.
  bool script(const Json::Value& script, std::string& error);
  // The device's JSON answer to one command.
  Json::Value answer(const std::string& command, const std::string& parameter,
                     const PasswordSetter& setPassword);
  // The text a QR command's code carries.
  std::string codeText(const std::string& command) const;
  // The device's text form of the QR symbol of text; false when no symbol holds it.
  static bool matrixText(const std::string& text, int& size, std::string& code);

 private:
  mutable std::mutex m_mutex;
  const std::string m_serial;
  int m_question = 1;
  int m_verifyQrCode = 1;
  int m_setResetUser = 0;
  std::string m_questions[2] = {"Name of your first pet?", "Town you were born in?"};
  std::string m_answers[2] = {"Rex", "Rome"};
  std::string m_verifyCode = "731946";
  bool m_iosApp = true;
  bool m_checked = false;
};

}  // namespace devicesim

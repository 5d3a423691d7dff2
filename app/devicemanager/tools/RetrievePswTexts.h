// What the password retrieval sends to a device and what it shows of the
// answers. Request texts are JSON objects whose values are JSON strings
// (quotation marks, backslashes and control characters escaped), spaced as
// devices expect them; the caller checks that a text fits its buffer.
#pragma once

#include <QByteArray>
#include <QString>

namespace RetrievePswTexts {
// The device's answer that a check passed or the password was changed.
constexpr int kPassed = 100;

QByteArray languageRequest(const QString& language);
QByteArray answerRequest(const QString& first, const QString& second);
QByteArray verifyCodeRequest(const QString& code);
QByteArray newPasswordRequest(const QString& user, const QString& password);

// The notice for the device's answer to a sending command ("" for none; the
// caller acts on kPassed itself). The same value means different things after
// different commands: 220 is a wrong answer after "CheckSafetyAnswer" but a
// missing check after "SetNewPassword".
QString resultNotice(const QByteArray& command, int result);
}  // namespace RetrievePswTexts

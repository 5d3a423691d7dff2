// The cloud account login behind ICloudLogin: one HTTPS POST of the account
// name and password to the configured cloud service, then, when the service
// accepts the account, the account becomes the engine's logged-in user and
// its projects (nested to any depth) become device groups and its project
// devices, with their passwords decrypted, are added to the device store.
//
// Settings, read from the application's config.ini at each login:
//   [SeverSet] Url               the service's host (no default: no login)
//   [Cloud]    LoginTimeoutMs    whole deadline of the login (30000)
//              PasswordKeyPhrase the key phrase shared with the service for
//                                the device passwords (no default; without
//                                it the devices come without passwords)
//
// login() blocks its caller until the answer was handled or the deadline
// passed; the exchange runs on a private thread (HttpsExchange), so the
// caller's event loop is never run re-entrantly and a GUI caller should call
// from a worker. Certificates are verified; nothing secret is logged.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <mutex>
#include <string>

#include "api/CloudPasswordCipher.h"
#include "core/ICloudLogin.h"
#include "skylop/CloudLoginAnswer.h"

class CLumoCloudLogin : public ICloudLogin {
 public:
  // A login that gets no answer within this time fails (0).
  static constexpr int kDefaultTimeoutMs = 30000;
  // Largest answer read.
  static constexpr qint64 kMaxAnswerBytes = skylop::CloudLoginAnswer::kMaxBytes;

  int login(const char* account, const char* password) override;

  // The service's "msg" of the last refused login (a note for people).
  QByteArray lastMessage() const;

  // Certificate authorities trusted besides the system's (a private
  // deployment's or a test's). Any thread.
  static void addTrustedCa(const QList<QSslCertificate>& certificates);

 private:
  // Stores one project of the answer as a device group, and its devices.
  void importProject(const skylop::CloudLoginProject& project, const QByteArray& keyPhrase,
                     const CloudPasswordCipher::Key& key);

  mutable std::mutex m_mutex;
  QByteArray m_lastMessage;
};

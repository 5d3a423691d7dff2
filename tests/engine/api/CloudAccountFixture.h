// An engine whose cloud service is the local HTTPS test server, with the
// cloud login a test names, logged in by account through
// Kelm_Client_UserLogin.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

#include "HttpsTestServer.h"
#include "core/ICloudLogin.h"
#include "engine/store/EngineFixture.h"

namespace apitest {

class CloudAccountFixture : public storetest::EngineFixture {
 protected:
  // The engine started with the server as the cloud service, the Cloud
  // settings of cloudSettings() and accountLogin() as the account login.
  void SetUp() override;
  void TearDown() override;

  virtual std::shared_ptr<ICloudLogin> accountLogin() = 0;
  virtual QList<QPair<QString, QString>> cloudSettings() const = 0;

  // Logs the account in; on success waits for the stores to load.
  static int cloudLogin(const char* account, const char* password);

  kelmtest::HttpsTestServer m_server;
};

}  // namespace apitest

// Fixture of the cloud client tests: a QCoreApplication, the test CA trusted
// by the client, and an HTTPS test server on 127.0.0.1 that both services
// point at, with a generous time-out.
#pragma once

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <string>

#include "HttpsTestServer.h"
#include "TestApplication.h"
#include "skylop/JorixCloudClient.h"

namespace skylop_test {

// Whole deadline of a call in tests that expect an answer: far more than a
// loaded CI machine under sanitizers needs for a loopback exchange.
constexpr int kGenerousTimeoutMs = 30000;

// The account every test uses; the passwords are looked for in log lines.
constexpr const char* kAccount = "owner@example.org";
constexpr const char* kAccountPassword = "acct-Secret-7731";
constexpr const char* kDevicePassword = "dev-Secret-4410";

template <size_t N>
void setField(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N));
}

inline JorixCloudDevice device(const std::string& serial = "SN0123456789",
                               const std::string& port = "34567") {
  JorixCloudDevice d{};
  setField(d.serial, serial);
  setField(d.name, "Front door");
  setField(d.address, "10.0.0.1");
  setField(d.port, port);
  setField(d.userName, "admin");
  setField(d.password, kDevicePassword);
  return d;
}

inline QJsonObject jsonBody(const kelmtest::ReceivedRequest& r) {
  return QJsonDocument::fromJson(r.body).object();
}

class CloudTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kelmtest::ensureCoreApplication();
    const kelmtest::TestCertificates& certificates = kelmtest::TestCertificates::get();
    if (!certificates.ok()) return;  // SetUp reports it
    const QByteArray& ca = certificates.caPem();
    ASSERT_GT(JorixCloudClient_AddTrustedCa(ca.constData(), static_cast<uint32_t>(ca.size())), 0);
  }

  void SetUp() override {
    ASSERT_TRUE(kelmtest::TestCertificates::get().ok())
        << kelmtest::TestCertificates::get().error().toStdString();
    ASSERT_TRUE(m_server.isListening());
    pointAt(m_server, kGenerousTimeoutMs);
  }

  static void pointAt(const kelmtest::HttpsTestServer& server, int timeoutMs) {
    const QByteArray host = server.hostAndPort().toUtf8();
    ASSERT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_ACCOUNT, host.constData(), 0, timeoutMs),
              JORIX_CLOUD_OK);
    ASSERT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_UPDATE, host.constData(), 0, timeoutMs),
              JORIX_CLOUD_OK);
  }

  int addDevice() {
    const JorixCloudDevice d = device();
    return JorixCloudClient_AddDevice(&d, kAccount, kAccountPassword);
  }
  int changeDevice() {
    return JorixCloudClient_ChangeDevInfo("SN0123456789", "Back door", "admin", kDevicePassword, kAccount,
                                          kAccountPassword);
  }
  int deleteDevice() { return JorixCloudClient_DeleteDevice("SN0123456789", kAccount, kAccountPassword); }

  kelmtest::HttpsTestServer m_server;
};

}  // namespace skylop_test

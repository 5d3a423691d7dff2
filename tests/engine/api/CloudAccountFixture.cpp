#include "CloudAccountFixture.h"

#include "kelmconf/IniFile.h"

namespace apitest {

void CloudAccountFixture::SetUp() {
  ASSERT_TRUE(kelmtest::TestCertificates::get().ok())
      << kelmtest::TestCertificates::get().error().toStdString();
  ASSERT_TRUE(m_server.isListening());
  EngineFixture::SetUp();
  if (HasFatalFailure()) return;
  IniFile ini(home() + "/config.ini");
  ASSERT_TRUE(ini.setValue("SeverSet", "Url", m_server.hostAndPort()));
  ASSERT_TRUE(ini.setValues("Cloud", cloudSettings()));
  setCloudLogin(accountLogin());
}

void CloudAccountFixture::TearDown() {
  setCloudLogin(nullptr);
  EngineFixture::TearDown();
}

int CloudAccountFixture::cloudLogin(const char* account, const char* password) {
  const int result = Kelm_Client_UserLogin(account, password, 1, 0);
  if (result == 1) CDataCenter::current()->waitForLoad(20000);
  return result;
}

}  // namespace apitest

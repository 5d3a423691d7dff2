// The cloud account login, as the user-login export reaches it. The real
// login (HTTPS to the cloud service, then the import of the account's groups
// and devices) belongs to the device-access layer, which installs it; tests
// install a stand-in. Without one, a cloud login fails at once with the
// cloud client's network failure.
//
// login() runs on the export's thread and blocks it until the service has
// answered (within the login's own deadline).
#pragma once

#include <memory>

class ICloudLogin {
 public:
  virtual ~ICloudLogin() = default;
  // 1 when the service accepted the account: the account is then the data
  // centre's logged-in user (CDataCenter::setLoggedInUser with account kind
  // 1) and its devices are imported. Otherwise the service's failure code or
  // a cloud client result (negative), or 0 when no usable answer came.
  virtual int login(const char* account, const char* password) = 0;
};

// Installs the process-wide login (null removes it). Any thread.
void setCloudLogin(std::shared_ptr<ICloudLogin> login);
std::shared_ptr<ICloudLogin> currentCloudLogin();

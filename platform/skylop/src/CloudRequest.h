// The requests of the cloud calls: path and JSON body of each (README.md
// describes them). Texts come in already checked; any thread; no state.
#pragma once

#include <QByteArray>
#include <QString>

namespace skylop {

struct CloudAccount {
  QString name;
  QString password;
};

struct CloudDevice {
  QString serial;
  QString name;
  QString address;
  int port = 0;
  QString userName;
  QString password;
};

struct UpdateQuestion {
  QString version;
  QString kind;
  QString buildDate;
  int mode = 0;
};

class CloudRequest {
 public:
  static constexpr const char* kAddDevicePath = "/v1/device/add";
  static constexpr const char* kChangeDevicePath = "/v1/device/change";
  static constexpr const char* kDeleteDevicePath = "/v1/device/delete";
  static constexpr const char* kTestUpdatePath = "/v1/update/test";

  static QByteArray addDevice(const CloudAccount& account, const CloudDevice& device);
  static QByteArray changeDevice(const CloudAccount& account, const CloudDevice& device);
  static QByteArray deleteDevice(const CloudAccount& account, const QString& serial);
  static QByteArray testUpdate(const UpdateQuestion& question);
};

}  // namespace skylop

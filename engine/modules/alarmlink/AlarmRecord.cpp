#include "modules/alarmlink/AlarmRecord.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace {
// Login types of a device record.
constexpr int32_t kLoginByAddress = 0;
constexpr int32_t kLoginByCloudSerial = 2;

template <size_t N>
void setText(char (&field)[N], const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::memset(field, 0, N);
  std::memcpy(field, bytes.constData(), std::min(size_t(bytes.size()), N - 1));
}
}  // namespace

Kelm_DeviceInfo AlarmRecord::deviceRecord() const {
  Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
  if (kind == kByAddress) {
    setText(d.Address, address);
    d.Port = port;
    d.LoginType = kLoginByAddress;
  } else {
    setText(d.CloudID, cloudId);
    d.LoginType = kLoginByCloudSerial;
  }
  setText(d.UserName, user);
  setText(d.Password, password);
  return d;
}

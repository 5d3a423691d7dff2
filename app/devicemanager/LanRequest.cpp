#include "LanRequest.h"

#include "core/logs/LogRecordText.h"

namespace LanRequest {

QString key(const QString& serial, const QString& mac) { return serial + QLatin1Char('_') + mac; }

bool accountFits(const QString& user, const QString& password) {
  return user.toUtf8().size() <= kMaxAccountBytes && password.toUtf8().size() <= kMaxAccountBytes;
}

LanAddressConfig build(const Kelm_LanDeviceInfo& cached, const QString& address, const QString& mask,
                       const QString& gateway, const QString& user, const QString& password,
                       const QString& hostMac) {
  LanAddressConfig request{};
  request.lanDevInfo = cached;
  Kelm_LanDeviceInfo& lan = request.lanDevInfo;
  LogRecordText::toField(address, lan.IPAddress, sizeof lan.IPAddress);
  LogRecordText::toField(mask, lan.SubMask, sizeof lan.SubMask);
  LogRecordText::toField(gateway, lan.Gateway, sizeof lan.Gateway);
  LogRecordText::toField(user, lan.HostName, sizeof lan.HostName);
  LogRecordText::toField(user, request.UserName, sizeof request.UserName);
  LogRecordText::toField(password, request.Password, sizeof request.Password);
  LogRecordText::toField(hostMac, request.HostMAC, sizeof request.HostMAC);
  return request;
}

}  // namespace LanRequest

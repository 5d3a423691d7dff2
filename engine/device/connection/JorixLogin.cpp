#include "device/connection/JorixLogin.h"

#include <cstring>

#include "KelmChannelCounts.h"
#include "core/util/TextRoutines.h"
#include "device/DeviceLogging.h"
#include "device/ISocketInterFace.h"
#include "device/MapSdkError.h"
#include "device/connection/CJorixConnect.h"
#include "device/connection/IHostResolver.h"
#include "vornet/KestoSdk.h"

namespace {

constexpr int kResultNotSupported = ISocketInterFace::kResultNotSupported;

QString text(const char* field, size_t size) { return fieldText(field, size); }

template <size_t N>
bool isEmptyField(const char (&field)[N]) {
  return field[0] == 0;
}

// The counts a device reports at login, summed in 64 bits so that counts from
// the wire cannot overflow on the way.
bool plausibleCounts(const SdkDeviceInfo& info) {
  static_assert(CJorixConnect::kMaxChannels <= KELM_MAX_CHANNELS_PER_KIND);
  const int64_t channels = int64_t(info.analogChannels) + int64_t(info.digitalChannels);
  return channels <= CJorixConnect::kMaxChannels && info.analogChannels >= 0 && info.digitalChannels >= 0;
}

template <size_t N, size_t M>
void copyField(char (&to)[N], const char (&from)[M]) {
  copyUtf8ToField(from, strnlen(from, M), to, N);
}

}  // namespace

bool JorixLogin::isRefusedUserName(const char* name, size_t size) {
  const QByteArray user = fieldBytes(name, size);
  return user == "guest" || user == "666666" || user == "default";
}

JorixLogin::JorixLogin(CJorixConnect& connection, IHostResolver& resolver)
    : m_connection(connection), m_resolver(resolver) {}

int32_t JorixLogin::connect(const Kelm_DeviceInfo& device, Kelm_DeviceInfo& result) {
  if (isRefusedUserName(device.UserName, sizeof device.UserName)) {
    result.LoginResult = MapSdkError(KESTO_ERR_USER_INVALID, 0);
    return result.LoginResult;
  }
  const bool cloud = device.LoginType == kTypeCloudSerial;
  KESTO_SetConnectSettings(cloud ? CJorixConnect::kCloudConnectTimeoutMs : CJorixConnect::kConnectTimeoutMs,
                           CJorixConnect::kConnectTries);

  SdkDeviceInfo info;
  std::memset(&info, 0, sizeof info);
  int error = 0;
  int32_t handle = 0;
  int modeUsed = device.LoginMode;
  QString address = text(device.Address, sizeof device.Address);
  const QString user = text(device.UserName, sizeof device.UserName);
  const QByteArray userBytes = user.toUtf8();
  const QByteArray password = fieldBytes(device.Password, sizeof device.Password);
  const QByteArray serial = fieldBytes(device.CloudID, sizeof device.CloudID);

  switch (device.LoginType) {
    case kTypeCloudSerial:
      m_connection.WriteDeviceLog(QStringLiteral("-->login type = cloud sn \r\n"));
      modeUsed = kModeCloudSerial;
      handle = KESTO_Login(serial.constData(), 0, userBytes.constData(), password.constData(), &info, &error,
                           kModeCloudSerial);
      address = QString::fromUtf8(serial);
      break;
    case kTypeUid:
      modeUsed = kModeUid;
      handle = KESTO_Login(serial.constData(), 0, userBytes.constData(), password.constData(), &info, &error,
                           kModeUid);
      address = QString::fromUtf8(serial);
      break;
    default:
      // A port the field cannot hold would be cut to some other port.
      if (device.Port <= 0 || device.Port > 65535) {
        result.LoginResult = MapSdkError(KESTO_ERR_PARAM, 0);
        return result.LoginResult;
      }
      if (device.LoginType != kTypeIpv6) {
        m_connection.WriteDeviceLog(QStringLiteral("-->login type = ip login \r\n"));
        if (!IHostResolver::isDottedIpv4(address)) {
          const QString resolved = m_resolver.resolveIpv4(address);
          // A name that does not resolve leaves the record as it was.
          if (resolved.isEmpty()) return 0;
          address = resolved;
        }
      }
      m_connection.WriteDeviceLog(
          QStringLiteral("before login, ip=%1,port=%2").arg(address).arg(device.Port));
      handle = KESTO_Login(address.toUtf8().constData(), uint16_t(device.Port), userBytes.constData(),
                           password.constData(), &info, &error, device.LoginMode);
      break;
  }

  if (handle <= 0) {
    const QString failed =
        QStringLiteral("ip=%1,port=%2,error=%3, login failed").arg(address).arg(device.Port).arg(error);
    m_connection.WriteDeviceLog(failed);
    qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "----->>>" << failed << "CloudErrorCode"
                                   << text(info.cloudErrorText, sizeof info.cloudErrorText);
    // A failed login whose code reads as success would be reported as logged in.
    int mapped = error < 0 ? MapSdkError(error, 0) : 0;
    result.LoginResult = mapped;
    return mapped;
  }
  const int lastError = KESTO_GetLastError();
  result.LoginFlag = (cloud && lastError == KESTO_ERR_RELAY_PATH) ? 0 : 1;
  qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "login id = " << handle;
  KESTO_SetKeepAlive(handle, CJorixConnect::kKeepAliveIntervalS,
                     cloud ? CJorixConnect::kCloudKeepAliveTimeoutS : CJorixConnect::kKeepAliveTimeoutS);
  result.LoginResult = 1;
  m_connection.WriteDeviceLog(QStringLiteral("ip=%1,port=%2, login succeed,device type = %3")
                                  .arg(address)
                                  .arg(device.Port)
                                  .arg(info.deviceType));
  return finishLogin(handle, modeUsed, device, result, info);
}

int32_t JorixLogin::finishLogin(int32_t handle, int modeUsed, const Kelm_DeviceInfo& device,
                                Kelm_DeviceInfo& result, const SdkDeviceInfo& info) {
  SdkSystemFunction functions;
  std::memset(&functions, 0, sizeof functions);
  uint32_t sizeOut = 0;
  int rc = KESTO_GetDevConfig(handle, KESTO_CMD_SYSTEM_FUNCTION, -1, &functions, sizeof functions, &sizeOut,
                              CJorixConnect::kCapabilityTimeoutMs);
  if (rc <= 0) {
    m_connection.DisconnectDevice(handle);
    result.LoginResult = kResultNotSupported;
    return kResultNotSupported;
  }
  result.Capability = functions.flags[KESTO_SF_CAPABILITY];
  result.DeviceType = info.deviceType;
  result.AnalogChan = info.analogChannels;
  result.DigitalChan = info.digitalChannels;
  result.AlarmInputChan = info.alarmInputs;
  result.AlarmChan = info.alarmOutputs;

  if (!plausibleCounts(info)) {
    qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() +
                                          "CJorixConnect::ConnectDevice implausible channel counts"
                                   << info.analogChannels << info.digitalChannels;
    result.AnalogChan = 0;
    result.DigitalChan = 0;
    m_connection.DisconnectDevice(handle);
    result.LoginResult = kResultNotSupported;
    return kResultNotSupported;
  }

  m_connection.SetDeviceLanguage(handle);

  if (modeUsed == kModeUid) {
    copyField(result.CloudID, device.CloudID);
  } else if (!isEmptyField(info.serialNumber)) {
    copyField(result.CloudID, info.serialNumber);
  }
  if (!isEmptyField(info.deviceText)) copyField(result.DeviceText, info.deviceText);
  if (result.OemStatus && !isEmptyField(info.softwareVersion))
    copyField(result.OemStatus->Version, info.softwareVersion);
  return handle;
}

int32_t JorixLogin::connectCloudOnly(const Kelm_DeviceInfo& device, Kelm_DeviceInfo& result) {
  KESTO_SetConnectSettings(CJorixConnect::kCloudConnectTimeoutMs, CJorixConnect::kLegacyConnectTries);
  if (device.LoginType != kTypeCloudSerial) {
    result.LoginResult = 0;
    return 0;
  }
  m_connection.WriteDeviceLog(QStringLiteral("-->login type = cloud sn \r\n"));
  SdkDeviceInfo info;
  std::memset(&info, 0, sizeof info);
  int error = 0;
  const QByteArray serial = fieldBytes(device.CloudID, sizeof device.CloudID);
  const QByteArray user = fieldBytes(device.UserName, sizeof device.UserName);
  const QByteArray password = fieldBytes(device.Password, sizeof device.Password);
  const int32_t handle = KESTO_Login(serial.constData(), 0, user.constData(), password.constData(), &info,
                                     &error, kModeCloudSerial);
  if (handle <= 0) {
    int mapped = error < 0 ? MapSdkError(error, 0) : 0;
    result.LoginResult = mapped;
    return mapped;
  }
  if (!plausibleCounts(info)) {
    qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() +
                                          "CJorixConnect::ConnectDevice implausible channel counts"
                                   << info.analogChannels << info.digitalChannels;
    m_connection.DisconnectDevice(handle);
    result.LoginResult = kResultNotSupported;
    return kResultNotSupported;
  }
  result.LoginResult = 1;
  result.DeviceType = info.deviceType;
  result.AnalogChan = info.analogChannels;
  result.DigitalChan = info.digitalChannels;
  result.AlarmInputChan = info.alarmInputs;
  result.AlarmChan = info.alarmOutputs;
  if (!isEmptyField(info.serialNumber)) copyField(result.CloudID, info.serialNumber);
  copyField(result.DeviceText, info.deviceText);
  return handle;
}

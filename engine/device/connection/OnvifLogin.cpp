#include "device/connection/OnvifLogin.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "camlex/CamlexSdk.h"
#include "core/util/TextRoutines.h"
#include "device/DeviceLogging.h"
#include "device/MapSdkError.h"
#include "device/connection/COnvifConnect.h"
#include "device/connection/IHostResolver.h"

namespace {

constexpr int kAllChannels = -1;
constexpr int kMaxPort = 65535;

// A sum of the six class counts of a channel layout, each taken as 0 when
// negative and the sum kept to a device's possible range.
int32_t countOf(const int32_t (&classes)[6]) {
  int64_t sum = 0;
  for (int32_t c : classes) sum += std::max<int32_t>(c, 0);
  return int32_t(std::min<int64_t>(sum, OnvifLogin::kMaxChannels));
}

}  // namespace

int32_t OnvifLogin::connect(const Kelm_DeviceInfo& device, Kelm_DeviceInfo& result) {
  CAMLEX_SetConnectSettings(COnvifConnect::kConnectTimeoutMs, COnvifConnect::kConnectTries);

  QString address = fieldText(device.Address, sizeof device.Address).trimmed();
  if ((device.LoginType == kLoginByAddress || device.LoginType == kLoginByLanAddress) &&
      !IHostResolver::isDottedIpv4(address)) {
    const QString resolved = m_resolver.resolveIpv4(address);
    // A name that does not resolve leaves the record as it was.
    if (resolved.isEmpty()) {
      qCInfo(lcDeviceSdk) << "COnvifConnect::ConnectDevice: no address for" << address;
      return 0;
    }
    address = resolved;
  }

  int error = 0;
  int32_t handle = 0;
  if (device.Port < 0 || device.Port > kMaxPort) {
    error = CAMLEX_ERR_PARAM;  // the library's port is 16 bits: never a cut-down one
  } else {
    const QByteArray user = fieldBytes(device.UserName, sizeof device.UserName);
    const QByteArray password = fieldBytes(device.Password, sizeof device.Password);
    handle = CAMLEX_Login(address.toUtf8().constData(), uint16_t(device.Port), user.constData(),
                          password.constData(), 0, 0, 0, &error);
  }
  qCInfo(lcDeviceSdk).noquote() << deviceLogStamp() + "COnvifConnect::ConnectDevice" << address << device.Port
                                << "user" << fieldText(device.UserName, sizeof device.UserName) << "handle"
                                << handle << "error" << error;

  if (handle > 0) {
    readDevice(handle, device, result);
    result.LoginResult = ISocketInterFace::kResultOk;
    return handle;
  }
  const int code = MapSdkError(handle < 0 ? handle : error, int(SdkErrorTable::Onvif));
  result.LoginResult = code;
  return code;
}

void OnvifLogin::readDevice(int32_t login, const Kelm_DeviceInfo& device, Kelm_DeviceInfo& result) {
  CamlexDeviceInfo info;
  std::memset(&info, 0, sizeof info);
  if (CAMLEX_GetDeviceConfig(login, CAMLEX_CFG_DEVICE_INFO, kAllChannels, &info, sizeof info) > 0) {
    copyUtf8ToField(info.serialNumber, strnlen(info.serialNumber, sizeof info.serialNumber), result.CloudID,
                    sizeof result.CloudID);
  } else {
    info.deviceKind = kKindUnknown;
  }

  CamlexDeviceAbility ability;
  std::memset(&ability, 0, sizeof ability);
  if (CAMLEX_QueryDevice(login, CAMLEX_QUERY_ABILITY, kAllChannels, &ability, sizeof ability,
                         CAMLEX_ABILITY_VERSION) > 0)
    result.AlarmChan = std::clamp(ability.alarmOutputs, 0, kMaxAlarmOutputs);

  result.DeviceType = device.DeviceType;
  switch (info.deviceKind) {
    case kKindUnknown:
    case kKindCamera:
      result.DigitalChan = 0;
      result.AnalogChan = Kelm_BoundedChannels(device.AnalogChan);
      break;
    case kKindRecorder: readRecorderChannels(login, result); break;
    default: break;  // a kind we do not know keeps the counts
  }
}

void OnvifLogin::readRecorderChannels(int32_t login, Kelm_DeviceInfo& result) {
  int32_t index = -1;
  if (CAMLEX_GetDeviceConfig(login, CAMLEX_CFG_CHANNEL_LAYOUT_INDEX, kAllChannels, &index, sizeof index) <= 0)
    index = -1;
  auto table = std::make_unique<CamlexChannelTable>();
  std::memset(table.get(), 0, sizeof *table);
  if (CAMLEX_GetDeviceConfig(login, CAMLEX_CFG_CHANNEL_TABLE, kAllChannels, table.get(), sizeof *table) <= 0)
    index = -1;
  if (index < 0 || index >= CAMLEX_MAX_CHANNEL_LAYOUTS) {
    result.AnalogChan = 0;
    result.DigitalChan = 0;
    return;
  }
  const CamlexChannelLayout& layout = table->layouts[index];
  result.AnalogChan = countOf(layout.analog);
  result.DigitalChan = countOf(layout.digital);
}

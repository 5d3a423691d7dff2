#include "tessel/TesselCommandTable.h"

#include <algorithm>
#include <array>

#include "tessel/TesselCommands.h"
#include "tessel/TesselRecords.h"

namespace tessel {

namespace {

constexpr uint32_t netCommand(int32_t service) {
  if (service >= 0 && service < 100) return TESSEL_CMD_NET_SERVICE_BASE + uint32_t(service);
  if (service >= 1000 && service < 1100) return TESSEL_CMD_NET_SERVICE_BASE + 100 + uint32_t(service - 1000);
  return TESSEL_CMD_NET_KEYBOARD;
}

constexpr NetServiceInfo service(int32_t number, uint32_t size) { return {number, netCommand(number), size}; }

constexpr auto kNetServices = std::to_array<NetServiceInfo>({
    service(0, sizeof(NetIpFilterConfig)),
    service(2, sizeof(NetDdnsConfig)),
    service(3, sizeof(NetEmailConfig)),
    service(5, sizeof(NetNtpConfig)),
    service(6, sizeof(NetPppoeConfig)),
    service(8, sizeof(NetArspConfig)),
    service(9, sizeof(Net3gConfig)),
    service(10, sizeof(NetMobileConfig)),
    service(11, sizeof(NetUpnpConfig)),
    service(12, sizeof(NetFtpConfig)),
    service(13, sizeof(NetWifiConfig)),
    service(14, sizeof(NetAlarmCenterConfig)),
    service(19, sizeof(NetRtspConfig)),
    service(20, sizeof(NetPhoneConfig)),
    service(21, sizeof(NetPhoneMmsConfig)),
    service(22, sizeof(NetDasConfig)),
    service(23, sizeof(NetLocalSdkPlatformConfig)),
    service(24, sizeof(NetGodEyeConfig)),
    service(25, sizeof(NetCloudConfig)),
    service(26, sizeof(NetVpnConfig)),
    service(28, sizeof(NetSpvmnConfig)),
    service(29, sizeof(NetPmsConfig)),
    service(32, sizeof(NetDomainServerConfig)),
    service(35, sizeof(NetTutkConfig)),
    service(45, sizeof(NetIpv6Config)),
    service(-1004, sizeof(NetKeyboardConfig)),
    service(1001, sizeof(NetDdnsStateConfig)),
    service(1005, sizeof(NetPmsPhoneClear)),
    service(1006, sizeof(NetEmailConfig)),
    service(1007, sizeof(NetFtpConfig)),
});

constexpr bool kWhole = false;
constexpr bool kPerChannel = true;

template <typename R>
constexpr CommandInfo typed(uint32_t command, bool perChannel, const char* name) {
  return {command, uint32_t(sizeof(R)), perChannel, name};
}

constexpr auto kRecordCommands = std::to_array<CommandInfo>({
    typed<SDK_SystemFunction>(TESSEL_CMD_SYSTEM_FUNCTION, kPerChannel, "SDK_SystemFunction"),
    {TESSEL_CMD_DEVICE_TIME, TESSEL_DEVICE_TIME_SIZE, kWhole, "device time"},
    typed<SDK_ChannelNameConfigAll>(TESSEL_CMD_CHANNEL_NAMES, kWhole, "SDK_ChannelNameConfigAll"),
    typed<SDK_NetDecorderChnStatusAll>(TESSEL_CMD_DECODER_CHANNEL_STATE, kWhole,
                                       "SDK_NetDecorderChnStatusAll"),
    typed<NET_CONFIG_INFO>(TESSEL_CMD_NET_COMMON, kWhole, "NET_CONFIG_INFO"),
    typed<GENERAL_CONFIG_INFO>(TESSEL_CMD_GENERAL, kWhole, "GENERAL_CONFIG_INFO"),
    typed<SYSTEM_VIRSION_INFO>(TESSEL_CMD_SYSTEM_VERSION, kWhole, "SYSTEM_VIRSION_INFO"),
    typed<STORAGEDEVICEINFO_CONFIG>(TESSEL_CMD_DISK_INFO, kWhole, "STORAGEDEVICEINFO_CONFIG"),
    typed<STORAGEDEVICEINFO_CONFIG>(TESSEL_CMD_DISK_CONTROL, kWhole, "STORAGEDEVICEINFO_CONFIG (control)"),
    typed<ENCODE_CONFIG_INFO>(TESSEL_CMD_ENCODE, kPerChannel, "ENCODE_CONFIG_INFO"),
    typed<OUTPUT_MODE_CONFIG_INFO>(TESSEL_CMD_DISPLAY, kWhole, "OUTPUT_MODE_CONFIG_INFO"),
    typed<PTZ_CONFIG_INFO>(TESSEL_CMD_PTZ, kWhole, "PTZ_CONFIG_INFO"),
    typed<CAMERA_PARAM_INFO>(TESSEL_CMD_CAMERA_PARAM, kPerChannel, "CAMERA_PARAM_INFO"),
    typed<CAMERA_VERSION_All>(TESSEL_CMD_CAMERA_VERSION, kPerChannel, "CAMERA_VERSION_All"),
    typed<ABNORMAL_ALARM_CONFIG_INFO>(TESSEL_CMD_ABNORMAL_ALARM, kWhole, "ABNORMAL_ALARM_CONFIG_INFO"),
    typed<MOTION_ALARM_CONFIG_INFO>(TESSEL_CMD_MOTION_ALARM, kPerChannel, "MOTION_ALARM_CONFIG_INFO"),
    typed<VIDEO_ANALYSE_ALARM_CONFIG_INFO>(TESSEL_CMD_VIDEO_ANALYSE_ALARM, kPerChannel,
                                           "VIDEO_ANALYSE_ALARM_CONFIG_INFO"),
    typed<HUMAN_MOTION_DETECT_CONFIG>(TESSEL_CMD_HUMAN_MOTION_ALARM, kPerChannel,
                                      "HUMAN_MOTION_DETECT_CONFIG"),
    typed<SHELTER_ALARM_CONFIG_INFO>(TESSEL_CMD_SHELTER_ALARM, kPerChannel, "SHELTER_ALARM_CONFIG_INFO"),
    typed<VIDEO_LOSS_ALARM_CONFIG_INFO>(TESSEL_CMD_VIDEO_LOSS_ALARM, kPerChannel,
                                        "VIDEO_LOSS_ALARM_CONFIG_INFO"),
    typed<ALARM_IN_CONFIG_INFO>(TESSEL_CMD_ALARM_IN_LOCAL, kPerChannel, "ALARM_IN_CONFIG_INFO (local)"),
    typed<ALARM_IN_CONFIG_INFO>(TESSEL_CMD_ALARM_IN_IPC, kPerChannel, "ALARM_IN_CONFIG_INFO (cameras)"),
    typed<ALARM_OUT_CONFIG_INFO>(TESSEL_CMD_ALARM_OUT, kWhole, "ALARM_OUT_CONFIG_INFO"),
    typed<RECORDSETTING_CONFIG>(TESSEL_CMD_RECORD, kPerChannel, "RECORDSETTING_CONFIG"),
    typed<SDK_SnapshotConfig>(TESSEL_CMD_SNAPSHOT, kPerChannel, "SDK_SnapshotConfig"),
    typed<SNAPSCHDULE_CONFIG>(TESSEL_CMD_SNAP_SCHEDULE, kPerChannel, "SNAPSCHDULE_CONFIG"),
    typed<RESUME_DEFAULT_INFO>(TESSEL_CMD_DEFAULT_SET, kWhole, "RESUME_DEFAULT_INFO"),
    typed<RESUME_DEFAULT_INFO>(TESSEL_CMD_RESUME_DEFAULT, kWhole, "RESUME_DEFAULT_INFO (restore)"),
    typed<_USER_MANAGE_INFO>(TESSEL_CMD_USER_MANAGE, kWhole, "_USER_MANAGE_INFO"),
    typed<SAFE_QUESTION_INFO>(TESSEL_CMD_SAFE_QUESTION, kWhole, "SAFE_QUESTION_INFO"),
    typed<_USER_INFO>(TESSEL_CMD_USER_ADD, kWhole, "_USER_INFO (add)"),
    typed<_USER_GROUP_INFO>(TESSEL_CMD_GROUP_ADD, kWhole, "_USER_GROUP_INFO (add)"),
    typed<_CONF_MODIFYUSER>(TESSEL_CMD_USER_MODIFY, kWhole, "_CONF_MODIFYUSER"),
    typed<_CONF_MODIFYGROUP>(TESSEL_CMD_GROUP_MODIFY, kWhole, "_CONF_MODIFYGROUP"),
    typed<_CONF_MODIFY_PSW>(TESSEL_CMD_PASSWORD_MODIFY, kWhole, "_CONF_MODIFY_PSW"),
    {TESSEL_CMD_USER_DELETE, USER_NAME_SIZE, kWhole, "user name (delete)"},
    {TESSEL_CMD_GROUP_DELETE, USER_NAME_SIZE, kWhole, "group name (delete)"},
    typed<DIGIT_CHANNEL_CONFIG_INFO>(TESSEL_CMD_DIGITAL_CHANNEL, kWhole, "DIGIT_CHANNEL_CONFIG_INFO"),
    typed<DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO>(TESSEL_CMD_REMOTE_CHANNEL, kWhole,
                                                "DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO"),
    typed<UART_CONFIG_INFO>(TESSEL_CMD_UART, kWhole, "UART_CONFIG_INFO"),
    typed<AUTOMAINTAIN_CONFIG>(TESSEL_CMD_AUTO_MAINTAIN, kWhole, "AUTOMAINTAIN_CONFIG"),
    typed<UPGRADE_CONFIG>(TESSEL_CMD_UPGRADE, kWhole, "UPGRADE_CONFIG"),
    typed<DEVICEIMPORTANDEXPORT_CONFIG>(TESSEL_CMD_CONFIG_FILE, kWhole, "DEVICEIMPORTANDEXPORT_CONFIG"),
    typed<CHANNEL_MODE_CONFIG>(TESSEL_CMD_CHANNEL_MODE, kWhole, "CHANNEL_MODE_CONFIG"),
    typed<PLATE_CHECK_ALARM_CONFIG_INFO>(TESSEL_CMD_PLATE_CHECK_ALARM, kPerChannel,
                                         "PLATE_CHECK_ALARM_CONFIG_INFO"),
    typed<FACE_CHECK_ALARM_CONFIG_INFO>(TESSEL_CMD_FACE_CHECK_ALARM, kPerChannel,
                                        "FACE_CHECK_ALARM_CONFIG_INFO"),
    typed<FACEMOTION_CHECK_ALARM_CONFIG_INFO>(TESSEL_CMD_FACE_MOTION_ALARM, kPerChannel,
                                              "FACEMOTION_CHECK_ALARM_CONFIG_INFO"),
    typed<BLUR_CHECK_ALARM_CONFIG_INFO>(TESSEL_CMD_BLUR_CHECK_ALARM, kPerChannel,
                                        "BLUR_CHECK_ALARM_CONFIG_INFO"),
    typed<SDK_LocalDeviceList>(TESSEL_CMD_LOCAL_DEVICE_SEARCH, kPerChannel, "SDK_LocalDeviceList"),
    typed<SDK_NetDevList>(TESSEL_CMD_DEVICE_SEARCH, kPerChannel, "SDK_NetDevList"),
    typed<SDK_NetWifiDeviceAll>(TESSEL_CMD_WIFI_SEARCH, kWhole, "SDK_NetWifiDeviceAll"),
    typed<SDK_IPSetCfg>(TESSEL_CMD_COMM_NET_MODIFY, kWhole, "SDK_IPSetCfg"),
});

// The record commands followed by one command per network service.
constexpr auto buildTypedCommands() {
  std::array<CommandInfo, kRecordCommands.size() + kNetServices.size()> all{};
  size_t n = 0;
  for (const auto& c : kRecordCommands) all[n++] = c;
  for (const auto& s : kNetServices) all[n++] = {s.command, s.size, kWhole, "network service"};
  return all;
}

constexpr auto kTypedCommands = buildTypedCommands();

// Every typed command names one record and stays below the JSON-built ones.
constexpr bool commandsAreSound() {
  for (size_t i = 0; i < kTypedCommands.size(); ++i) {
    if (kTypedCommands[i].command >= TESSEL_JSON_FIRST) return false;
    for (size_t j = i + 1; j < kTypedCommands.size(); ++j)
      if (kTypedCommands[i].command == kTypedCommands[j].command) return false;
  }
  return true;
}
static_assert(commandsAreSound(), "typed commands are unique and below the JSON-built ones");

}  // namespace

std::span<const CommandInfo> typedCommands() { return kTypedCommands; }

const CommandInfo* findCommand(uint32_t command) {
  auto it = std::find_if(kTypedCommands.begin(), kTypedCommands.end(),
                         [&](const CommandInfo& c) { return c.command == command; });
  return it == kTypedCommands.end() ? nullptr : &*it;
}

std::span<const NetServiceInfo> netServices() { return kNetServices; }

const NetServiceInfo* findNetService(int32_t service) {
  auto it = std::find_if(kNetServices.begin(), kNetServices.end(),
                         [&](const NetServiceInfo& s) { return s.service == service; });
  return it == kNetServices.end() ? nullptr : &*it;
}

}  // namespace tessel

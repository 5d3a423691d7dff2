#include "config/RecordDefaults.h"

#include "config/AlarmDefaults.h"
#include "config/CameraDefaults.h"
#include "config/ChannelDefaults.h"
#include "config/ConfigFileDefaults.h"
#include "config/DeviceDefaults.h"
#include "config/EncodeDefaults.h"
#include "config/GeneralDefaults.h"
#include "config/IntelligentDefaults.h"
#include "config/MaintenanceDefaults.h"
#include "config/NetworkDefaults.h"
#include "config/NetworkServiceDefaults.h"
#include "config/RecordTable.h"
#include "config/StorageDefaults.h"
#include "config/SystemDisplayDefaults.h"
#include "tessel/TesselCommands.h"
#include "vornet/KestoCommands.h"

namespace devicesim::config {

namespace {

// One row per record; a page that needs another default adds its family's
// function here.
constexpr RecordDefault kDefaults[] = {
    {KESTO_CMD_SYSTEM_FUNCTION, &capabilityDefaults},
    {KESTO_CMD_DEVICE_TIME, &deviceTimeDefaults},
    {KESTO_CMD_NETWORK, &networkDefaults},
    {KESTO_CMD_CHANNEL_NAMES, &channelNameDefaults},
    {KESTO_CMD_DIGITAL_CHANNEL_STATE, &sourceStateDefaults},
    {KESTO_CMD_TIME_ZONE, &timeZoneDefaults},
    {KESTO_CMD_DEVICE_STATUS, &deviceStatusDefaults},
    {TESSEL_CMD_GENERAL, &generalDefaults},
    {TESSEL_CMD_SYSTEM_VERSION, &versionDefaults},
    {TESSEL_CMD_PTZ, &ptzDefaults},
    {TESSEL_CMD_DISPLAY, &outputModeDefaults},
    {TESSEL_CMD_UART, &uartDefaults},
    {TESSEL_CMD_VIDEO_LOSS_ALARM, &videoLossDefaults},
    {TESSEL_CMD_ALARM_OUT, &alarmOutDefaults},
    {TESSEL_CMD_ALARM_IN_LOCAL, &alarmInDefaults},
    {TESSEL_CMD_HUMAN_MOTION_ALARM, &humanDefaults},
    {TESSEL_CMD_FACE_MOTION_ALARM, &faceMotionDefaults},
    {TESSEL_CMD_MOTION_ALARM, &motionDefaults},
    {TESSEL_CMD_SHELTER_ALARM, &maskingDefaults},
    {TESSEL_CMD_ABNORMAL_ALARM, &abnormalDefaults},
    {TESSEL_CMD_VIDEO_ANALYSE_ALARM, &videoAnalyseDefaults},
    {KESTO_CMD_PARKING, &parkingDefaults},
    {TESSEL_CMD_BLUR_CHECK_ALARM, &blurDefaults},
    {TESSEL_CMD_FACE_CHECK_ALARM, &faceDetectDefaults},
    {TESSEL_CMD_PLATE_CHECK_ALARM, &plateDetectDefaults},
    {TESSEL_CMD_RECORD, &recordSettingDefaults},
    {TESSEL_CMD_DISK_INFO, &diskInfoDefaults},
    {TESSEL_CMD_SNAPSHOT, &snapshotDefaults},
    {TESSEL_CMD_SNAP_SCHEDULE, &snapScheduleDefaults},
    {TESSEL_CMD_CAMERA_PARAM, &cameraParamDefaults},
    {TESSEL_CMD_CAMERA_VERSION, &cameraVersionDefaults},
    {TESSEL_CMD_DIGITAL_CHANNEL, &digitalChannelDefaults},
    {TESSEL_CMD_ENCODE, &encodeDefaults},
    {TESSEL_CMD_REMOTE_CHANNEL, &remoteChannelDefaults},
    {TESSEL_CMD_CHANNEL_MODE, &channelModeDefaults},
    {TESSEL_CMD_LOCAL_DEVICE_SEARCH, &localSearchDefaults},
    {TESSEL_CMD_DEVICE_SEARCH, &deviceSearchDefaults},
    {TESSEL_CMD_CONFIG_FILE, &configFileDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 0, &ipFilterDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 2, &ddnsEntryDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 3, &emailDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 5, &ntpDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 8, &arspDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 9, &wirelessDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 10, &mobileDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 12, &ftpDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 14, &alarmCenterDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 20, &phoneDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 21, &phoneMessageDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 22, &accessServerDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 23, &localSdkPlatformDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 24, &godEyeDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 32, &domainServerDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 45, &ipv6Defaults},
    {TESSEL_CMD_NET_KEYBOARD, &keyboardDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 101, &ddnsTypeDefaults},
    {TESSEL_CMD_NET_COMMON, &netCommonDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 6, &pppoeDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 11, &upnpDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 25, &cloudDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 26, &vpnDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 28, &spvmnDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 35, &tutkDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 13, &wifiDefaults},
    {TESSEL_CMD_WIFI_SEARCH, &wifiSearchDefaults},
    {TESSEL_CMD_NET_SERVICE_BASE + 29, &pushMessageDefaults},
    {KESTO_CMD_SERIAL_OVER_NETWORK, &serialTransferDefaults},
    {TESSEL_CMD_DEFAULT_SET, &restoreOfferDefaults},
    {TESSEL_CMD_AUTO_MAINTAIN, &autoMaintainDefaults},
    {TESSEL_CMD_SAFE_QUESTION, &safeQuestionDefaults},
    {TESSEL_CMD_UPGRADE, &upgradeInfoDefaults},
};

}  // namespace

std::span<const RecordDefault> recordDefaults() { return kDefaults; }

bool buildRecord(uint32_t command, int channel, const DeviceModel& model, std::vector<uint8_t>& record) {
  record.assign(recordSize(command), 0);
  for (const RecordDefault& d : kDefaults) {
    if (d.command != command) continue;
    RecordBuilder builder(record);
    d.fill(model, channel, builder);
    return builder.fitted();
  }
  return true;
}

}  // namespace devicesim::config

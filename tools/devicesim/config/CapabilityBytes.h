// Offsets of the capability record's bytes that profiles and record
// defaults name.
#pragma once

#include <cstddef>

namespace devicesim::config {

constexpr size_t kCapSnapshot = 2;
constexpr size_t kCapSmartAlert = 13;
constexpr size_t kCapMasking = 14;
constexpr size_t kCapVideoLoss = 15;
constexpr size_t kCapAlarmIo = 16;
constexpr size_t kCapAlarmIn = 17;
constexpr size_t kCapAnalysis = 23;
constexpr size_t kCapAnalysis2 = 29;
constexpr size_t kCapBlur = 31;
constexpr size_t kCapHuman = 35;
constexpr size_t kCapHumanSensitivity = 41;
constexpr size_t kCapIpFilter = 43;
constexpr size_t kCapDdns = 45;
constexpr size_t kCapEmail = 46;
constexpr size_t kCapNtp = 48;
constexpr size_t kCapArsp = 51;
constexpr size_t kCapWireless = 52;
constexpr size_t kCapMobile = 53;
constexpr size_t kCapFtp = 55;
constexpr size_t kCapAlarmCenter = 57;
constexpr size_t kCapRtsp = 62;
constexpr size_t kCapPppoe = 49;
constexpr size_t kCapUpnp = 54;
constexpr size_t kCapCloud = 68;
constexpr size_t kCapSerialTransfer = 154;
constexpr size_t kCapVpn = 69;
constexpr size_t kCapPushMessage = 72;
constexpr size_t kCapWifi = 56;
constexpr size_t kCapSpvmn = 71;
constexpr size_t kCapSipAddress = 91;
constexpr size_t kCapPhone = 63;
constexpr size_t kCapPhoneMessage = 64;
constexpr size_t kCapAccessServer = 65;
constexpr size_t kCapLocalSdkPlatform = 66;
constexpr size_t kCapGodEye = 67;
constexpr size_t kCapNetKeyboard = 70;
constexpr size_t kCapDomainServer = 75;
constexpr size_t kCapIpv6 = 88;
constexpr size_t kCapWireless4G = 90;
constexpr size_t kCapEmailTsl = 98;
constexpr size_t kCapPtz = 102;
constexpr size_t kCapUart = 103;
constexpr size_t kCapNoBuzzer = 105;
constexpr size_t kCapNoStorage = 133;
constexpr size_t kCapDigitalEncode = 147;
constexpr size_t kCapDigitalCamera = 158;
constexpr size_t kCapFtpTest = 159;
constexpr size_t kCapAutoReboot = 168;
constexpr size_t kCapPictureMode = 174;      // the camera parameter page saves the picture mode
constexpr size_t kCapSnapSchedule = 176;     // timed snapshots in place of the snapshot page
constexpr size_t kCapBreviary = 179;         // the timed snapshots' "Breviary" flag
constexpr size_t kCapDayNightAdjust = 192;   // the camera image tab saves the day/night adjustment
constexpr size_t kCapNoBasicDayNight = 216;  // no star IR, full colour or black and white mode
constexpr size_t kCapPlateDetect = 178;
constexpr size_t kCapFaceDetect = 181;
constexpr size_t kCapDome = 183;
constexpr size_t kCapAlarmSound = 188;
constexpr size_t kCapAlarmLights = 189;
constexpr size_t kCapPlate = 195;
constexpr size_t kCapH265X = 198;
constexpr size_t kCapChannelModeCustom = 10;
constexpr size_t kCapXpoeLabels = 202;
constexpr size_t kCapIpcImportExport = 218;
constexpr size_t kCapIpcParam = 219;

}  // namespace devicesim::config

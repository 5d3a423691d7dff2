#include "config/CapabilityProfiles.h"

#include <map>

#include "config/CapabilityBytes.h"

namespace devicesim::config {
namespace {

using Bytes = std::vector<std::pair<size_t, uint8_t>>;

// The network page's own tabs a recorder offers: RTSP, PPPoE, UPnP, cloud,
// serial transfer, VPN, push messages, Wi-Fi, SPVMN and its SIP row.
void addNetworkPageTabs(Bytes& bytes) {
  for (size_t offset : {kCapRtsp, kCapPppoe, kCapUpnp, kCapCloud, kCapSerialTransfer, kCapVpn,
                        kCapPushMessage, kCapWifi, kCapSpvmn, kCapSipAddress})
    bytes.push_back({offset, 1});
}

Bytes recorder() {
  Bytes bytes = {{kCapSnapshot, 1},      {kCapSmartAlert, 1},
                 {kCapMasking, 1},       {kCapVideoLoss, 1},
                 {kCapAlarmIo, 1},       {kCapAlarmIn, 1},
                 {kCapHuman, 1},         {kCapPtz, 1},
                 {kCapUart, 1},          {kCapNoStorage, 0},
                 {kCapDigitalEncode, 1}, {kCapDigitalCamera, 1},
                 {kCapIpcParam, 0},      {kCapIpcImportExport, 0},
                 {kCapNtp, 1},           {kCapMobile, 1},
                 {kCapNetKeyboard, 1},   {kCapIpv6, 1},
                 {kCapPhone, 1},         {kCapPhoneMessage, 1},
                 {kCapDomainServer, 1},  {kCapLocalSdkPlatform, 1},
                 {kCapGodEye, 1},        {kCapAccessServer, 1},
                 {kCapH265X, 1},         {kCapAnalysis, 1},
                 {kCapDome, 1},          {kCapPlate, 1},
                 {kCapBlur, 1},          {kCapPlateDetect, 1},
                 {kCapFaceDetect, 1},    {kCapHumanSensitivity, 1},
                 {kCapAutoReboot, 1},    {kCapAlarmSound, 1},
                 {kCapIpFilter, 1},      {kCapArsp, 1},
                 {kCapAlarmCenter, 1},   {kCapWireless, 1},
                 {kCapWireless4G, 1},    {kCapEmail, 1},
                 {kCapEmailTsl, 1},      {kCapFtp, 1},
                 {kCapFtpTest, 1},       {kCapDdns, 1}};
  addNetworkPageTabs(bytes);
  return bytes;
}

// The capability bytes of the network page's tabs (TCP/IP has none), and
// the SIP address row of its SPVMN tab.
constexpr size_t kNetworkTabBytes[] = {88,  65, 68, 46, 55, 45, 49, 62, 43, 48, 52, 57, 51,
                                       154, 53, 54, 56, 75, 67, 70, 66, 63, 64, 71, 69, 72};
constexpr size_t kSipAddressByte = 91;

// Every network tab's byte at value, the SIP row's too.
Bytes networkTabs(uint8_t value) {
  Bytes bytes;
  for (size_t offset : kNetworkTabBytes) bytes.push_back({offset, value});
  bytes.push_back({kSipAddressByte, value});
  return bytes;
}

const std::map<std::string, Bytes>& profiles() {
  static const std::map<std::string, Bytes> table = [] {
    std::map<std::string, Bytes> t;
    t["recorder"] = recorder();
    t["camera"] = {{kCapSnapshot, 1},  {kCapSmartAlert, 1},  {kCapMasking, 1},    {kCapVideoLoss, 1},
                   {kCapHuman, 1},     {kCapPtz, 1},         {kCapNoStorage, 0},  {kCapIpcParam, 0},
                   {kCapNtp, 1},       {kCapMobile, 1},      {kCapIpv6, 1},       {kCapRtsp, 1},
                   {kCapAnalysis2, 1}, {kCapAlarmLights, 1}, {kCapPictureMode, 1}};
    Bytes noStorage = recorder();
    noStorage.push_back({kCapNoStorage, 1});
    // A recorder without a buzzer whose alarm pages offer the alarm lights.
    noStorage.push_back({kCapNoBuzzer, 1});
    noStorage.push_back({kCapAlarmLights, 1});
    t["nostorage"] = noStorage;
    Bytes ipc = recorder();
    ipc.push_back({kCapIpcParam, 1});
    ipc.push_back({kCapIpcImportExport, 1});
    // Its snapshots are timed ones, with the "Breviary" flag.
    ipc.push_back({kCapSnapSchedule, 1});
    ipc.push_back({kCapBreviary, 1});
    // Its cameras' day and night: the adjustment saved, no basic modes.
    ipc.push_back({kCapDayNightAdjust, 1});
    ipc.push_back({kCapNoBasicDayNight, 1});
    t["ipcparam"] = ipc;
    // The channel mode page's custom layout, and its XPOE labels.
    Bytes custom = recorder();
    custom.push_back({kCapChannelModeCustom, 1});
    t["custommode"] = custom;
    custom.push_back({kCapXpoeLabels, 1});
    t["xpoe"] = custom;
    // The network page's tabs: none, all, and each alone ("net62": RTSP).
    t["netnone"] = networkTabs(0);
    t["netall"] = networkTabs(1);
    for (size_t offset : kNetworkTabBytes) {
      Bytes alone = networkTabs(0);
      for (auto& [at, value] : alone) value = at == offset;
      t["net" + std::to_string(offset)] = alone;
    }
    return t;
  }();
  return table;
}

}  // namespace

const std::vector<std::pair<size_t, uint8_t>>* capabilityProfile(const std::string& name) {
  const auto found = profiles().find(name);
  return found == profiles().end() ? nullptr : &found->second;
}

}  // namespace devicesim::config

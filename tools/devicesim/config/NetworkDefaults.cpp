#include "config/NetworkDefaults.h"

#include <algorithm>
#include <array>
#include <string>

#include "tessel/TesselCommands.h"
#include "tessel/TesselRecords.h"

namespace devicesim::config {

namespace {

// The RTSP service, network service 19.
constexpr uint32_t kRtspService = TESSEL_CMD_NET_SERVICE_BASE + 19;
constexpr uint32_t kPushMessageService = TESSEL_CMD_NET_SERVICE_BASE + 29;
constexpr uint32_t kPushPhoneClear = TESSEL_CMD_NET_SERVICE_BASE + 105;  // service 1005
constexpr ClearedField kCleared[] = {{kPushPhoneClear, kPushMessageService, 228, 4}};
constexpr RecordPart kParts[] = {{kRtspService, TESSEL_CMD_NET_COMMON, NET_CONFIG_RTSP_OFFSET}};

// Four octets first octet first, as the record keeps addresses.
void address(RecordBuilder& r, size_t offset, std::array<uint8_t, 4> octets) {
  for (size_t i = 0; i < octets.size(); ++i) r.u8(offset + i, octets[i]);
}

}  // namespace

void netCommonDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);  // DHCP offered
  r.u8(1, 1);  // ADAP offered
  r.u8(3, 1);  // an ONVIF port
  r.u8(5, 1);  // ONVIF protection offered
  address(r, 72, {192, 168, 1, 100});
  address(r, 76, {255, 255, 255, 0});
  address(r, 80, {192, 168, 1, 1});
  r.i32(84, 80);
  r.i32(88, 34567);
  r.i32(112, 0);
  r.text(117, 35, "00:12:34:56:78:9a");
  address(r, 320, {192, 168, 1, 1});
  address(r, 324, {192, 168, 1, 2});
  r.i32(552, 8899);
  r.u8(NET_CONFIG_RTSP_OFFSET, 1);
  r.i32(2680, 554);
}

void pppoeDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.text(76, 64, "pppoeuser");
  r.text(140, 64, "pppoepass");
  address(r, 208, {10, 64, 1, 20});
}

void cloudDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.i32(4, 1280);
}

void upnpDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.u8(1, 1);
  r.i32(4, 80);
  r.i32(8, 34567);
  r.i32(12, 34599);
}

void serialTransferDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.i32(4, 1);
  r.i32(8, 1);
  r.text(12, 64, "serial.example.net");
  r.i32(76, 5000);
}

void vpnDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.u8(4, 1);
  address(r, 8, {10, 8, 0, 1});
  r.text(12, 64, "vpnuser");
  r.text(76, 64, "vpnpass");
  address(r, 140, {10, 8, 0, 2});
  r.text(144, 64, "vpn.example.net");
  r.i32(208, 1723);
}

void pushMessageDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(4, 1);
  r.text(5, 67, "push.example.net");
  r.i32(72, 8090);
  r.text(76, 152, "BOX0001");
  r.i32(228, 3);
}

void wifiDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.u8(168, 1);
  r.text(169, 36, "HomeAP");
  r.text(244, 32, "AES");
  r.text(276, 32, "WPA2");
  r.i32(308, 1);
  r.text(312, 128, "wifikey1");
  address(r, 440, {192, 168, 5, 20});
  address(r, 444, {255, 255, 255, 0});
  address(r, 448, {192, 168, 5, 1});
}

void wifiSearchDefaults(const DeviceModel&, int, RecordBuilder& r) {
  struct Point {
    const char* ssid;
    int signal;
    const char* encryption;
    const char* authentication;
  };
  constexpr Point kPoints[] = {
      {"HomeAP", 4, "AES", "WPA2"}, {"Office", 2, "WEP", "SHARE"}, {"Guest", 5, "NONE", "OPEN"}};
  r.i32(0, int32_t(std::size(kPoints)));
  for (size_t i = 0; i < std::size(kPoints); ++i) {
    RecordBuilder entry = r.at(4 + i * 140);
    entry.text(0, 36, kPoints[i].ssid);
    entry.i32(36, kPoints[i].signal);
    entry.text(76, 32, kPoints[i].encryption);
    entry.text(108, 32, kPoints[i].authentication);
  }
}

void spvmnDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  constexpr size_t kText = 64;
  constexpr int kEntries = 64;
  r.u8(0, 1);
  r.text(1, kText, "10.0.0.50");
  r.fill(66, 1, 0xc4);  // 5060, 16 bits
  r.fill(67, 1, 0x13);
  r.fill(68, 1, 0xc5);  // 5061
  r.fill(69, 1, 0x13);
  r.text(70, kText, "34020000002000000001");
  r.text(134, kText, "3402000000");
  r.text(198, kText, "34020000001320000001");
  r.text(262, kText, "spvmnpass");
  r.i32(328, 60);
  r.i32(332, 3600);
  for (int i = 0; i < std::min(model.channels(), kEntries); ++i) {
    r.text(336 + size_t(i) * kText, kText, "3402000000131000" + std::to_string(1000 + i));
    r.i32(4432 + size_t(i) * 4, 1);
  }
  for (int i = 0; i < std::min(model.alarmIn, kEntries); ++i) {
    r.text(4688 + size_t(i) * kText, kText, "3402000000134000" + std::to_string(1000 + i));
    r.i32(8784 + size_t(i) * 4, 1);
  }
}

void tutkDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.i32(0, 1);
  r.text(72, 320, "TUTKUID0123456789ABC");
}

const ClearedField* fieldClearedBy(uint32_t command) {
  for (const ClearedField& field : kCleared)
    if (field.command == command) return &field;
  return nullptr;
}

const RecordPart* recordPartOf(uint32_t command) {
  for (const RecordPart& part : kParts)
    if (part.command == command) return &part;
  return nullptr;
}

}  // namespace devicesim::config

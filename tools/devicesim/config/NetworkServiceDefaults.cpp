#include "config/NetworkServiceDefaults.h"

#include <array>
#include <string>
#include <string_view>

namespace devicesim::config {

void ntpDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.text(4, 68, "192.168.1.10");
  r.i32(72, 123);
  r.i32(208, 60);
  // The server choice lives in the time-zone word: 13 is a named server.
  r.i32(212, 13);
}

namespace {
void putNumbers(RecordBuilder& r) {
  r.u8(0, 1);
  r.fill(1, 16, '1');  // 16 digits, no terminator
  r.text(17, 16, "13900000002");
  r.text(33, 16, "13900000003");
}
}  // namespace

void phoneDefaults(const DeviceModel&, int, RecordBuilder& r) {
  putNumbers(r);
  r.i32(52, 3);
}

void phoneMessageDefaults(const DeviceModel&, int, RecordBuilder& r) {
  putNumbers(r);
  r.text(49, 43, "gateway.example.net");
  r.i32(92, 8080);
  r.text(96, 40, "mmsc.example.net");
  r.i32(136, 80);
}

void mobileDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.i32(72, 34599);
}

void keyboardDefaults(const DeviceModel&, int, RecordBuilder& r) {
  constexpr auto kTransfers = std::to_array<std::string_view>({"TCP", "UDP", "MCAST"});
  constexpr auto kProtocols = std::to_array<std::string_view>({"PELCO_D", "PELCO_P", "NETIP"});
  constexpr size_t kName = 32;
  r.u8(0, 1);
  r.text(1, 7, kTransfers[0]);
  r.i32(8, 9000);
  r.text(12, kName, kProtocols[2]);
  r.i32(44, 1);
  r.i32(48, int32_t(kTransfers.size()));
  for (size_t i = 0; i < kTransfers.size(); ++i) r.text(52 + i * kName, kName, kTransfers[i]);
  r.i32(1076, int32_t(kProtocols.size()));
  for (size_t i = 0; i < kProtocols.size(); ++i) r.text(1080 + i * kName, kName, kProtocols[i]);
}

void ipv6Defaults(const DeviceModel&, int, RecordBuilder& r) {
  r.text(33, 64, "2001:db8::10");
  r.text(97, 64, "2001:db8::1");
  r.i32(164, 64);
}

void domainServerDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.text(8, 64, "domain.example.net");
  r.i32(72, 6060);
  r.text(76, 64, "device01");
  r.text(140, 88, "secret01");
}

void localSdkPlatformDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.i32(0, 1);
  r.i32(4, 1);
  r.text(8, 32, "service1");
  r.text(40, 32, "platform-0001");
  r.text(72, 32, "platuser");
  r.text(104, 32, "platpass");
  for (size_t i = 0; i < 4; ++i) r.u8(136 + i, std::array<uint8_t, 4>{192, 168, 1, 20}[i]);
  r.i32(140, 7660);
}

void godEyeDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.text(1, 67, "godeye.example.net");
  r.i32(68, 7000);
  r.text(72, 64, "192.168.1.30");
  r.i32(136, 7001);
}

void accessServerDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.text(1, 64, "das.example.net");
  r.i32(68, 7700);
  r.text(72, 64, "dasuser");
  r.text(136, 64, "daspass");
  r.text(200, 64, "SN0001");
}

void ipFilterDefaults(const DeviceModel&, int, RecordBuilder& r) {
  const auto address = [&](size_t at, std::array<uint8_t, 4> octets) {
    for (size_t i = 0; i < octets.size(); ++i) r.u8(at + i, octets[i]);
  };
  r.u8(0, 1);
  r.u8(1, 0x11);  // bytes the device keeps to itself
  address(4, {192, 168, 1, 200});
  address(12, {192, 168, 1, 201});
  address(260, {192, 168, 1, 50});
  address(264, {192, 168, 1, 51});
}

void arspDefaults(const DeviceModel&, int, RecordBuilder& r) {
  constexpr size_t kEntry = 344;
  constexpr auto kKinds = std::to_array<std::string_view>({"None", "NanRui", "Platform", "None", "Cloud"});
  for (size_t i = 0; i < kKinds.size(); ++i) {
    const size_t at = i * kEntry;
    r.text(at + 1, 67, kKinds[i]);
    r.i32(at + 68, 30);
    r.text(at + 136, 68, "192.168.1.40");
    r.i32(at + 204, 7800 + int32_t(i));
    r.text(at + 208, 64, "arspuser");
    r.text(at + 272, 64, "arsppass");
  }
  r.u8(1 * kEntry, 1);
}

void alarmCenterDefaults(const DeviceModel&, int, RecordBuilder& r) {
  constexpr size_t kEntry = 276;
  constexpr auto kProtocols = std::to_array<std::string_view>({"NONE", "GENERAL", "NONE", "CENTER", "SIA"});
  for (size_t i = 0; i < kProtocols.size(); ++i) {
    const size_t at = i * kEntry;
    r.text(at + 1, 67, kProtocols[i]);
    r.text(at + 68, 68, "192.168.1.60");
    r.i32(at + 136, 9500 + int32_t(i));
    r.u8(at + 273, 1);
  }
  r.u8(1 * kEntry, 1);
  r.u8(1 * kEntry + 272, 1);
}

void wirelessDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.i32(4, 2);
  r.text(8, 64, "3gnet");
  r.text(72, 64, "*99#");
  r.text(136, 64, "dialuser");
  r.text(200, 64, "dialpass");
  for (size_t i = 0; i < 4; ++i) r.u8(264 + i, std::array<uint8_t, 4>{10, 64, 0, 2}[i]);
}

void emailDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.text(4, 64, "smtp.example.net");
  r.i32(72, 465);
  r.text(76, 64, "mailer");
  r.text(140, 64, "mailpass");
  r.u8(208, 1);
  r.text(209, 64, "camera@example.net");
  r.text(273, 32, "ops@example.net");
  r.text(593, 64, "Alarm");
}

void ftpDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(0, 1);
  r.text(4, 64, "ftp.example.net");
  r.i32(72, 21);
  r.text(76, 64, "uploader");
  r.text(140, 64, "ftppass");
  r.text(208, 260, "/upload");
  r.i32(468, 128);
}

void ddnsTypeDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.i32(0, 2);
  r.text(4, 64, "Oray");
  r.text(68, 64, "DynDns");
}

void ddnsEntryDefaults(const DeviceModel&, int, RecordBuilder& r) {
  constexpr size_t kEntry = 336;
  for (size_t i = 0; i < 5; ++i) {
    r.text(i * kEntry + 66, 64, "camhome" + std::to_string(i + 1));
    r.text(i * kEntry + 204, 64, "ddnsuser");
    r.text(i * kEntry + 268, 64, "ddnspass");
  }
  r.u8(0, 1);
}

}  // namespace devicesim::config

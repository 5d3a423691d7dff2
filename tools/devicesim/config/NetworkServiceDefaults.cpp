#include "config/NetworkServiceDefaults.h"

#include <array>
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

}  // namespace devicesim::config

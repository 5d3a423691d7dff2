#include "config/ChannelDefaults.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/CapabilityBytes.h"

namespace devicesim::config {

namespace {

// Decode levels of the seven decode options, ascending; every channel
// starts on the middle one.
constexpr int32_t kDecodeLevels[] = {10, 20, 30, 40, 50, 60, 70};
constexpr int32_t kChannelDecodeLevel = 30;
constexpr int32_t kTourSeconds = 30;
constexpr int32_t kRemotePort = 34567;
constexpr int32_t kUtcDate = 1;  // time-sync mode
// Remote-device entry fields.
constexpr size_t kEntryUser = 1;
constexpr size_t kEntryAddress = 129;
constexpr size_t kEntryAddressBytes = 131;
constexpr size_t kEntryProtocol = 260;
constexpr size_t kEntryPort = 264;
constexpr size_t kEntryRemoteChannel = 268;
constexpr size_t kEntryName = 276;
constexpr size_t kEntryDeviceType = 340;
constexpr size_t kTextBytes = 64;
// Digital channel block fields.
constexpr size_t kBlockLinkMode = 4;
constexpr size_t kBlockTourTime = 8;
constexpr size_t kBlockSingleEntry = 12;
constexpr size_t kBlockTimeSync = 16;

// The recorder's own side of its camera network, which "Auto" counts on.
constexpr uint8_t kRecorderAddress[] = {192, 168, 1, 20};
constexpr uint8_t kRecorderMask[] = {255, 255, 255, 0};
constexpr uint8_t kRecorderGateway[] = {192, 168, 1, 1};

// A camera of the recorder's network: the n-th (1-based).
std::string cameraAddress(int n) { return "192.168.1." + std::to_string(100 + n); }

void addressBytes(RecordBuilder& r, size_t at, const uint8_t (&octets)[4]) {
  for (size_t i = 0; i < 4; ++i) r.u8(at + i, octets[i]);
}

// The network block of a found camera (the local list's entry, the head of a
// device-list entry): name, address, mask, gateway; ports and kind where
// the layout puts them.
std::string cameraMac(int n) {
  char mac[18];
  std::snprintf(mac, sizeof mac, "00:12:31:00:01:%02x", unsigned(n) & 0xffu);
  return mac;
}

void foundCamera(const DeviceModel& model, RecordBuilder& r, int n, size_t portsAt, size_t macAt,
                 int32_t kind) {
  r.text(0, 64, "IPC" + std::to_string(n));
  const std::string mac = cameraMac(n);
  const auto moved = model.movedCameras.find(mac);
  const uint8_t address[] = {192, 168, 1, uint8_t(100 + n)};
  if (moved != model.movedCameras.end()) {
    for (size_t i = 0; i < 4; ++i) r.u8(64 + i, moved->second[i]);
  } else {
    addressBytes(r, 64, address);
  }
  addressBytes(r, 68, kRecorderMask);
  addressBytes(r, 72, kRecorderGateway);
  r.i32(portsAt, 80);
  r.i32(portsAt + 4, kRemotePort);
  r.i32(portsAt + 8, 8443);
  r.i32(portsAt + 12, 34562);
  r.i32(portsAt + 16, 10);
  r.i32(portsAt + 20, kind);
  r.text(macAt, 32, mac);
}

}  // namespace

void digitalChannelDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  const int channels = std::clamp(model.digital, 0, kDecoderEntries);
  if (!model.capability(kCapDigitalCamera)) {
    // A decoder: every channel enabled, nothing bound yet.
    for (int k = 0; k < channels; ++k) r.u8(kDecoderEntryBase + size_t(k) * kDecoderEntryBytes, 1);
    return;
  }
  if (channels == 0) return;
  r.u8(1, 1);  // time-sync modes kept per channel
  r.u8(2, 1);  // and shown as a list
  r.u8(3, 1);  // decode options offered
  r.i32(kDigitalCountAt, channels);
  r.i32(kDigitalFirstAt, model.analog);
  for (size_t i = 0; i < std::size(kDecodeLevels); ++i) r.i32(kDecodeLevelsAt + 4 * i, kDecodeLevels[i]);
  int camera = 0;
  for (int k = 0; k < channels; ++k) {
    r.i32(kChannelDecodeAt + 4 * size_t(k), kChannelDecodeLevel);
    r.i32(kTimeSyncModesAt + 4 * size_t(k), kUtcDate);
    RecordBuilder block = r.at(kDecoderEntryBase + size_t(k) * kDecoderEntryBytes);
    block.u8(0, 1);
    const bool multi = k % 2 == 1;
    block.i32(kBlockLinkMode, multi ? 1 : 0);
    block.i32(kBlockTourTime, kTourSeconds);
    block.i32(kBlockSingleEntry, multi ? 0 : 1);
    block.u8(kBlockTimeSync, 1);
    const int entries = 1 + k % 3;
    for (int e = 0; e < entries; ++e) {
      RecordBuilder entry = block.at(kRemoteEntriesAt + size_t(e) * kRemoteEntryBytes);
      ++camera;
      entry.u8(0, 1);
      entry.text(kEntryUser, kTextBytes, "admin");
      entry.text(kEntryAddress, kEntryAddressBytes, cameraAddress(camera));
      entry.i32(kEntryProtocol, 0);
      entry.i32(kEntryPort, kRemotePort);
      entry.i32(kEntryRemoteChannel, 0);
      entry.text(kEntryName, kTextBytes, "chConfig" + std::to_string(e + 1));
      entry.i32(kEntryDeviceType, 0);
    }
  }
}

void remoteChannelDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.text(0, 64, "HVR-R04");
  r.u8(64, 1);  // protocol lists may change
  r.u8(65, 1);  // MAC offered
  r.u8(66, 0);  // no NAT
  r.u8(67, 1);  // searches by protocol
  r.u8(68, 1);  // network settings offered
  r.u8(69, 0);  // stream shown
  addressBytes(r, 136, kRecorderAddress);
  addressBytes(r, 140, kRecorderMask);
  addressBytes(r, 144, kRecorderGateway);
}

void channelModeDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  constexpr size_t kModeCount = 132, kModes = 136, kModeBytes = 64, kCurrent = 2184, kCustomCount = 2192,
                   kTypes = 2196, kRowMax = 2260, kRows = 2264, kRowBytes = 76;
  // Classes: network 1080P (byte 3), 4M (13); analog 1080N (32 + 12), AHDH (32 + 3).
  struct Mode {
    uint8_t analog1080n, analogAhdh, net1080p, net4m, playback, playbackDefault;
  };
  const int analog = std::clamp(model.analog, 0, 32);
  const int digital = std::clamp(model.digital, 0, 32);
  const int total = std::min(analog + digital, 64);
  const Mode modes[] = {
      {uint8_t(analog), 0, uint8_t(digital), 0, uint8_t(std::max(total, 1)), uint8_t(std::max(total / 2, 1))},
      {0, uint8_t(analog / 2), uint8_t(total - analog / 2), 0, uint8_t(std::max(total, 1)),
       uint8_t(std::max(total, 1))},
      {0, 0, 0, uint8_t(total), uint8_t(std::max(total / 2, 1)), uint8_t(std::max(total / 4, 1))},
  };
  r.u8(0, 1);
  r.i32(kModeCount, int32_t(std::size(modes)));
  for (size_t m = 0; m < std::size(modes); ++m) {
    RecordBuilder entry = r.at(kModes + m * kModeBytes);
    entry.u8(3, modes[m].net1080p);
    entry.u8(13, modes[m].net4m);
    entry.u8(6, modes[m].playback);
    entry.u8(32 + 12, modes[m].analog1080n);
    entry.u8(32 + 3, modes[m].analogAhdh);
    entry.u8(38, modes[m].playbackDefault);
    RecordBuilder row = r.at(kRows + m * kRowBytes);
    // The counts a custom layout may take in this mode: up to its channels.
    for (int n : {2, 4, 8, 16})
      if (n <= std::max(total, 2)) row.u8(size_t(n - 1), 1);
    row.i32(64, std::max(total - int(modes[m].analog1080n + modes[m].analogAhdh), 1));
    row.i32(68, int(modes[m].analog1080n + modes[m].analogAhdh));
    row.i32(72, std::max(total, 2));
  }
  r.i32(kCurrent, 0);
  r.i32(kCustomCount, std::max(total, 2));
  for (int c = 0; c < total; ++c) r.u8(kTypes + size_t(c), c < analog ? 1 : 0);
  r.i32(kRowMax, int32_t(std::size(modes)) - 1);
}

void localSearchDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  constexpr size_t kEntryBytes = 144;
  // The cameras the recorder sees on its own network: one per digital channel.
  for (int n = 1; n <= std::clamp(model.digital, 0, 500); ++n) {
    RecordBuilder entry = r.at(size_t(n - 1) * kEntryBytes);
    foundCamera(model, entry, n, 76, 109, 0);
  }
}

void deviceSearchDefaults(const DeviceModel& model, int protocol, RecordBuilder& r) {
  // Each protocol finds its own cameras: NETIP ones (kind 0), ONVIF ones
  // (kind 1) and MAC ones (kind 2); "all" finds every one.
  struct Found {
    int protocol;
    int32_t kind;
  };
  constexpr Found kFound[] = {{kSearchNetip, 0}, {kSearchNetip, 0}, {kSearchOnvif, 1}, {kSearchMac, 2}};
  if (model.digital <= 0) return;
  int count = 0;
  for (size_t i = 0; i < std::size(kFound); ++i) {
    if (protocol != kSearchAll && protocol != kFound[i].protocol) continue;
    RecordBuilder entry = r.at(4 + size_t(count) * kFoundEntryBytes);
    foundCamera(model, entry, int(i) + 1, 208, 241, kFound[i].kind);
    entry.text(273, 263, "SN00" + std::to_string(i + 1));
    ++count;
  }
  r.i32(0, count);
}

void noteDigitalChannels(DeviceModel& model, const std::vector<uint8_t>& record) {
  // A decoder's channels are bound by the client one by one: their states stay the sources'.
  if (!model.capability(kCapDigitalCamera)) return;
  for (size_t k = 0; k < model.sourceConfigured.size() && k < size_t(kDecoderEntries); ++k) {
    const size_t block = kDecoderEntryBase + k * kDecoderEntryBytes;
    if (block + kDecoderEntryBytes > record.size()) return;
    bool used = false;
    for (int e = 0; e < kRemoteEntries && !used; ++e)
      used = record[block + kRemoteEntriesAt + size_t(e) * kRemoteEntryBytes + kEntryAddress] != 0;
    model.sourceConfigured[k] = record[block] != 0 && used;
  }
}

bool moveFoundCamera(DeviceModel& model, const std::vector<uint8_t>& change) {
  constexpr size_t kNet = 8, kAddress = 64, kMac = 109, kMacBytes = 35;
  if (change.size() < kNet + kMac + kMacBytes) return false;
  const char* macAt = reinterpret_cast<const char*>(change.data() + kNet + kMac);
  const std::string mac(macAt, strnlen(macAt, kMacBytes));
  std::array<uint8_t, 4> address{};
  std::copy_n(change.begin() + kNet + kAddress, 4, address.begin());
  if (address == std::array<uint8_t, 4>{}) return false;
  // Only cameras the recorder finds can be moved.
  const int known = std::max(model.digital, 4);
  for (int n = 1; n <= known; ++n) {
    if (cameraMac(n) != mac) continue;
    model.movedCameras[mac] = address;
    return true;
  }
  return false;
}

}  // namespace devicesim::config

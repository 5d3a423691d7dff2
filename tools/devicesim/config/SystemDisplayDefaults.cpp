#include "config/SystemDisplayDefaults.h"

#include <array>
#include <string>
#include <string_view>

namespace devicesim::config {
namespace {

namespace version {
constexpr size_t kText = 0;
constexpr size_t kTextBytes = 64;
constexpr size_t kChannels = 64;
constexpr size_t kSecondChannels = 68;
constexpr size_t kAlarmInputs = 76;
constexpr size_t kAlarmOutputs = 80;
constexpr size_t kRunning = 84;
constexpr size_t kCloudIdPresent = 88;
constexpr size_t kBuildDate = 92;
constexpr size_t kBuildTime = 108;
constexpr size_t kNatState = 124;
constexpr size_t kNatCode = 128;
constexpr size_t kNatCodeBytes = 256;
constexpr size_t kCloudId = 384;
constexpr size_t kIdBytes = 128;
constexpr size_t kSecondId = 512;
constexpr int32_t kRunningSeconds = 3 * 3600 + 25 * 60 + 17;
constexpr int32_t kNatConnected = 3;
}  // namespace version

namespace ptz {
constexpr size_t kPowerUpOffered = 4;
constexpr size_t kPowerUpEnabled = 8;
constexpr size_t kTourNumber = 16;
constexpr size_t kPresetSelected = 44;
constexpr size_t kPresetNumber = 48;
constexpr size_t kOffStateNumber = 56;
constexpr size_t kPtzBlocks = 3084;
constexpr size_t kPtzCount = 6924;
constexpr size_t kPtzNames = 6928;
constexpr size_t kRs485Blocks = 10128;
constexpr size_t kRs485Count = 13968;
constexpr size_t kRs485Names = 13972;
constexpr size_t kBlockBytes = 60;
constexpr size_t kNameBytes = 32;
constexpr size_t kChannelBlocks = 64;
constexpr auto kPtzProtocols = std::to_array<std::string_view>({"NONE", "PELCOD", "PELCOP"});
constexpr auto kRs485Protocols = std::to_array<std::string_view>({"NONE", "PELCOD"});
}  // namespace ptz

namespace display {
constexpr size_t kOsdOffered = 1;
constexpr size_t kAnalog = 8;
constexpr size_t kDigital = 12;
constexpr size_t kOverlays = 24;
constexpr size_t kOverlayBytes = 360;
constexpr size_t kItemBytes = 28;
constexpr size_t kTitleItem = 224;
constexpr size_t kTimeItem = 252;
constexpr size_t kTitleText = 280;
constexpr size_t kTitleTextBytes = 80;
constexpr size_t kNames = 23064;
constexpr size_t kNameBytes = 64;
constexpr size_t kTransparency = 27160;
constexpr size_t kAlarmStatus = 27166;
constexpr size_t kRecordStatus = 27167;
constexpr size_t kAntiShake = 27174;
constexpr size_t kResolutionCount = 27176;
constexpr size_t kResolutions = 27180;
constexpr size_t kResolutionBytes = 10;
constexpr size_t kResolutionSecond = 27500;
constexpr size_t kResolutionFirst = 27504;
constexpr size_t kOsdBlocks = 27532;
constexpr size_t kOsdBlockBytes = 796;
constexpr size_t kOsdLine = 28;
constexpr size_t kLineBytes = 64;
constexpr size_t kChannels = 64;
constexpr auto kResolutionTexts = std::to_array<std::string_view>({"1280*720", "1920*1080"});
}  // namespace display

// An overlay item: left, top, right, bottom in 0..8192, and its enable byte.
void overlayItem(RecordBuilder& r, size_t at, std::array<int32_t, 4> box, bool enabled) {
  for (size_t k = 0; k < box.size(); ++k) r.i32(at + 8 + 4 * k, box[k]);
  r.u8(at + 25, enabled ? 1 : 0);
}

// A serial line: protocol, address, 8 data bits, 1 stop bit, no parity, 9600 bit/s.
void serialLine(RecordBuilder& r, size_t at, std::string_view protocol, int32_t address) {
  r.text(at, ptz::kNameBytes, protocol);
  r.i32(at + 32, address);
  r.i32(at + 44, 8);
  r.i32(at + 48, 1);
  r.i32(at + 52, 0);
  r.i32(at + 56, 9600);
}

template <size_t N>
void names(RecordBuilder& r, size_t countAt, size_t firstAt, const std::array<std::string_view, N>& list) {
  r.i32(countAt, int32_t(N));
  for (size_t i = 0; i < N; ++i) r.text(firstAt + i * ptz::kNameBytes, ptz::kNameBytes, list[i]);
}

}  // namespace

void outputModeDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  using namespace display;
  r.u8(kOsdOffered, 1);
  r.i32(kAnalog, model.analog);
  r.i32(kDigital, model.digital);
  for (size_t c = 0; c < kChannels; ++c) {
    const size_t overlay = kOverlays + c * kOverlayBytes;
    const std::string name = c < model.names.size() ? model.names[c] : "CAM" + std::to_string(c + 1);
    // One mask near the top left; the other three off.
    overlayItem(r, overlay, {1024, 1024, 3072, 2048}, true);
    overlayItem(r, overlay + kTitleItem, {256, 7000, 0, 0}, true);
    overlayItem(r, overlay + kTimeItem, {4096, 256, 0, 0}, true);
    r.text(overlay + kTitleText, kTitleTextBytes, name);
    r.text(kNames + c * kNameBytes, kNameBytes, name);
    const size_t osd = kOsdBlocks + c * kOsdBlockBytes;
    overlayItem(r, osd, {256, 256, 0, 0}, true);
    r.u8(osd + 24, 1);
    r.text(osd + kOsdLine, kLineBytes, "Entrance");
    r.text(osd + kOsdLine + kLineBytes, kLineBytes, "Zone " + std::to_string(c + 1));
  }
  r.i32(kTransparency, 200);
  r.u8(kRecordStatus, 1);
  r.u8(kAlarmStatus, 0);
  r.u8(kAntiShake, 1);
  r.i32(kResolutionCount, int32_t(kResolutionTexts.size()));
  for (size_t i = 0; i < kResolutionTexts.size(); ++i)
    r.text(kResolutions + i * kResolutionBytes, kResolutionBytes, kResolutionTexts[i]);
  r.i32(kResolutionFirst, 1920);
  r.i32(kResolutionSecond, 1080);
}

void uartDefaults(const DeviceModel&, int, RecordBuilder& r) {
  constexpr auto kFunctions = std::to_array<std::string_view>({"None", "GPS", "Transparent"});
  constexpr size_t kCount = 104;
  constexpr size_t kNames = 108;
  constexpr size_t kNameBytes = 32;
  r.i32(kCount, int32_t(kFunctions.size()));
  for (size_t i = 0; i < kFunctions.size(); ++i) r.text(kNames + i * kNameBytes, kNameBytes, kFunctions[i]);
  r.text(0, kNameBytes, kFunctions[1]);
  r.i32(36, 8);
  r.i32(40, 1);
  r.i32(44, 0);
  r.i32(48, 9600);
}

void versionDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  using namespace version;
  r.text(kText, kTextBytes, model.version);
  r.i32(kChannels, model.analog);
  r.i32(kSecondChannels, model.digital);
  r.i32(kAlarmInputs, model.alarmIn);
  r.i32(kAlarmOutputs, model.alarmOut);
  r.i32(kRunning, kRunningSeconds);
  for (auto [at, value] : {std::pair{kBuildDate, 2026},
                           {kBuildDate + 4, 11},
                           {kBuildDate + 8, 20},
                           {kBuildTime, 10},
                           {kBuildTime + 4, 30},
                           {kBuildTime + 8, 0}})
    r.i32(at, value);
  r.i32(kNatState, kNatConnected);
  r.text(kNatCode, kNatCodeBytes, "0x0000");
  // The device reports no cloud ID of its own: the page shows the listed one.
  r.u8(kCloudIdPresent, 0);
  r.text(kCloudId, kIdBytes, "");
  r.text(kSecondId, kIdBytes, "");
}

void ptzDefaults(const DeviceModel&, int, RecordBuilder& r) {
  using namespace ptz;
  names(r, kPtzCount, kPtzNames, kPtzProtocols);
  names(r, kRs485Count, kRs485Names, kRs485Protocols);
  for (size_t c = 0; c < kChannelBlocks; ++c) {
    serialLine(r, kPtzBlocks + c * kBlockBytes, kPtzProtocols[1], int32_t(c + 1));
    serialLine(r, kRs485Blocks + c * kBlockBytes, kRs485Protocols[1], int32_t(c + 1));
  }
  // Power-up: to preset 3; the tour and the off state at their first numbers.
  r.u8(kPowerUpOffered, 1);
  r.u8(kPowerUpEnabled, 1);
  r.u8(kPresetSelected, 1);
  r.i32(kPresetNumber, 3);
  r.i32(kTourNumber, 1);
  r.i32(kOffStateNumber, 21);
}

}  // namespace devicesim::config

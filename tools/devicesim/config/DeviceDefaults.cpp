/*
 * Fills the records that describe the device itself: capabilities, clock, version, network
 * address, channel names and the state of its digital sources. Most come from the model, while the
 * time and time zone are read from the host's clock at the moment of the call. Each function
 * writes only its own fields through the builder.
 */
#include "config/DeviceDefaults.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace devicesim::config {

namespace {

constexpr size_t kVersionText = 168;  // in the status block
constexpr size_t kVersionBytes = 64;
constexpr size_t kNetworkAddress = 72;
// The state text takes whatever is left of the entry after its offset.
constexpr size_t kStateTextBytes = kStateEntryBytes - kStateTextOffset;

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  // The caller's own struct is filled, so concurrent calls share no static result.
  localtime_r(&now, &t);
  return t;
}

}  // namespace

void capabilityDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  for (size_t offset = 0; offset < r.size(); ++offset) r.u8(offset, model.capability(offset));
}

void deviceTimeDefaults(const DeviceModel&, int, RecordBuilder& r) {
  const std::tm t = localNow();
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions. Offset 12 is not written.
  r.i32(0, t.tm_year + 1900);
  r.i32(4, t.tm_mon + 1);
  r.i32(8, t.tm_mday);
  r.i32(16, t.tm_hour);
  r.i32(20, t.tm_min);
  r.i32(24, t.tm_sec);
}

// The offset includes any daylight saving in force now, so the value can change over the year.
// UTC+5:30 is 19800 seconds and gives -330.
void timeZoneDefaults(const DeviceModel&, int, RecordBuilder& r) {
  // Minutes, negated east of UTC: UTC+8 is -480.
  r.i32(0, int32_t(-localNow().tm_gmtoff / 60));
}

void deviceStatusDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  r.text(kVersionText, kVersionBytes, model.version);
}

void networkDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(kNetworkAddress, 127);
  r.u8(kNetworkAddress + 3, 1);
}

void channelNameDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  // Stops before a name whose whole field would not fit in the record.
  for (size_t c = 0; c < model.names.size() && (c + 1) * kNameBytes <= r.size(); ++c)
    r.text(c * kNameBytes, kNameBytes, model.names[c]);
}

void sourceStateDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  constexpr size_t kMaxResolution = 64, kCurrentResolution = 114, kResolutionBytes = 50;
  for (size_t k = 0; k < model.sourceOnline.size() && k < kStateEntries; ++k) {
    RecordBuilder entry = r.at(k * kStateEntryBytes);
    // Digital channels follow the analog ones: with 4 analog channels, source 0 takes names[4], or
    // "D1" if the model has no such name.
    const size_t channel = size_t(std::max(model.analog, 0)) + k;
    entry.text(
        0, kNameBytes,
        channel < model.names.size() ? model.names[channel] : std::string("D").append(std::to_string(k + 1)));
    // A source beyond the end of sourceConfigured counts as configured.
    const bool configured = k >= model.sourceConfigured.size() || model.sourceConfigured[k];
    const bool online = configured && model.sourceOnline[k];
    entry.text(kMaxResolution, kResolutionBytes, "1920x1080");
    entry.text(kCurrentResolution, kResolutionBytes, online ? "1920x1080" : "0x0");
    // An unconfigured source reads NoConfig even if it is marked online, because that test comes
    // first.
    entry.text(kStateTextOffset, kStateTextBytes,
               !configured                ? "NoConfig"
               : model.sourceConnected(k) ? "Connected"
                                          : "Offline");
  }
}

}  // namespace devicesim::config

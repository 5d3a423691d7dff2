#include "config/DeviceModel.h"

#include <algorithm>

#include "config/CapabilityProfiles.h"
#include "vornet/KestoRecords.h"

namespace devicesim::config {

namespace {

// The simulator's capability value (byte 225 of the capability record).
constexpr uint8_t kCapabilityValue = 1;
// Most channels a channel-name record holds.
constexpr int kNamedChannels = 64;

}  // namespace

DeviceModel DeviceModel::describe(const DeviceProfile& profile) {
  DeviceModel m;
  m.deviceType = profile.deviceType;
  m.analog = std::max(profile.analog, 0);
  m.digital = std::max(profile.digital, 0);
  m.alarmIn = std::max(profile.alarmIn, 0);
  m.alarmOut = std::max(profile.alarmOut, 0);
  m.version = profile.version;
  m.deviceText = profile.deviceText;
  if (const auto* bytes = capabilityProfile(profile.capabilityProfile))
    for (const auto& [offset, value] : *bytes) m.capabilities[offset] = value;
  for (int c = 0; c < std::min(m.channels(), kNamedChannels); ++c)
    m.names.push_back("CAM" + std::to_string(c + 1));
  m.sourceOnline.assign(size_t(m.digital), true);
  m.sourceConfigured.assign(size_t(m.digital), true);
  return m;
}

uint8_t DeviceModel::capability(size_t offset) const {
  const auto set = capabilities.find(offset);
  if (set != capabilities.end()) return set->second;
  switch (offset) {
    case KESTO_SF_MANUAL_ALARM_OUT: return alarmOut > 0;
    case KESTO_SF_MOTION_CHECK:
    case KESTO_SF_OEM_STATUS:
    case KESTO_SF_IPC_TALK:
    case KESTO_SF_VOLUME: return 1;
    case KESTO_SF_CAPABILITY: return kCapabilityValue;
    default: return 0;
  }
}

}  // namespace devicesim::config

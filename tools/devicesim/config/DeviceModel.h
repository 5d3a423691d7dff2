// The one description of a simulated device that every typed record's
// default is derived from: its kind (device type), its channel, alarm
// input and alarm output counts, its capability bytes (a named profile and
// any byte set since), its channel names and its digital sources. Record
// families (the other files of this folder) read it; ConfigStore holds it
// and changes it as control commands and client writes do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "DeviceProfile.h"

namespace devicesim::config {

struct DeviceModel {
  // A decoder: its digital channels are bound in the digital-channel record.
  static constexpr int kDecoder = 3;
  // A camera: one channel that carries the device's pages too.
  static constexpr int kCamera = 2;
  // Longest channel name kept (bytes, without the terminator).
  static constexpr size_t kNameBytes = 63;

  int deviceType = 0;
  int analog = 0;
  int digital = 0;
  int alarmIn = 0;
  int alarmOut = 0;
  std::string version;
  std::string deviceText;
  // Capability bytes set by the profile or since; unnamed bytes are the
  // device's own (RecordFamilies: the capability record).
  std::map<size_t, uint8_t> capabilities;
  std::vector<std::string> names;  // per channel, "CAM1", "CAM2", ... unless renamed
  std::vector<bool> sourceOnline;  // per digital channel
  // Per digital channel: enabled with a remote device behind it, as the
  // digital-channel record last saved says.
  std::vector<bool> sourceConfigured;
  // Cameras of the recorder's own network given a new address (by their
  // MAC text): the recorder's searches find them there.
  std::map<std::string, std::array<uint8_t, 4>> movedCameras;

  // The model of a fresh device of profile, with the capability bytes of its
  // named profile (none for an unknown or empty name).
  static DeviceModel describe(const DeviceProfile& profile);

  int channels() const { return analog + digital; }
  // The capability byte at offset as the capability record reads it.
  uint8_t capability(size_t offset) const;
  // Digital channel k is configured (or the digital-channel record never
  // said otherwise) and its source online: the state record says
  // "Connected", and so do the encode record's copies.
  bool sourceConnected(size_t k) const {
    const bool configured = k >= sourceConfigured.size() || sourceConfigured[k];
    return configured && k < sourceOnline.size() && sourceOnline[k];
  }
};

}  // namespace devicesim::config

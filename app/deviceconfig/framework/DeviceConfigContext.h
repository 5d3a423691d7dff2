// The device and channel the configuration dialog is bound to, for every
// configuration page: the capability panel fills it on each binding, pages
// read it. One instance per process; GUI thread only.
#pragma once

#include <cstring>

struct DeviceConfigContext {
  // Size of the capability record (configuration type 0): one flag byte per
  // capability, non-zero = supported.
  static constexpr int kCapabilityBytes = 229;
  static constexpr int kCloudSerialBytes = 64;
  // Device type of a camera, whose single channel carries the device-level
  // pages too.
  static constexpr int kCameraDeviceType = 2;
  // The channel that stands for the device itself.
  static constexpr int kWholeDevice = -1;

  long deviceId = 0;  // 0 or negative: none
  char cloudSerial[kCloudSerialBytes] = {};
  int deviceType = 0;
  int channel = 0;  // 0-based; -1: the device itself
  int analogChannels = 0;
  int digitalChannels = 0;
  int alarmInputs = 0;
  int alarmOutputs = 0;
  // The capability record owned by the function panel (null before it exists).
  const char* capabilities = nullptr;

  static DeviceConfigContext& instance();

  bool isCamera() const { return deviceType == kCameraDeviceType; }
  bool channelSelected() const { return channel >= 0; }
  bool analogChannel() const { return channel >= 0 && channel < analogChannels; }
  bool digitalChannel() const { return channel >= analogChannels && digitalChannels > 0; }
  int channelCount() const { return analogChannels + digitalChannels; }
  // Capability byte index, false outside the record or before the panel exists.
  bool capability(int index) const {
    return capabilities && index >= 0 && index < kCapabilityBytes && capabilities[index] != 0;
  }
  // Everything back to the start state except the capability pointer.
  void clearBinding() {
    const char* caps = capabilities;
    *this = DeviceConfigContext();
    capabilities = caps;
  }
};

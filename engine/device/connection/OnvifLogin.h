// The login of an ONVIF device (COnvifConnect::ConnectDevice): resolve the
// device's name when it has one, log in with the library (SOAP with password
// digests), then read what the engine keeps of the device into the caller's
// result record: its serial, alarm-output count and channel counts.
//
// Runs on the caller's thread (the login module's workers); blocks for the
// library's requests, each within the connect settings' time-out.
#pragma once

#include <cstdint>

#include "KelmChannelCounts.h"
#include "KelmRecords.h"

class IHostResolver;

class OnvifLogin {
 public:
  // Device kinds the library reports.
  static constexpr int32_t kKindUnknown = 0;
  static constexpr int32_t kKindCamera = 2;
  static constexpr int32_t kKindRecorder = 3;
  // Login types that address the device by its address text (name or IPv4).
  static constexpr int32_t kLoginByAddress = 0;
  static constexpr int32_t kLoginByLanAddress = -1;
  // Counts beyond these are not a device's: they mean a reply we cannot trust.
  static constexpr int32_t kMaxChannels = KELM_MAX_CHANNELS_PER_KIND;
  static constexpr int32_t kMaxAlarmOutputs = 256;

  explicit OnvifLogin(IHostResolver& resolver) : m_resolver(resolver) {}

  // The login handle (> 0), an engine code from the ONVIF error table, or 0
  // with the result untouched when the device's name does not resolve. The
  // result's LoginResult gets 1 or the code.
  int32_t connect(const Kelm_DeviceInfo& device, Kelm_DeviceInfo& result);

 private:
  // Serial, alarm outputs and channel counts of a logged-in device.
  static void readDevice(int32_t login, const Kelm_DeviceInfo& device, Kelm_DeviceInfo& result);
  static void readRecorderChannels(int32_t login, Kelm_DeviceInfo& result);

  IHostResolver& m_resolver;
};

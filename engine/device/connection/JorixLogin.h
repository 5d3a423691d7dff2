// The login steps of the device-SDK connection: refused user names, connect
// settings, the login by address, IPv6 address, cloud serial or UID, the
// capability and channel-count checks, the language and the fields the login
// fills in the caller's device record. Runs on the caller's thread.
#pragma once

#include <QString>
#include <cstdint>

#include "KelmRecords.h"

class CJorixConnect;
class IHostResolver;

class JorixLogin {
 public:
  // Login types of a device record.
  static constexpr int kTypeAddress = 0;
  static constexpr int kTypeCloudSerial = 2;
  static constexpr int kTypeUid = 4;
  static constexpr int kTypeIpv6 = 5;

  // SDK login modes.
  static constexpr int kModeCloudSerial = 2;
  static constexpr int kModeUid = 6;

  // User names that devices keep for themselves; refused without a login attempt.
  static bool isRefusedUserName(const char* name, size_t size);

  JorixLogin(CJorixConnect& connection, IHostResolver& resolver);

  // The full login (ConnectDevice).
  int32_t connect(const Kelm_DeviceInfo& device, Kelm_DeviceInfo& result);
  // The older cloud-serial-only login (LoginDevice).
  int32_t connectCloudOnly(const Kelm_DeviceInfo& device, Kelm_DeviceInfo& result);

 private:
  // Fills the record from a successful login; -25 (after logging out) when
  // the capability record cannot be read or the channel counts are implausible.
  int32_t finishLogin(int32_t handle, int modeUsed, const Kelm_DeviceInfo& device, Kelm_DeviceInfo& result,
                      const struct SdkDeviceInfo& info);

  CJorixConnect& m_connection;
  IHostResolver& m_resolver;
};

// What the configuration facade needs of the device connections on the
// caller's thread: the two LAN searches and the address change without
// login. The facade layer does not see the device layer; the composition
// root installs the real connections (CConfigureHandle::setDeviceAccess),
// tests a double.
//
// Threads: called on the exports' threads, possibly several at once; each
// call blocks at most for its time-out.
#pragma once

#include "KelmRecords.h"

class ILanDeviceAccess {
 public:
  virtual ~ILanDeviceAccess() = default;
  // The device-SDK search of `kind`: fills at most capacity records, the
  // number found in *found. False when it failed or there is no connection.
  virtual bool searchSdk(Kelm_LanDeviceInfo* records, int capacity, int* found, int timeoutMs, int kind) = 0;
  // The ONVIF search, likewise.
  virtual bool searchOnvif(Kelm_LanDeviceInfo* records, int capacity, int* found, int timeoutMs) = 0;
  // Changes a LAN device's address without login: the connection's result,
  // 0 when there is no connection.
  virtual int modifyIpWithoutLogin(const LanAddressConfig& request) = 0;
};

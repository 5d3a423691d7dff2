// What the configuration module offers the handlers of its request areas
// (PTZ, device logs, firmware upgrade, configuration types, decoders): the
// device directory, connections, the per-device configuration sessions and
// the module's ways of answering.
//
// Threads: the handlers call it on the module's thread; directory(),
// connectionFor(), connection() and notifyApplication() may also be called
// from device SDK callback threads. Everything it hands out is owned by the
// module and lives as long as the module.
#pragma once

#include <cstdint>

#include "KelmRecords.h"
#include "core/ProcessMessage.h"

class CDeviceConfigSession;
class ConfigDeviceDirectory;
class ISocketInterFace;

class ConfigModuleContext {
 public:
  virtual ~ConfigModuleContext() = default;

  virtual ConfigDeviceDirectory& directory() = 0;
  // The connection for the record's device type and vendor, or null.
  virtual ISocketInterFace* connectionFor(const Kelm_DeviceInfo& device) = 0;
  // The connection of a vendor word, or null.
  virtual ISocketInterFace* connection(int vendor) = 0;
  // The device's configuration session, created on first use (any device
  // id); null only when none can be made. Module thread only.
  virtual CDeviceConfigSession* session(int32_t deviceId) = 0;

  // Posts the module's own reply: the request copied, kind reply, this
  // result, source and destination swapped.
  virtual void reply(const ProcessMessage& request, int result) = 0;
  // Posts a notification (code and words already set) to the application
  // side; kind, source and destination are set here. Any thread.
  virtual void notifyApplication(ProcessMessage& notification) = 0;
  // For a device that is not logged in: asks the login module to log it in
  // and hands the request to the module's dispatch again when the login
  // module answers (a failed login answers it with -1). Returns 0: the
  // request is answered later.
  virtual int loginThenResume(const ProcessMessage& request) = 0;
  // Blocks the module thread for ms (tests shorten it).
  virtual void pause(int ms) = 0;
};

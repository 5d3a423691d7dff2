// The logout of a logged-in device that the data centre removes. The monitor
// facade implements it beside its IFacadeSink: it closes the device's videos
// and has the login module log the device out; the login module's answer
// comes back through CDataCenter::notifyRemovalResult. The data centre finds
// it through the module factory (the monitor facade), so nothing here names
// the facade's class.
//
// Called on the thread that removes the device, which then waits for the
// answer (at most the data centre's removal wait).
#pragma once

class IDeviceRemoval {
 public:
  virtual ~IDeviceRemoval() = default;
  // Starts the logout; false when it cannot be started (no answer will come).
  virtual bool onDeviceRemoved(int deviceId) = 0;
};

// The automatic address repair as the relogin worker sees it: before each
// relogin attempt it may give a device that cannot be reached a free address
// on the PC's subnet, or defer the device. Called on the relogin worker only.
#pragma once

#include "KelmRecords.h"

class IAddressRepair {
 public:
  enum class Outcome { Attempt, Defer };
  virtual ~IAddressRepair() = default;
  // With the repair switch on: may change the device's address; Defer puts
  // the device into the delayed queue without an attempt.
  virtual Outcome beforeLogin(const Kelm_DeviceInfo& device, bool switchOn) = 0;
};

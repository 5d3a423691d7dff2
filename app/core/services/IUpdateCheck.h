// The engine's update check, as the update checker needs it. The facade
// implements it over Kelm_Client_CheckUpdara.
// Threads: called on the update checker's thread.
#pragma once

#include "KelmRecords.h"

class IUpdateCheck {
 public:
  virtual ~IUpdateCheck() = default;
  // Asks whether a version newer than the one in `info` exists; on success
  // the engine has filled `info` with the newest version. True on success.
  virtual bool checkUpdate(Kelm_UpdateInfo& info) = 0;
};

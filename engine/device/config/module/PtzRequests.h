// PTZ requests 253-262: presets, tours, pan and tilt, lens, handled for the configuration module.
//
// Threads: handle() runs on the configuration module's thread.
#pragma once

#include "device/config/module/ConfigRequestHandler.h"

class ConfigModuleContext;

class PtzRequests final : public ConfigRequestHandler {
 public:
  explicit PtzRequests(ConfigModuleContext& context);
  int handle(const ProcessMessage& request) override;

 private:
  ConfigModuleContext& m_context;
};

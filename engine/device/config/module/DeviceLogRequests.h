// Device log requests 276 (query pages) and 278 (export), handled for the configuration module.
//
// Threads: handle() runs on the configuration module's thread.
#pragma once

#include "device/config/module/ConfigRequestHandler.h"

class ConfigModuleContext;

class DeviceLogRequests final : public ConfigRequestHandler {
 public:
  explicit DeviceLogRequests(ConfigModuleContext& context);
  int handle(const ProcessMessage& request) override;

 private:
  ConfigModuleContext& m_context;
};

// Firmware upgrade request 272, handled for the configuration module.
//
// Threads: handle() runs on the configuration module's thread.
#pragma once

#include "device/config/module/ConfigRequestHandler.h"

class ConfigModuleContext;

class FirmwareUpgrade final : public ConfigRequestHandler {
 public:
  explicit FirmwareUpgrade(ConfigModuleContext& context);
  int handle(const ProcessMessage& request) override;

 private:
  ConfigModuleContext& m_context;
};

// Configuration by type: reads (263, and 265/266 for the bit-rate values)
// and writes (264) of the records named by a configuration type id, routed
// through ConfigTypeTable.
//
// Threads: handle() on the module's thread.
#pragma once

#include "device/config/module/ConfigRequestHandler.h"

class ConfigModuleContext;

class ConfigTypeRequests final : public ConfigRequestHandler {
 public:
  explicit ConfigTypeRequests(ConfigModuleContext& context);
  ~ConfigTypeRequests() override;
  int handle(const ProcessMessage& request) override;

 private:
  ConfigModuleContext& m_context;
};

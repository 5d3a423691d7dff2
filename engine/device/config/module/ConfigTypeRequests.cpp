#include "device/config/module/ConfigTypeRequests.h"

#include "device/config/module/ConfigModuleContext.h"

ConfigTypeRequests::ConfigTypeRequests(ConfigModuleContext& context) : m_context(context) {}

ConfigTypeRequests::~ConfigTypeRequests() = default;

int ConfigTypeRequests::handle(const ProcessMessage& request) {
  (void)request;
  (void)m_context;
  return kNotSupported;
}

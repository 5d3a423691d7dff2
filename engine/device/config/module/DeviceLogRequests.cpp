#include "device/config/module/DeviceLogRequests.h"

#include "device/config/module/ConfigModuleContext.h"

DeviceLogRequests::DeviceLogRequests(ConfigModuleContext& context) : m_context(context) {}

int DeviceLogRequests::handle(const ProcessMessage& request) {
  (void)request;
  (void)m_context;
  return kNotSupported;
}

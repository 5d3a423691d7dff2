#include "device/config/module/PtzRequests.h"

#include "device/config/module/ConfigModuleContext.h"

PtzRequests::PtzRequests(ConfigModuleContext& context) : m_context(context) {}

int PtzRequests::handle(const ProcessMessage& request) {
  (void)request;
  (void)m_context;
  return kNotSupported;
}

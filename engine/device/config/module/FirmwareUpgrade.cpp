#include "device/config/module/FirmwareUpgrade.h"

#include "device/config/module/ConfigModuleContext.h"

FirmwareUpgrade::FirmwareUpgrade(ConfigModuleContext& context) : m_context(context) {}

int FirmwareUpgrade::handle(const ProcessMessage& request) {
  (void)request;
  (void)m_context;
  return kNotSupported;
}

// The device manager library's function page: page 6.
#include "CDeviceManagerWidget.h"
#include "core/pages/PageRegistry.h"

void registerPages_devicemanager(PageRegistry& registry) {
  registry.registerPage(FunctionPageId::DeviceManager, CDeviceManagerWidget::tr("Device Manager"),
                        [] { return new CDeviceManagerWidget; });
}

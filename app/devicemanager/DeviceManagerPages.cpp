// The device manager library's function pages: page 6 and the batch
// operations (page 50), which upgrade firmware and so need the same right.
#include "CDeviceManagerWidget.h"
#include "core/pages/PageRegistry.h"
#include "tools/CBatchUpgradeWidget.h"

void registerPages_devicemanager(PageRegistry& registry) {
  registry.registerPage(FunctionPageId::DeviceManager, CDeviceManagerWidget::tr("Device Manager"),
                        [] { return new CDeviceManagerWidget; });
  registry.registerPage(FunctionPageId::BatchUpgrade, CBatchUpgradeWidget::tr("Batch Operations"),
                        UserRight::DeviceManager, [] { return new CBatchUpgradeWidget; });
}

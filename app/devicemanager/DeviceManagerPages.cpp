// The device manager library's function pages: page 6 and the batch
// operations (page 50), which upgrade firmware and so need the same right;
// and its device tool, the network diagnosis the live view's device menu opens.
#include "CDeviceManagerWidget.h"
#include "core/pages/PageRegistry.h"
#include "diagnosis/CNetDetectDialog.h"
#include "tools/CBatchUpgradeWidget.h"

void registerPages_devicemanager(PageRegistry& registry) {
  registry.registerPage(FunctionPageId::DeviceManager, CDeviceManagerWidget::tr("Device Manager"),
                        [] { return new CDeviceManagerWidget; });
  registry.registerPage(FunctionPageId::BatchUpgrade, CBatchUpgradeWidget::tr("Batch Operations"),
                        UserRight::DeviceManager, [] { return new CBatchUpgradeWidget; });
  registry.registerDeviceTool(DeviceToolId::NetworkDiagnosis,
                              [](QWidget* page, int deviceId) { CNetDetectDialog::openFor(page, deviceId); });
}

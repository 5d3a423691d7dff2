// The device configuration dialog in the page registry (function 14) and as
// the device tool that opens it for one device; the configuration pages in
// the page table.
#include <QCoreApplication>

#include "core/pages/PageRegistry.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigPageTable.h"

void registerConfigPages_alarm(ConfigPageTable& table);
void registerConfigPages_system(ConfigPageTable& table);
void registerConfigPages_record(ConfigPageTable& table);
void registerConfigPages_network(ConfigPageTable& table);
void registerConfigPages_camera(ConfigPageTable& table);
void registerConfigPages_maintenance(ConfigPageTable& table);
void registerConfigPages_channel(ConfigPageTable& table);
void registerConfigPages_encode(ConfigPageTable& table);
void registerConfigPages_intelligent(ConfigPageTable& table);
void registerConfigPages_storage(ConfigPageTable& table);

void registerConfigPages(ConfigPageTable& table) {
  // Adding twice changes nothing: the table refuses a function it holds.
  registerConfigPages_alarm(table);
  registerConfigPages_system(table);
  registerConfigPages_record(table);
  registerConfigPages_network(table);
  registerConfigPages_camera(table);
  registerConfigPages_maintenance(table);
  registerConfigPages_channel(table);
  registerConfigPages_encode(table);
  registerConfigPages_intelligent(table);
  registerConfigPages_storage(table);
}

void registerPages_deviceconfig(PageRegistry& registry) {
  registerConfigPages(ConfigPageTable::instance());
  registry.registerPage(FunctionPageId::DeviceConfig,
                        QCoreApplication::translate("CDeviceConfigWidget", "Device Config"),
                        [] { return new CDeviceConfigWidget; });
  registry.registerDeviceTool(DeviceToolId::Configuration, [](QWidget*, int deviceId) {
    // The shell shows the page (making it on first use); the tree then
    // selects the device, which binds the dialog to it.
    PageRegistry::instance().requestPage(FunctionPageId::DeviceConfig);
    if (CDeviceConfigWidget* dialog = CDeviceConfigWidget::openInstance()) dialog->selectDevice(deviceId);
  });
}

// The channel pages of a recorder in the configuration dialog's page table.
#include "channel/CChannelManagerConfig.h"
#include "channel/CChannelModeConfig.h"
#include "channel/CDigitalChannelConfig.h"
#include "channel/CDigitalChannelStatusConfig.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"

void registerConfigPages_channel(ConfigPageTable& table) {
  ConfigPageRow digital = pageRow<CDigitalChannelConfig>(
      ConfigFunctionId::DigitalChannel, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Digital Channel"));
  digital.roundTripEdit = &CDigitalChannelConfig::editShownChannel;
  table.add(digital);
  ConfigPageRow status = pageRow<CDigitalChannelStatusConfig>(
      ConfigFunctionId::ChannelStatus, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Channel Status"));
  status.kind = ConfigPageRow::ReadOnly;
  table.add(status);
  ConfigPageRow mode = pageRow<CChannelModeConfig>(ConfigFunctionId::ChannelMode,
                                                   QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Channel Mode"));
  mode.roundTripEdit = &CChannelModeConfig::chooseAnotherMode;
  table.add(mode);

  // The three pages as tabs of one container, which no button offers: the
  // digital channels on a network recorder with digital channels (for the
  // device or one of those channels: an analog channel has no entry to
  // show), their status on any device with digital channels, the mode
  // always.
  constexpr int kNetworkRecorder = 3;
  const int manager = ConfigFunctionId::ChannelManager;
  ConfigPageRow managerRow = containerRow(
      manager, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Channel Manager"), ConfigPageRow::TestOnly);
  managerRow.factory = [](QWidget* parent) -> QWidget* { return new CChannelManagerConfig(parent); };
  table.add(std::move(managerRow));
  ConfigPageRow digitalTab = tabRow<CDigitalChannelConfig>(
      manager, 1, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Digital Channel"),
      [](const DeviceConfigContext& c) {
        return c.deviceType == kNetworkRecorder && c.digitalChannels > 0 && !c.analogChannel();
      });
  digitalTab.roundTripEdit = &CDigitalChannelConfig::editShownChannel;
  table.add(digitalTab);
  ConfigPageRow statusTab = tabRow<CDigitalChannelStatusConfig>(
      manager, 2, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Channel Status"),
      [](const DeviceConfigContext& c) { return c.digitalChannels > 0; });
  statusTab.kind = ConfigPageRow::ReadOnly;
  table.add(statusTab);
  ConfigPageRow modeTab =
      tabRow<CChannelModeConfig>(manager, 3, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Channel Mode"));
  modeTab.roundTripEdit = &CChannelModeConfig::chooseAnotherMode;
  table.add(modeTab);
}

// The channel pages of a recorder in the configuration dialog's page table.
#include "channel/CChannelModeConfig.h"
#include "channel/CDigitalChannelConfig.h"
#include "channel/CDigitalChannelStatusConfig.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"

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
}

// The alarm and detection pages of the configuration dialog in its page table.
#include "alarm/CVDVideoLoss.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"

void registerConfigPages_alarm(ConfigPageTable& table) {
  table.add(pageRow<CVDVideoLoss>(ConfigFunctionId::VideoLoss,
                                  QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Video Loss")));
}

// The alarm and detection pages of the configuration dialog in its page table.
#include "ConfigFunctionId.h"
#include "ConfigPageTable.h"
#include "alarm/CVDVideoLoss.h"

void registerConfigPages_alarm(ConfigPageTable& table) {
  table.add(pageRow<CVDVideoLoss>(ConfigFunctionId::VideoLoss,
                                  QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Video Loss")));
}

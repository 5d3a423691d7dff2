// The alarm and detection pages of the configuration dialog in its page table.
#include "ConfigFunctionId.h"
#include "ConfigPageTable.h"
#include "alarm/CVDVideoLoss.h"

void registerConfigPages_alarm(ConfigPageTable& table) {
  ConfigPageRow videoLoss;
  videoLoss.functionId = ConfigFunctionId::VideoLoss;
  videoLoss.title = QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Video Loss");
  videoLoss.type = CVDVideoLoss::kType;
  videoLoss.size = CVDVideoLoss::kSize;
  videoLoss.factory = [](QWidget* parent) { return new CVDVideoLoss(parent); };
  table.add(videoLoss);
}
